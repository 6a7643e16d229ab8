// Every change of stencil state sends the quads collected before it, which
// were meant for the state they were drawn in.
#include "StencilClips.h"

#include "engine/Log.h"

namespace engine::gles {
namespace {

// Levels run from 0 to 7 and each open clip marks with the bit of its level, so level 2 uses the
// value 4.
constexpr std::size_t kStencilBits = 8;

GLuint bitOf(std::size_t level) { return 1u << level; }

} // namespace

// Resets the bookkeeping but not reportedTooDeep_, so the nesting message appears once per object
// and not once per frame.
void StencilClips::startFrame()
{
    open_.clear();
    inContent_ = false;
    heldInStencil_ = 0;
    tooDeep_ = 0;
    markedBits_ = 0;
    glDisable(GL_STENCIL_TEST);
}

void StencilClips::begin(float alphaThreshold, bool inverted)
{
    // Such a clip gets no bit; it is only counted, so that its content() is ignored and its end()
    // is matched. The outer stencil goes on marking.
    if (marking() || heldInStencil_ > 0) {
        ++heldInStencil_;
        return;
    }
    if (tooDeep_ > 0 || open_.size() >= kStencilBits) {
        if (!reportedTooDeep_) log("renderer: clips nest deeper than %zu; the deeper ones do not clip", kStencilBits);
        reportedTooDeep_ = true;
        ++tooDeep_;
        return;
    }
    batch_.flush();
    // Taken before the push, so the first clip gets bit 0.
    const GLuint bit = bitOf(open_.size());
    open_.push_back({alphaThreshold, inverted});
    inContent_ = false;
    glEnable(GL_STENCIL_TEST);
    glStencilMask(bit);
    // The stencil mask confines the clear to this bit, so the marks of the enclosing clips
    // survive.
    if (markedBits_ & bit) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    markedBits_ |= bit;
    // Marks wherever the stencil draws, even outside the parents' marks; applyContentTest checks
    // every open bit together, which keeps the content inside the parents.
    glStencilFunc(GL_ALWAYS, static_cast<GLint>(bit), bit);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    marking_.setThreshold(alphaThreshold);
}

// Rebuilds the whole test from open_. With a plain clip at level 0 and an inverted one at level 1,
// mask is 3 and wanted is 1: bit 0 set, bit 1 clear.
void StencilClips::applyContentTest()
{
    GLuint wanted = 0, mask = 0;
    for (std::size_t level = 0; level < open_.size(); ++level) {
        mask |= bitOf(level);
        if (!open_[level].inverted) wanted |= bitOf(level);
    }
    glStencilMask(0);
    glStencilFunc(GL_EQUAL, static_cast<GLint>(wanted), mask);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    drawing_.use();
}

void StencilClips::content()
{
    if (heldInStencil_ > 0 || tooDeep_ > 0) return;
    if (!marking()) {
        log("renderer: clip content without a clip begun; ignored");
        return;
    }
    batch_.flush();
    inContent_ = true;
    applyContentTest();
}

void StencilClips::turnContentOver()
{
    if (heldInStencil_ > 0 || tooDeep_ > 0 || open_.empty() || !inContent_) {
        log("renderer: a clip's content turned over outside its content; ignored");
        return;
    }
    // Quads collected so far belong to the old side, so they go out before the flag flips.
    batch_.flush();
    open_.back().inverted = !open_.back().inverted;
    applyContentTest();
}

void StencilClips::end()
{
    // The two counts are never above zero together, since nothing begins marking while a clip is
    // too deep.
    if (heldInStencil_ > 0) {
        --heldInStencil_;
        return;
    }
    if (tooDeep_ > 0) {
        --tooDeep_;
        return;
    }
    if (open_.empty()) {
        log("renderer: a clip ended that was not begun; ignored");
        return;
    }
    batch_.flush();
    open_.pop_back();
    // Clips open only inside their parent's content.
    inContent_ = true;
    if (open_.empty()) {
        glDisable(GL_STENCIL_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        drawing_.use();
    } else {
        // Gives the parent its own test back, without the bit of the clip that ended.
        applyContentTest();
    }
}

void StencilClips::endFrame()
{
    if (open_.empty() && heldInStencil_ == 0 && tooDeep_ == 0) return;
    log("renderer: a clip was left open at the end of the frame; closed");
    // Cleared first, or end() would count these down before it closed an open clip.
    heldInStencil_ = tooDeep_ = 0;
    while (!open_.empty()) end();
}

} // namespace engine::gles
