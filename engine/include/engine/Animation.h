// A list of sprite frames played one after another by act::animate.
// The per-frame delay may be changed between uses; an animate action reads
// it when it is made.
#pragma once

#include "engine/Counted.h"

#include <string>
#include <vector>

namespace engine {

class SpriteFrame;

class Animation : public Counted {
public:
    // The animation holds a reference to each frame.
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delayPerFrame, unsigned loops = 1);
    // Frames from the frame cache by name; a missing name (logged once by
    // the cache) stands as a placeholder frame of that name.
    static Animation* createFromNames(const std::vector<std::string>& frameNames, float delayPerFrame,
                                      unsigned loops = 1);
    ~Animation() override;

    void addFrame(SpriteFrame* frame);
    const std::vector<SpriteFrame*>& getFrames() const { return frames_; }
    std::size_t getFrameCount() const { return frames_.size(); }

    void setDelayPerUnit(float delay) { delay_ = delay; }
    float getDelayPerUnit() const { return delay_; }
    void setLoops(unsigned loops) { loops_ = loops; }
    unsigned getLoops() const { return loops_; }
    // Frames × delay × loops.
    double getDuration() const;
    // Whether the sprite goes back to the frame it had before when done.
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }
    bool getRestoreOriginalFrame() const { return restore_; }

private:
    std::vector<SpriteFrame*> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restore_ = false;
};

} // namespace engine
