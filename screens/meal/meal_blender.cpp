// Blender juice: fruit, water and lid into the blender, blended, poured into a glass and
// drunk through a straw.
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;

// Not made yet: the tap on its icon leaves the screen listening.
void S::OrangeJuice_Call() { TouchEnable(true); }

void S::Fill_Juice_Call() {}

void S::touchBlender() {}

void S::hintBlender() {}

void S::startBlending() {}

void S::blendingDone() {}

void S::tapJar() {}

void S::hintJar() {}

void S::tapStraw() {}

void S::hintStraw() {}

void S::glassReady() {}

void S::juiceDrunk() {}

}  // namespace cradle
