#include "engine/actions/tweens.hpp"

#include <cmath>

#include "engine/core/node.hpp"

namespace cradle {
namespace {
float lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void MoveTo::onStart() {
    IntervalAction::onStart();
    start_ = target()->position();
}
void MoveTo::update(float t) {
    target()->setPosition(t >= 1 ? end_ : Vec2(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)));
}

void MoveBy::onStart() {
    IntervalAction::onStart();
    start_ = target()->position();
}
void MoveBy::update(float t) { target()->setPosition(start_ + delta_ * t); }

void JumpTo::onStart() {
    IntervalAction::onStart();
    start_ = target()->position();
}
void JumpTo::update(float t) {
    if (t >= 1) {
        target()->setPosition(end_);
        return;
    }
    // Each hop is a parabola peaking at `height_` halfway through the hop.
    float hop = std::fmod(t * jumps_, 1.0f);
    float lift = height_ * 4 * hop * (1 - hop);
    target()->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t) + lift);
}

void ScaleTo::onStart() {
    IntervalAction::onStart();
    startX_ = target()->scaleX();
    startY_ = target()->scaleY();
}
void ScaleTo::update(float t) {
    if (t >= 1) {
        target()->setScale(endX_, endY_);
        return;
    }
    target()->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

void RotateTo::onStart() {
    IntervalAction::onStart();
    start_ = target()->rotation();
    // Turn the short way round, as a hand on a dial would.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}
void RotateTo::update(float t) {
    // The short way may pass through 0 (350 to 370 for a turn to 10): the turn still ends
    // on the angle asked for, which shows the same, not on one a whole turn away.
    target()->setRotation(t >= 1 ? end_ : start_ + delta_ * t);
}

void RotateBy::onStart() {
    IntervalAction::onStart();
    start_ = target()->rotation();
}
void RotateBy::update(float t) { target()->setRotation(start_ + delta_ * t); }

void FadeTo::onStart() {
    IntervalAction::onStart();
    start_ = target()->opacity();
}
void FadeTo::update(float t) {
    float value = lerp(start_, end_, t);
    target()->setOpacity(t >= 1 ? end_ : static_cast<std::uint8_t>(std::lround(value)));
}

void TintTo::onStart() {
    IntervalAction::onStart();
    start_ = target()->color();
}
void TintTo::update(float t) {
    auto channel = [t](std::uint8_t a, std::uint8_t b) {
        return static_cast<std::uint8_t>(std::lround(lerp(a, b, t)));
    };
    target()->setColor(t >= 1 ? end_
                              : Color3B{channel(start_.r, end_.r), channel(start_.g, end_.g),
                                        channel(start_.b, end_.b)});
}

}  // namespace cradle
