// The two walks of a seen frame. The first numbers every drawing call in
// the order a renderer receives them and notes the last cover and the clips
// whose content drew nothing; the second hands on the calls from the cover
// on, leaving out those clips from their begin to their end. A clip begun
// inside another clip's stencil marks that stencil with all it draws, so it
// is kept whatever its own content does.
#include "engine/SeenDrawing.h"

#include "engine/Node.h"
#include "engine/Renderer.h"
#include "engine/SpriteFrame.h"
#include "engine/Texture.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

// True only when the frame's pixels reach every corner of its content box with no see-through
// part: a trimmed, shifted or rotated frame, or a placeholder, answers false and so can't hide
// what lies under it.
bool fillsItsContent(const SpriteFrame& frame)
{
    const Texture* texture = frame.getTexture();
    return texture && !texture->isPlaceholder() && texture->isOpaque() && !frame.isRotated() &&
           frame.getOffset() == Vec2() && frame.getRect().size == frame.getOriginalSize();
}

bool coversDesignArea(Size size, const Transform2& toWorld, Size design)
{
    // Skewed or quarter-turned boxes are turned down, since the two corners below describe the box
    // only while its sides stay parallel to the axes. Mirroring is fine: min and max sort the
    // swapped corners.
    if (std::fabs(toWorld.b) > 1e-6f || std::fabs(toWorld.c) > 1e-6f) return false;
    const Vec2 a = toWorld.apply({0, 0});
    const Vec2 b = toWorld.apply({size.width, size.height});
    // Absorbs float rounding: for a design 960 wide, a right edge at 959.9995 still covers, one at
    // 959.9 doesn't.
    constexpr float slack = 1e-3f;
    return std::min(a.x, b.x) <= slack && std::max(a.x, b.x) >= design.width - slack &&
           std::min(a.y, b.y) <= slack && std::max(a.y, b.y) >= design.height - slack;
}

namespace {

class Finder final : public Renderer {
public:
    Finder(Size design, const SeenDrawing::FillTest& fills) : design_(design), fills_(fills) {}

    void drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld, bool, bool,
                   std::uint8_t opacity, Color3, BlendMode blend) override
    {
        // The number is taken before any early return, because Forwarder counts every call too and
        // both counts must agree.
        const std::size_t call = next();
        if (opacity == 0) return;
        // A cover must lie outside every clip, as a stencil could cut holes in it. Later covers
        // overwrite earlier ones, so the last wins.
        if (open_.empty() && opacity == 255 && blend == BlendMode::Normal && frame &&
            coversDesignArea(contentSize, toWorld, design_) && fills_(*frame))
            cover = call;
        drew();
    }
    void drawRect(Size size, const Transform2& toWorld, Color3, std::uint8_t opacity) override
    {
        const std::size_t call = next();
        if (opacity == 0 || size.width <= 0 || size.height <= 0) return;
        if (open_.empty() && opacity == 255 && coversDesignArea(size, toWorld, design_)) cover = call;
        drew();
    }
    void drawText(const std::string& text, const TextStyle& style, Size, const Transform2&, Color3,
                  std::uint8_t opacity) override
    {
        next();
        if (opacity > 0 && !text.empty() && style.size > 0) drew();
    }
    void beginClip(float, bool) override
    {
        const std::size_t call = next();
        // inContent() runs before the push, so it tells of the outer clips only: true here means
        // this clip helps to shape an outer stencil.
        open_.push_back({call, !inContent()});
    }
    void clipContent() override
    {
        next();
        if (!open_.empty()) open_.back().inContent = true;
    }
    void endClip() override
    {
        const std::size_t call = next();
        if (open_.empty()) return;
        const Clip clip = open_.back();
        open_.pop_back();
        // With begin 3, a stencil draw 4, clipContent 5 and end 6, nothing was drawn as content,
        // so {3, 6} is noted as empty.
        if (!clip.drew && !clip.inStencil) {
            empty.push_back({clip.begin, call});
        } else {
            kept.push_back(clip.begin);
        }
    }

    std::size_t calls = 0;
    // Zero also stands for no cover found: nothing is then skipped at the front.
    std::size_t cover = 0;
    std::vector<std::pair<std::size_t, std::size_t>> empty; // first and last call of each
    std::vector<std::size_t> kept;                          // the begin of each clip kept

private:
    struct Clip {
        std::size_t begin;
        bool inStencil;
        bool inContent = false;
        bool drew = false;
    };
    std::size_t next() { return calls++; }
    // Every open clip is past its stencil: a draw here may show.
    bool inContent() const
    {
        return std::all_of(open_.begin(), open_.end(), [](const Clip& c) { return c.inContent; });
    }
    void drew()
    {
        if (!inContent()) return;
        // One visible draw keeps the whole chain of clips around it, not just the innermost.
        for (Clip& clip : open_) clip.drew = true;
    }

    Size design_;
    const SeenDrawing::FillTest& fills_;
    std::vector<Clip> open_;
};

class Forwarder final : public Renderer {
public:
    Forwarder(Renderer& out, std::size_t first, const std::vector<bool>& unseen)
        : out_(out), first_(first), unseen_(unseen)
    {
    }

    void drawFrame(const SpriteFrame* frame, Size contentSize, const Transform2& toWorld, bool flipX, bool flipY,
                   std::uint8_t opacity, Color3 color, BlendMode blend) override
    {
        if (shows()) out_.drawFrame(frame, contentSize, toWorld, flipX, flipY, opacity, color, blend);
    }
    void drawRect(Size size, const Transform2& toWorld, Color3 color, std::uint8_t opacity) override
    {
        if (shows()) out_.drawRect(size, toWorld, color, opacity);
    }
    void drawText(const std::string& text, const TextStyle& style, Size box, const Transform2& toWorld, Color3 color,
                  std::uint8_t opacity) override
    {
        if (shows()) out_.drawText(text, style, box, toWorld, color, opacity);
    }
    void beginClip(float alphaThreshold, bool inverted) override
    {
        if (shows()) out_.beginClip(alphaThreshold, inverted);
    }
    void clipContent() override
    {
        if (shows()) out_.clipContent();
    }
    void endClip() override
    {
        if (shows()) out_.endClip();
    }

private:
    bool shows()
    {
        // Counts dropped calls as well, or all later numbers would shift.
        const std::size_t call = index_++;
        return call >= first_ && !(call < unseen_.size() && unseen_[call]);
    }

    Renderer& out_;
    std::size_t first_;
    const std::vector<bool>& unseen_;
    std::size_t index_ = 0;
};

} // namespace

SeenDrawing::SeenDrawing(Node* root, Size design, const FillTest& fills) : root_(root)
{
    if (!root) return;
    Finder finder(design, fills);
    root->visit(finder, Transform2{}, 255);
    first_ = finder.cover;
    unseen_.assign(finder.calls, false);
    // The end is inclusive, hence the + 1: {3, 6} marks calls 3 to 6, with the begin and end
    // dropped together so the pairs stay balanced.
    for (const auto& [begin, end] : finder.empty)
        std::fill(unseen_.begin() + static_cast<std::ptrdiff_t>(begin),
                  unseen_.begin() + static_cast<std::ptrdiff_t>(end) + 1, true);
    // A kept clip can still go unseen: one inside the stencil of an outer clip that is itself
    // empty, or one begun before the cover.
    hasClips_ = std::any_of(finder.kept.begin(), finder.kept.end(),
                            [this](std::size_t begin) { return begin >= first_ && !unseen_[begin]; });
}

void SeenDrawing::draw(Renderer& out) const
{
    if (!root_) return;
    Forwarder forwarder(out, first_, unseen_);
    // Numbers from the constructor's walk are applied to a fresh one, so the tree must make the
    // same calls in the same order as it did then, and root_ must still be alive.
    root_->visit(forwarder, Transform2{}, 255);
}

} // namespace engine
