// Easing: curves that reshape the 0..1 progress of a tween, and an action wrapper that
// applies one. Used by the scroll list and by screens that want a softer move.
#pragma once

#include <functional>

#include "engine/actions/action.hpp"

namespace cradle {

namespace easing {
float linear(float t);
float quadIn(float t);
float quadOut(float t);
float quadInOut(float t);
float cubicOut(float t);
float cubicInOut(float t);
// Starts slowly, speeds up, and ends slowly; `rate` > 1 sharpens the curve.
float inOut(float t, float rate);
}  // namespace easing

// Runs a tween with its progress passed through `curve`.
class Ease : public IntervalAction {
public:
    void update(float t) override;
protected:
    Ease(Ref<IntervalAction> inner, std::function<float(float)> curve);
    void onStart() override;
private:
    Ref<IntervalAction> inner_;
    std::function<float(float)> curve_;
};

}  // namespace cradle
