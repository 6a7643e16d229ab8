// The hashing renderer behind drawingFingerprint. FNV-1a over the calls'
// arguments in call order: a change of order (z-order) changes it too. One
// walk: a cover starts the hash afresh, and a clip whose content hashed
// nothing puts the hash back as it was before the clip began.
#include "engine/Fingerprint.h"

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SeenDrawing.h"
#include "engine/SpriteFrame.h"
#include "engine/Stage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {
namespace {

// Paints nothing: calls that could show something feed a number for their kind, 1 to 6, and then
// their arguments into hash_, so a frame and a rectangle of the same size still differ.
class HashingRenderer : public Renderer {
public:
    // A scale that is zero, negative or NaN becomes 1, so positions then round to whole units.
    HashingRenderer(float pixelsPerUnit, Size design) : pixels_(pixelsPerUnit > 0 ? pixelsPerUnit : 1), design_(design)
    {
    }

    std::uint64_t value() const { return hash_; }

    void drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld, bool flipX, bool flipY,
                   std::uint8_t opacity, Color3 color, BlendMode blend) override
    {
        if (opacity == 0) return;
        // An opaque cover hides everything before it, so the hash restarts and then takes in the
        // cover itself. Not inside a clip: the clip may cut the cover away, and endClip could put
        // back a hash from before it.
        if (clips_.empty() && opacity == 255 && blend == BlendMode::Normal && frame &&
            coversDesignArea(contentSize, toWorld, design_) && fillsItsContent(*frame))
            hash_ = kSeed;
        drew();
        mix(1);
        // Addresses identify the frame and its texture, so fingerprints compare only within one
        // run of the program.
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
        if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
        if (clips_.empty() && opacity == 255 && coversDesignArea(size, toWorld, design_)) hash_ = kSeed;
        drew();
        mix(2);
        mix(size);
        mix(toWorld);
        mix(color);
        mix(opacity);
    }

    void drawText(const std::string& text, const TextStyle& style, Size box, const Transform2& toWorld, Color3 color,
                  std::uint8_t opacity) override
    {
        // Negated so that a NaN size is skipped along with zero and below.
        if (opacity == 0 || text.empty() || !(style.size > 0)) return;
        drew();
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
        // inContent() must be asked before the push: the new clip starts outside its content, so
        // afterwards the answer would always be false.
        clips_.push_back({hash_, !inContent()});
        mix(4);
        mix(alphaThreshold);
        mix(inverted);
    }
    void clipContent() override
    {
        if (!clips_.empty()) clips_.back().inContent = true;
        mix(5);
    }
    void endClip() override
    {
        if (clips_.empty()) return;
        const Clip clip = clips_.back();
        clips_.pop_back();
        // A clip inside another's stencil shapes what that one shows, so its calls stay hashed
        // even though drew() marked nothing.
        if (!clip.drew && !clip.inStencil)
            hash_ = clip.before;
        else
            mix(6);
    }

private:
    static constexpr std::uint64_t kSeed = 14695981039346656037ull;
    struct Clip {
        std::uint64_t before;
        bool inStencil;
        bool inContent = false;
        bool drew = false;
    };
    bool inContent() const
    {
        return std::all_of(clips_.begin(), clips_.end(), [](const Clip& c) { return c.inContent; });
    }
    void drew()
    {
        // Stencil drawing shows nothing itself, so it marks no clip, not even an outer one already
        // in its content.
        if (!inContent()) return;
        // Outer clips are marked too, or their endClip would undo what an inner one drew.
        for (Clip& clip : clips_) clip.drew = true;
    }

    void mixBytes(const void* data, std::size_t n)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            hash_ ^= bytes[i];
            hash_ *= 1099511628211ull;
        }
        // The length ends each string, so text "ab" with font "c" differs from "a" with "bc".
        mix(n);
    }
    // Takes the value's raw bytes; floats, sizes, rectangles, colours and transforms go to the
    // overloads below, which win over the template.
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
    // Rounding hides tiny changes: 1 and 1.0001 both give 4096.
    void mix(float value) { mix(static_cast<long long>(std::lround(value * 4096))); }
    void mix(Size size)
    {
        // With pixels_ at 2, widths 10 and 10.2 both give 20.
        mix(static_cast<long long>(std::lround(size.width * pixels_)));
        mix(static_cast<long long>(std::lround(size.height * pixels_)));
    }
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
    Size design_;
    std::vector<Clip> clips_;
    std::uint64_t hash_ = kSeed;
};

} // namespace

std::uint64_t drawingFingerprint(Node* root, float pixelsPerUnit)
{
    if (!root) return 0;
    HashingRenderer hashing(pixelsPerUnit, Stage::instance().getWinSize());
    // The walk starts with the identity transform and full opacity, so no placement or fade from
    // above root is passed in.
    root->visit(hashing, Transform2{}, 255);
    return hashing.value();
}

} // namespace engine
