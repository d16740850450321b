/*
 * Reshapes tween progress with a curve. Ease takes its duration from the inner tween, starts it on
 * its own target and then calls its update directly with the curved value.
 */
#include "engine/actions/ease.hpp"

#include <cmath>

namespace cradle {
namespace easing {

float linear(float t) { return t; }
float quadIn(float t) { return t * t; }
float quadOut(float t) { return t * (2 - t); }
float quadInOut(float t) { return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t; }
float cubicOut(float t) {
    float u = t - 1;
    return u * u * u + 1;
}
float cubicInOut(float t) {
    return t < 0.5f ? 4 * t * t * t : (t - 1) * (2 * t - 2) * (2 * t - 2) + 1;
}
float inOut(float t, float rate) {
    // The halves meet at 0.5: with rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    t *= 2;
    if (t < 1) return 0.5f * std::pow(t, rate);
    return 1.0f - 0.5f * std::pow(2 - t, rate);
}

}  // namespace easing

Ease::Ease(Ref<IntervalAction> inner, std::function<float(float)> curve)
    : IntervalAction(inner ? inner->duration() : 0), inner_(std::move(inner)),
      curve_(std::move(curve)) {}

void Ease::onStart() {
    IntervalAction::onStart();
    if (inner_) inner_->start(target());
}

void Ease::update(float t) {
    // The end skips the curve, so the inner tween finishes on exactly 1.
    if (inner_) inner_->update(t >= 1 ? 1.0f : curve_(t));
}

}  // namespace cradle
