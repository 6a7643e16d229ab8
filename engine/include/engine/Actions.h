// Factories of every kind of action. Each returns a new autoreleased action;
// hand it to Node::runAction (or to a composite) before the tick ends.
//
// Composite actions (sequence, together, repeat, forever, eases) own their
// parts. An action is meant to run on one node at a time.
#pragma once

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Value.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <vector>

namespace engine {

class Animation;

namespace act {

// --- over time ---
IntervalAction* moveTo(double duration, Vec2 position);
IntervalAction* moveBy(double duration, Vec2 delta);
IntervalAction* fadeTo(double duration, std::uint8_t opacity);
IntervalAction* fadeIn(double duration);
IntervalAction* fadeOut(double duration);
IntervalAction* scaleTo(double duration, float scale);
IntervalAction* scaleTo(double duration, float scaleX, float scaleY);
// Turns the shorter way round to the given angle (degrees, clockwise).
IntervalAction* rotateTo(double duration, float degrees);
IntervalAction* delay(double duration);

// Plays the animation's frames on a sprite target, starting at frame
// `startFrame`. The duration is read from the animation when the action is
// made: set its per-frame delay first.
IntervalAction* animate(Animation* animation, unsigned startFrame = 0);

// --- at once ---
Action* show();
Action* hide();
// Removes the target from its parent with clean-up (its actions stop,
// including the sequence this stands in).
Action* removeSelf();
// The call-back may remove or hide any node, the target included.
Action* call(std::function<void()> callBack);
Action* callWithNode(std::function<void(Node*)> callBack);
// Carries values bound when the action is made, handed over on each call.
Action* callWithValues(std::function<void(Node*, const ValueList&)> callBack, ValueList values);

// --- composites ---
// One after the other; each part gets what the previous one left of a tick.
IntervalAction* sequence(std::initializer_list<Action*> parts);
IntervalAction* sequence(const std::vector<Action*>& parts);
// All at once; lasts as long as the longest part.
IntervalAction* together(std::initializer_list<Action*> parts);
IntervalAction* together(const std::vector<Action*>& parts);
IntervalAction* repeat(Action* part, unsigned times);
// Never done. A part of zero duration runs once per tick.
Action* forever(Action* part);

// --- eases over an interval action ---
IntervalAction* easeSineIn(IntervalAction* inner);
IntervalAction* easeSineOut(IntervalAction* inner);
IntervalAction* easeSineInOut(IntervalAction* inner);
// t ↦ t^(1/rate)
IntervalAction* easeOut(IntervalAction* inner, float rate);

} // namespace act
} // namespace engine
