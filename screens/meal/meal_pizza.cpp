// The pizza: sauce and toppings on a base, baked in the oven, broken in two halves that
// are fed to the mother.
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;

// Not served yet: the tap on its icon leaves the screen listening.
void S::Call_Pizza() { TouchEnable(true); }

void S::Call_Final_Pizza() {}

bool S::tapKetchupBottle() { return false; }

void S::pizzaToOven() { TouchEnable(true); }

void S::stampTopping() {}

void S::toppingsOffered() {}

void S::touchOven() {}

void S::hintOven() {}

void S::pizzaBaked() {}

void S::pizzaHalfEaten() {}

}  // namespace cradle
