/*
 * Binds actions to targets and turns summed frame time into the fraction that subclasses draw
 * from.
 */
#include "engine/actions/action.hpp"

#include <algorithm>

namespace cradle {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
    stopped_ = false;
    onStart();
}

void Action::stop() { stopped_ = true; }

double IntervalAction::onStep(double dt) {
    elapsed_ += dt;
    double length = duration();
    // A zero length ends here on its first step, before the division below.
    if (elapsed_ + kTimeEpsilon >= length) {
        double leftover = std::max(0.0, elapsed_ - length);
        elapsed_ = length;
        finish();
        update(1.0f);
        return leftover;
    }
    update(static_cast<float>(elapsed_ / length));
    return 0;
}

}  // namespace cradle
