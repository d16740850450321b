// The burger: layers stacked on a bun, topped, and fed to the mother in two halves.
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;

// Not served yet: the tap on its icon leaves the screen listening.
void S::Call_Burger() { TouchEnable(true); }

void S::burgerStackCheck() {}

void S::burgerComplete() {}

void S::burgerHalfEaten() {}

}  // namespace cradle
