// Where the screens' copies of the toolkit differ, as one table.
#include "shell/screen_base.hpp"

namespace cradle {
namespace {

ScreenTraits activity(const char* name) {
    ScreenTraits traits;
    traits.className = name;
    return traits;
}

std::vector<ScreenTraits> makeTable() {
    std::vector<ScreenTraits> table;

    ScreenTraits level = activity("LevelScreen");
    level.isLevelMenu = true;
    table.push_back(level);

    ScreenTraits meal = activity("MomEating_Screen");
    meal.listensForBackKey = false;
    meal.overlayZOrder = 100;
    meal.burstZOrder = 505;
    meal.ribbonBurstLastsLonger = true;
    meal.handPerAxis = true;
    table.push_back(meal);

    ScreenTraits shopping = activity("Shopping_Screen");
    shopping.ribbonBurstLastsLonger = true;
    shopping.handPerAxis = true;
    shopping.handScaledByMinFactor = false;
    table.push_back(shopping);

    table.push_back(activity("DressUp_Screen"));

    ScreenTraits hospital = activity("Hospital_Screen");
    hospital.longBurstSeconds = 2.5;
    table.push_back(hospital);

    ScreenTraits babyCare = activity("BabyCare_Screen");
    babyCare.longBurstSeconds = 3.5;
    table.push_back(babyCare);

    ScreenTraits babyBath = activity("BabyBath_Screen");
    babyBath.longBurstSeconds = 3.5;
    table.push_back(babyBath);

    table.push_back(activity("Baby_DressUp_Screen"));
    table.push_back(activity("Baby_Sleeping_Screen"));
    return table;
}

}  // namespace

ScreenTraits traitsFor(const std::string& className) {
    static const std::vector<ScreenTraits> table = makeTable();
    for (const auto& traits : table)
        if (traits.className == className) return traits;
    return activity(className.c_str());
}

}  // namespace cradle
