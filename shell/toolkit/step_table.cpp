/*
 * Holds the single, program-wide step observer and passes step entries to it.
 */
#include "shell/toolkit/step_table.hpp"

namespace cradle {
namespace {
StepObserver& observer() {
    // Built on first use, so static initialisation order does not matter.
    static StepObserver current;
    return current;
}
}  // namespace

StepObserver setStepObserver(StepObserver replacement) {
    StepObserver previous = std::move(observer());
    observer() = std::move(replacement);
    return previous;
}

void notifyStepEntered(const StepEntered& entered) {
    if (observer()) observer()(entered);
}

}  // namespace cradle
