// The hashing renderer behind drawingFingerprint. FNV-1a over the calls'
// arguments in call order: a change of order (z-order) changes it too.
#include "engine/Fingerprint.h"

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

// Draws nothing and folds each call into hash_. Every call starts with its own number from 1 to 6,
// so different kinds of call with similar arguments stay apart.
class HashingRenderer : public Renderer {
public:
    explicit HashingRenderer(float pixelsPerUnit) : pixels_(pixelsPerUnit > 0 ? pixelsPerUnit : 1) {}

    std::uint64_t value() const { return hash_; }

    void drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld, bool flipX, bool flipY,
                   std::uint8_t opacity, Color3 color, BlendMode blend) override
    {
        // A fully transparent draw leaves the hash alone, so changes to something invisible do not
        // show up.
        if (opacity == 0) return;
        mix(1);
        // Frames and textures count by address, so fingerprints compare only within one run of the
        // program. The rect and rotation are added because they could differ at an unchanged
        // address.
        mix(reinterpret_cast<std::uintptr_t>(frame));
        if (frame) {
            mix(reinterpret_cast<std::uintptr_t>(frame->getTexture()));
            mix(frame->getRect());
            mix(frame->isRotated());
        }
        mix(contentSize);
        mix(toWorld);
        mix(flipX);
        mix(flipY);
        mix(opacity);
        mix(color);
        mix(static_cast<int>(blend));
    }

    void drawRect(Size size, const Transform2& toWorld, Color3 color, std::uint8_t opacity) override
    {
        if (opacity == 0) return;
        mix(2);
        mix(size);
        mix(toWorld);
        mix(color);
        mix(opacity);
    }

    void drawText(const std::string& text, const TextStyle& style, Size box, const Transform2& toWorld, Color3 color,
                  std::uint8_t opacity) override
    {
        if (opacity == 0) return;
        mix(3);
        mixBytes(text.data(), text.size());
        mixBytes(style.font.data(), style.font.size());
        mix(style.size);
        mix(style.systemFont);
        mix(style.horizontalAlignment);
        mix(box);
        mix(toWorld);
        mix(color);
        mix(opacity);
    }

    void beginClip(float alphaThreshold, bool inverted) override
    {
        // Clip calls carry no opacity and are always mixed in.
        mix(4);
        mix(alphaThreshold);
        mix(inverted);
    }
    void clipContent() override { mix(5); }
    void endClip() override { mix(6); }

private:
    void mixBytes(const void* data, std::size_t n)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
        // The length closes each string; without it "ab" then "c" would hash like "a" then "bc".
        mix(n);
    }
    // Takes the raw bytes of any type without an overload below. A struct with padding needs its
    // own overload, as padding bytes may differ between equal values.
    template <typename T>
    void mix(T value)
    {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        for (unsigned char b : bytes) {
            hash_ ^= b;
            hash_ *= 1099511628211ull;
        }
    }
    // Rounds to 1/4096, so float noise is absorbed: 0.5 and 0.50001 both become 2048.
    void mix(float value) { mix(static_cast<long long>(std::lround(value * 4096))); }
    // Rounds to whole pixels: at 2 pixels per unit, widths 10 and 10.2 both give 20, while 10.3
    // gives 21.
    void mix(Size size)
    {
        mix(static_cast<long long>(std::lround(size.width * pixels_)));
        mix(static_cast<long long>(std::lround(size.height * pixels_)));
    }
    // Goes field by field, not through the Size overload, so the rect is not scaled by pixels_.
    void mix(const Rect& rect)
    {
        mix(rect.origin.x);
        mix(rect.origin.y);
        mix(rect.size.width);
        mix(rect.size.height);
    }
    void mix(Color3 color)
    {
        mix(color.r);
        mix(color.g);
        mix(color.b);
    }
    // The linear part at 1/4096, the position to the pixel.
    void mix(const Transform2& t)
    {
        mix(t.a);
        mix(t.b);
        mix(t.c);
        mix(t.d);
        mix(static_cast<long long>(std::lround(t.tx * pixels_)));
        mix(static_cast<long long>(std::lround(t.ty * pixels_)));
    }

    float pixels_;
    std::uint64_t hash_ = 14695981039346656037ull;
};

} // namespace

std::uint64_t drawingFingerprint(Node* root, float pixelsPerUnit)
{
    // Zero stands for no root; a tree that makes no renderer calls yields the hash's nonzero
    // starting value instead.
    if (!root) return 0;
    HashingRenderer hashing(pixelsPerUnit);
    root->visit(hashing, Transform2{}, 255);
    return hashing.value();
}

} // namespace engine
