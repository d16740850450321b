// Actions that change a node property smoothly over a duration. Start values are read
// when the action starts; targets are fixed when the action is made.
// Units: seconds, points of the parent's space, degrees (positive clockwise).
#pragma once

#include <cstdint>

#include "engine/actions/action.hpp"
#include "engine/core/math.hpp"

namespace cradle {

class MoveTo : public IntervalAction {
public:
    void update(float t) override;
protected:
    MoveTo(double seconds, Vec2 target) : IntervalAction(seconds), end_(target) {}
    void onStart() override;
private:
    Vec2 start_, end_;
};

class MoveBy : public IntervalAction {
public:
    void update(float t) override;
protected:
    MoveBy(double seconds, Vec2 delta) : IntervalAction(seconds), delta_(delta) {}
    void onStart() override;
private:
    Vec2 start_, delta_;
};

// Moves to `target` along `jumps` parabolic hops of `height` points.
class JumpTo : public IntervalAction {
public:
    void update(float t) override;
protected:
    JumpTo(double seconds, Vec2 target, float height, int jumps)
        : IntervalAction(seconds), end_(target), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    void onStart() override;
private:
    Vec2 start_, end_;
    float height_;
    int jumps_;
};

class ScaleTo : public IntervalAction {
public:
    void update(float t) override;
protected:
    ScaleTo(double seconds, float sx, float sy) : IntervalAction(seconds), endX_(sx), endY_(sy) {}
    void onStart() override;
private:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class RotateTo : public IntervalAction {
public:
    void update(float t) override;
protected:
    RotateTo(double seconds, float degrees) : IntervalAction(seconds), end_(degrees) {}
    void onStart() override;
private:
    float start_ = 0, delta_ = 0, end_;
};

class RotateBy : public IntervalAction {
public:
    void update(float t) override;
protected:
    RotateBy(double seconds, float degrees) : IntervalAction(seconds), delta_(degrees) {}
    void onStart() override;
private:
    float start_ = 0, delta_;
};

class FadeTo : public IntervalAction {
public:
    void update(float t) override;
protected:
    FadeTo(double seconds, std::uint8_t opacity) : IntervalAction(seconds), end_(opacity) {}
    void onStart() override;
private:
    std::uint8_t start_ = 255, end_;
};

class TintTo : public IntervalAction {
public:
    void update(float t) override;
protected:
    TintTo(double seconds, Color3B color) : IntervalAction(seconds), end_(color) {}
    void onStart() override;
private:
    Color3B start_, end_;
};

// Waits.
class Delay : public IntervalAction {
public:
    void update(float) override {}
protected:
    explicit Delay(double seconds) : IntervalAction(seconds) {}
};

}  // namespace cradle
