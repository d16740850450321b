/*
 * Gives the shared variables their single definition and offers two resets, the wider of which
 * runs the narrower.
 */
#include "shell/globals.hpp"

namespace cradle {

int Tool_Index = 0;
int Child_Index = 0;

std::vector<int> arr_Toy;
std::vector<int> arr_Lotion;
std::vector<int> arr_Milk;
std::vector<int> arr_Rumal;
std::vector<int> arr_Cloth_Girls;
std::vector<int> arr_Cloth_Boy;
std::vector<int> arr_Dyper;
std::vector<int> arr_Cap;
std::vector<int> arr_Shoes;
std::vector<int> arr_Socks;
std::vector<int> arr_Screen;

void clearShoppingMemories() {
    // The loop goes over pointers so that the real lists are emptied, not copies; a new list must
    // be added here by hand.
    for (auto* list : {&arr_Toy, &arr_Lotion, &arr_Milk, &arr_Rumal, &arr_Cloth_Girls, &arr_Cloth_Boy,
                       &arr_Dyper, &arr_Cap, &arr_Shoes, &arr_Socks, &arr_Screen})
        list->clear();
}

void resetGlobals() {
    Tool_Index = 0;
    Child_Index = 0;
    clearShoppingMemories();
}

}  // namespace cradle
