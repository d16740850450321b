// The sandwich: six ingredients stacked on a slice of bread, cut in two halves that are
// fed to the mother.
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;

// Not served yet: the tap on its icon leaves the screen listening.
void S::Call_Sandwich() { TouchEnable(true); }

void S::Ready_Sandwish() {}

bool S::tapIngredientSlot(int) { return false; }

void S::sandwichStackCheck() { TouchEnable(true); }

void S::sandwichFinishedCheck() {}

}  // namespace cradle
