/*
 * Builds an endless swing from two relative turns; it drifts unless `backDegrees` cancels
 * `degrees`.
 */
#include "shell/swing.hpp"

namespace cradle {

Ref<Action> swingForever(const Swing& swing) {
    return act::repeatForever(act::sequence({act::rotateBy(swing.seconds, swing.degrees),
                                             act::rotateBy(swing.backSeconds, swing.backDegrees)}));
}

}  // namespace cradle
