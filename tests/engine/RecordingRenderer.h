// A renderer that draws nothing and writes down every call, so tests can
// check what a walk of the graph asks for and in which order.
#pragma once

#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

#include <string>
#include <vector>

namespace enginetest {

// Turns each renderer call into one DrawCall appended to a public vector, so a test can walk a
// node tree and then read back what was asked for. The record has the same shape for each kind of
// call: an override fills the fields it was given and leaves the others as constructed. The what
// string tells the kinds apart, and sequence() reduces the list to those strings when order alone
// matters. Nothing here empties the list, so one recorder used for two walks holds both.
struct DrawCall {
    std::string what; // "frame <name>", "placeholder", "rect", "text <text>", "begin", "content", "end"
    engine::Size size;
    engine::Transform2 toWorld;
    std::uint8_t opacity = 255;
    engine::Color3 color;
    bool flipX = false;
    bool flipY = false;
    engine::BlendMode blend = engine::BlendMode::Normal;
    engine::TextStyle style;
    float alphaThreshold = 0;
    bool inverted = false;
};

class RecordingRenderer : public engine::Renderer {
public:
    void drawFrame(const engine::SpriteFrame* frame, engine::Size contentSize, const engine::Transform2& toWorld,
                   bool flipX, bool flipY, std::uint8_t opacity, engine::Color3 color,
                   engine::BlendMode blend) override
    {
        DrawCall call;
        // A null frame is recorded as a bare "placeholder", so the name that was asked for is not
        // in the record. The check also keeps getName() from being called on null.
        call.what = frame ? "frame " + frame->getName() : "placeholder";
        call.size = contentSize;
        call.toWorld = toWorld;
        call.flipX = flipX;
        call.flipY = flipY;
        call.opacity = opacity;
        call.color = color;
        call.blend = blend;
        calls.push_back(call);
    }
    void drawRect(engine::Size size, const engine::Transform2& toWorld, engine::Color3 color,
                  std::uint8_t opacity) override
    {
        DrawCall call;
        call.what = "rect";
        call.size = size;
        call.toWorld = toWorld;
        call.color = color;
        call.opacity = opacity;
        calls.push_back(call);
    }
    void drawText(const std::string& text, const engine::TextStyle& style, engine::Size box,
                  const engine::Transform2& toWorld, engine::Color3 color, std::uint8_t opacity) override
    {
        DrawCall call;
        call.what = "text " + text;
        call.style = style;
        call.size = box;
        call.toWorld = toWorld;
        call.color = color;
        call.opacity = opacity;
        calls.push_back(call);
    }
    void beginClip(float alphaThreshold, bool inverted) override
    {
        DrawCall call;
        call.what = "begin";
        call.alphaThreshold = alphaThreshold;
        call.inverted = inverted;
        calls.push_back(call);
    }
    void clipContent() override { mark("content"); }
    void endClip() override { mark("end"); }

    // The `what` of every call, in order.
    std::vector<std::string> sequence() const
    {
        std::vector<std::string> out;
        for (const DrawCall& call : calls) out.push_back(call.what);
        return out;
    }

    std::vector<DrawCall> calls;

private:
    // Serves the clip calls that carry no arguments. Only what is set, so the other fields of such
    // a record say nothing about the clip.
    void mark(const char* what)
    {
        DrawCall call;
        call.what = what;
        calls.push_back(call);
    }
};

} // namespace enginetest
