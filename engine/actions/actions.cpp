/*
 * Builds every action through `make` and returns it as a `Ref` to a base class, so callers need
 * not name the concrete types. Tweens come back as `IntervalAction`, the type `ease` takes, while
 * instants and composites come back as plain `Action`.
 */
#include "engine/actions/actions.hpp"

namespace cradle::act {

Ref<IntervalAction> moveTo(double s, Vec2 p) { return make<MoveTo>(s, p); }
Ref<IntervalAction> moveBy(double s, Vec2 d) { return make<MoveBy>(s, d); }
Ref<IntervalAction> jumpTo(double s, Vec2 p, float h, int n) { return make<JumpTo>(s, p, h, n); }
Ref<IntervalAction> scaleTo(double s, float k) { return make<ScaleTo>(s, k, k); }
Ref<IntervalAction> scaleTo(double s, float kx, float ky) { return make<ScaleTo>(s, kx, ky); }
Ref<IntervalAction> rotateTo(double s, float deg) { return make<RotateTo>(s, deg); }
Ref<IntervalAction> rotateBy(double s, float deg) { return make<RotateBy>(s, deg); }
Ref<IntervalAction> fadeTo(double s, std::uint8_t o) { return make<FadeTo>(s, o); }
// Both fades are a `FadeTo` with a fixed end: 255 here, 0 for `fadeOut`.
Ref<IntervalAction> fadeIn(double s) { return make<FadeTo>(s, std::uint8_t{255}); }
Ref<IntervalAction> fadeOut(double s) { return make<FadeTo>(s, std::uint8_t{0}); }
Ref<IntervalAction> tintTo(double s, Color3B c) { return make<TintTo>(s, c); }
Ref<IntervalAction> delay(double s) { return make<Delay>(s); }
// The total length is the frame count times `secondsPerFrame`: 4 frames at 0.1 last 0.4 seconds.
Ref<IntervalAction> animate(std::vector<std::string> frames, double secondsPerFrame) {
    return make<Animate>(std::move(frames), secondsPerFrame);
}
Ref<IntervalAction> ease(Ref<IntervalAction> tween, std::function<float(float)> curve) {
    return make<Ease>(std::move(tween), std::move(curve));
}

Ref<Action> show() { return make<Show>(); }
Ref<Action> hide() { return make<Hide>(); }
// The first argument picks the axis, true for x and false for y.
Ref<Action> flipX(bool flipped) { return make<Flip>(true, flipped); }
Ref<Action> flipY(bool flipped) { return make<Flip>(false, flipped); }
Ref<Action> place(Vec2 point) { return make<Place>(point); }
Ref<Action> call(std::function<void()> fn) { return make<CallFunc>(std::move(fn)); }
Ref<Action> removeSelf() { return make<RemoveSelf>(); }

// Null entries are skipped here and in `together`, but `repeat` and `repeatForever` throw on a
// null body.
Ref<Action> sequence(std::vector<Ref<Action>> steps) { return make<Sequence>(std::move(steps)); }
Ref<Action> together(std::vector<Ref<Action>> actions) { return make<Spawn>(std::move(actions)); }
Ref<Action> repeat(Ref<Action> body, int times) { return make<Repeat>(std::move(body), times); }
Ref<Action> repeatForever(Ref<Action> body) { return make<RepeatForever>(std::move(body)); }

}  // namespace cradle::act
