/*
 * Hands the screen registry the game's eight activity screens, one template call for each class.
 * The call carries nothing but the type, so every class must be fully declared through its header
 * above, and adding a screen takes both an include and a line in the function.
 */
#include "screens/screens.hpp"

#include "screens/baby_bath/baby_bath_screen.hpp"
#include "screens/baby_care/baby_care_screen.hpp"
#include "screens/baby_dressup/baby_dressup_screen.hpp"
#include "screens/baby_sleep/baby_sleeping_screen.hpp"
#include "screens/hospital/hospital_screen.hpp"
#include "screens/meal/mom_eating_screen.hpp"
#include "screens/mother_dressup/dressup_screen.hpp"
#include "screens/shopping/shopping_screen.hpp"
#include "shell/screen_registry.hpp"

namespace cradle {

// One line per screen class; its name and traits come from the class.
void registerScreens() {
    registerScreenClass<MomEating_Screen>();
    registerScreenClass<Shopping_Screen>();
    registerScreenClass<DressUp_Screen>();
    registerScreenClass<Hospital_Screen>();
    registerScreenClass<BabyCare_Screen>();
    registerScreenClass<BabyBath_Screen>();
    registerScreenClass<Baby_DressUp_Screen>();
    registerScreenClass<Baby_Sleeping_Screen>();
}

}  // namespace cradle
