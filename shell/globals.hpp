// The few values the screens share. Plain process-wide variables, all zero or empty at
// load and never saved.
#pragma once

#include <vector>

namespace cradle {

// The step number of the activity screen in front (hospital, baby care, baby bath, baby
// dress-up and baby sleep screens each use it as their own step counter).
extern int Tool_Index;
// The baby chosen on the baby-care screen: 1 boy, 2 girl. Set to 1 at start-up.
extern int Child_Index;

// The shopping screen's no-repeat memories: variant indices already wished for, per
// product category, and the shelf pages already shown.
extern std::vector<int> arr_Toy;
extern std::vector<int> arr_Lotion;
extern std::vector<int> arr_Milk;
extern std::vector<int> arr_Rumal;
extern std::vector<int> arr_Cloth_Girls;
extern std::vector<int> arr_Cloth_Boy;
extern std::vector<int> arr_Dyper;
extern std::vector<int> arr_Cap;
extern std::vector<int> arr_Shoes;
extern std::vector<int> arr_Socks;
extern std::vector<int> arr_Screen;

// Empties all eleven lists together.
void clearShoppingMemories();
// Back to the load-time values (tests).
void resetGlobals();

}  // namespace cradle
