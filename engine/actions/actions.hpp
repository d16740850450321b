// The action vocabulary the screens use, as short factory functions:
//
//   sprite->runAction(sequence({moveTo(0.75, p), call([this] { onArrived(); }),
//                               repeatForever(sequence({scaleTo(0.5, 0.9f), scaleTo(0.5, 1)}))}));
//
// Durations in seconds, positions in points of the parent's space, angles in degrees
// (positive clockwise), opacity 0..255.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/action.hpp"
#include "engine/actions/animate.hpp"
#include "engine/actions/composites.hpp"
#include "engine/actions/ease.hpp"
#include "engine/actions/instants.hpp"
#include "engine/actions/tweens.hpp"

namespace cradle::act {

Ref<IntervalAction> moveTo(double seconds, Vec2 target);
Ref<IntervalAction> moveBy(double seconds, Vec2 delta);
Ref<IntervalAction> jumpTo(double seconds, Vec2 target, float height, int jumps);
Ref<IntervalAction> scaleTo(double seconds, float scale);
Ref<IntervalAction> scaleTo(double seconds, float scaleX, float scaleY);
Ref<IntervalAction> rotateTo(double seconds, float degrees);
Ref<IntervalAction> rotateBy(double seconds, float degrees);
Ref<IntervalAction> fadeTo(double seconds, std::uint8_t opacity);
Ref<IntervalAction> fadeIn(double seconds);
Ref<IntervalAction> fadeOut(double seconds);
Ref<IntervalAction> tintTo(double seconds, Color3B color);
Ref<IntervalAction> delay(double seconds);
Ref<IntervalAction> animate(std::vector<std::string> frames, double secondsPerFrame);
Ref<IntervalAction> ease(Ref<IntervalAction> tween, std::function<float(float)> curve);

Ref<Action> show();
Ref<Action> hide();
Ref<Action> flipX(bool flipped);
Ref<Action> flipY(bool flipped);
Ref<Action> place(Vec2 point);
Ref<Action> call(std::function<void()> fn);
Ref<Action> removeSelf();

Ref<Action> sequence(std::vector<Ref<Action>> steps);
Ref<Action> together(std::vector<Ref<Action>> actions);
Ref<Action> repeat(Ref<Action> body, int times);
// Throws std::invalid_argument for a body of zero length.
Ref<Action> repeatForever(Ref<Action> body);

}  // namespace cradle::act
