// The baby dress-up screen's layout and its tables: the sprites, the baby's parts, each
// gender's look and bottom bar, and what every item of every category puts on.
#include "screens/baby_dressup/baby_dressup_layout.hpp"

#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = Baby_DressUp_Screen;
using namespace dressup_layout;

const S::GenderLook& S::lookOf(int gender) {
    static const GenderLook kBoy{
        .genderButtonImage = "DressUP_Choose_Girl.png",
        .hair = "Baby_Cloth_boy_hair.png",
        .eyes = "Baby_Cloth_boy_eye.png",
        .outfit = "Baby_Cloth_boy_cloth_%d.png",
        // The boy has no fifth category: its box waits far outside the window.
        .categoryBoxX = {103, 248, 393, 538, 122442},
        .categoryIcon = {"Baby_Cloth_Penal_Main_Icon_1.png", "Baby_Cloth_Penal_Main_Icon_3.png",
                         "Baby_Cloth_Penal_Main_Icon_4.png", "Baby_Cloth_Penal_Main_Icon_5.png",
                         nullptr},
    };
    // The girl's face has no eyes layer of its own: the body picture is shown again. Her
    // hairband box (5) sits between glasses (3) and socks (4).
    static const GenderLook kGirl{
        .genderButtonImage = "DressUP_Choose_Boy.png",
        .hair = "Baby_Cloth_girl_hair_latest.png",
        .eyes = "Baby_Cloth_baby_body.png",
        .outfit = "Baby_Cloth_girl_clothe_%d.png",
        .categoryBoxX = {76, 198, 320, 564, 442},
        .categoryIcon = {"Baby_Cloth_Penal_Main_Icon_1_1.png", "Baby_Cloth_Penal_Main_Icon_3.png",
                         "Baby_Cloth_Penal_Main_Icon_4.png", "Baby_Cloth_Penal_Main_Icon_5.png",
                         "Baby_Cloth_Penal_Main_Icon_6.png"},
    };
    return gender == dress_gender::kGirl ? kGirl : kBoy;
}

const S::Category& S::category(int number) {
    // Patterns: boy's, then girl's.
    static const Category kCategoryTable[kCategories] = {
        {.iconPattern = {"Baby_Cloth_boy_cloth_%d_Icon.png", "Baby_Cloth_girl_clothe_%d_Icon.png"},
         .wornPattern = {"Baby_Cloth_boy_cloth_%d.png", "Baby_Cloth_girl_clothe_%d.png"},
         .wearer = &S::outfitSprite},
        {.iconPattern = {"Baby_Cloth_boycap%d_Icon.png", "Baby_Cloth_girl_%d_Icon.png"},
         .wornPattern = {"Baby_Cloth_boycap%d.png", "Baby_Cloth_girl_%d.png"},
         .wearer = &S::capSprite,
         .takesOff = &S::hairbandSprite},
        {.iconPattern = {"Baby_Cloth_boy_g%d_Icon.png", "Baby_Cloth_girl_g%d_Icon.png"},
         .wornPattern = {"Baby_Cloth_boy_g%d.png", "Baby_Cloth_girl_g%d.png"},
         .wearer = &S::glassesSprite},
        {.iconPattern = {"Baby_Cloth_boy%d_socks_Icon.png", "Baby_Cloth_girl%d_socks_Icon.png"},
         .wornPattern = {"Baby_Cloth_boy%d_socks.png", "Baby_Cloth_girl%d_socks.png"},
         .wearer = &S::leftSock,
         .secondWearer = &S::rightSock},
        // The girl's only; the boy never reaches its box.
        {.iconPattern = {"Baby_Cloth_hairband%d_Icon.png", "Baby_Cloth_hairband%d_Icon.png"},
         .wornPattern = {nullptr, "Baby_Cloth_hairband%d.png"},
         .wearer = &S::hairbandSprite,
         .takesOff = &S::capSprite},
    };
    return kCategoryTable[number - 1];
}

void S::buildLayout() {
    // The baby stands on its feet (anchor at the bottom) so that breathing lifts the chest
    // only. The switch pulses twice, then rests: it calls for attention without nagging.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::genderButton, .image = "DressUP_Choose_Girl.png", .position = {570, 980}, .idle = Pulse{.factor = {0.85f, 0.85f}, .seconds = 0.25, .backSeconds = 0.25, .times = 2, .restSeconds = 5.0}},
        {.image = "Baby_Cloth_mat.png", .position = {320, 450}},
        {.image = "Baby_Cloth_shadow.png", .position = {313, 453}},
        {.field = &S::dressBody, .image = "Baby_Cloth_baby_body.png", .position = {316, 368}, .anchor = {0.5f, 0}, .idle = Pulse{.factor = {1, 0.98f}, .seconds = 2.5, .backSeconds = 2.5}},
    };
    // clang-format on
    layOut<S>(*this, kRows);
    buildBaby();
    buildBottomBars();
    dressAs(dress_gender::kBoy, static_cast<int>(random::strong32() % 5) + 1);
}

void S::buildBaby() {
    // Drawing order; positions inside the body (or, for the socks, the foot), unscaled.
    // Layers of the body's size (eyes, legs, outfit, glasses) share its centre. The
    // pictures here are the build defaults; `dressAs` then puts on the gender's own. Each
    // sock is worn by its foot, so it swings with it.
    // clang-format off
    static const LayoutRow<S> kParts[] = {
        {.field = &S::babyEyes, .image = "Baby_Cloth_baby_body.png", .position = {248, 276}},
        {.image = "Baby_Cloth_leftleg.png", .position = {248, 276}},
        {.image = "Baby_Cloth_rightleg.png", .position = {248, 276}},
        {.image = "Baby_Cloth_lefthand.png", .position = {199, 236}, .anchor = {0.9f, 0.5f}, .idle = Swing{2, 0.5, -2, 0.53}},
        {.image = "Baby_Cloth_lefthand.png", .position = {294, 238}, .anchor = {0.1f, 0.5f}, .flippedX = true, .idle = Swing{-2, 0.52, 2, 0.5}},
        {.field = &S::babyLipsDress, .image = "Baby_Cloth_lip1.png", .position = {247, 301}},
        {.field = &S::babyHairDress, .image = "Baby_Cloth_girl_hair_latest.png", .position = {247, 480}},
        {.field = &S::outfitSprite, .image = "Baby_Cloth_boy_cloth_4.png", .position = {248, 276}},
        {.field = &S::glassesSprite, .image = "Baby_Cloth_boy_g1.png", .position = {248, 276}, .visible = false},
        {.field = &S::capSprite, .image = "Baby_Cloth_boycap3.png", .position = kBoyCapAt, .visible = false},
        {.field = &S::hairbandSprite, .image = "Baby_Cloth_hairband8.png", .position = {249, 409}, .visible = false},
        {.field = &S::leftFoot, .image = "Baby_Cloth_left_foot.png", .position = {203, 52}, .anchor = {1, 0.4f}, .idle = Swing{4, 0.52, -4, 0.5}},
        {.field = &S::rightFoot, .image = "Baby_Cloth_right_foot.png", .position = {298, 52}, .anchor = {0, 0.3f}, .idle = Swing{4, 0.5, -4, 0.55}},
        {.field = &S::leftSock, .image = "Baby_Cloth_boy1_socks.png", .position = {50, 36}, .parent = &S::leftFoot, .visible = false},
        {.field = &S::rightSock, .image = "Baby_Cloth_boy1_socks.png", .position = {46, 36}, .parent = &S::rightFoot, .flippedX = true, .visible = false},
    };
    // clang-format on
    layOut<S>(*this, {.parent = &S::dressBody, .mapping = Mapping::Local, .scaleBy = Placement::ScaleBy::Absolute},
              kParts);
}

void S::buildBottomBars() {
    using enum Mapping;
    // The item row is made first so that the bottom bar covers it while it is lowered.
    // Until a gender and a category say otherwise, both rows of boxes show the main icons.
    auto mainIcon = [](int number) {
        return "Baby_Cloth_Penal_Main_Icon_" + std::to_string(number) + ".png";
    };
    auto boxRow = [&](auto& boxes, auto& icons, const auto& xs, float y) {
        for (size_t i = 0; i < boxes.size(); ++i) {
            boxes[i] = place({.image = "Baby_Cloth_round_box.png", .mapping = PerAxis, .position = {xs[i], y}});
            icons[i] = place({.image = mainIcon(static_cast<int>(i) + 1),
                              .mapping = Local,
                              .position = kIconInBox,
                              .scaleBy = Placement::ScaleBy::Absolute},
                             boxes[i]);
        }
    };
    // clang-format off
    const LayoutRow<S> itemBarRow[] = {{.field = &S::itemBar, .image = "Baby_Cloth_small_panel.png", .position = {320, kItemRowLoweredY}, .mapping = PerAxis, .scaleBy = Placement::ScaleBy::Stretch}};
    const LayoutRow<S> categoryBarRow[] = {{.field = &S::categoryBar, .image = "Baby_Cloth_bottompanel.png", .position = {320, 50}, .mapping = PerAxis, .scaleBy = Placement::ScaleBy::Stretch}};
    // clang-format on
    layOut<S>(*this, itemBarRow);
    boxRow(itemBoxes, itemIcons, kItemBoxX, kItemRowLoweredY);
    layOut<S>(*this, categoryBarRow);
    boxRow(categoryBoxes, categoryIcons, lookOf(dress_gender::kBoy).categoryBoxX, kCategoryBoxY);
}

}  // namespace cradle
