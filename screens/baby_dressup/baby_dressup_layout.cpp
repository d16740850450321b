// The baby dress-up screen's layout and its tables: the sprites, the baby's parts, each
// gender's look and bottom bar, and what every item of every category puts on.
#include "screens/baby_dressup/baby_dressup_screen.hpp"
#include "shell/swing.hpp"

namespace cradle {

using S = Baby_DressUp_Screen;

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
    using enum Mapping;
    genderButton =
        place({.image = "DressUP_Choose_Girl.png", .mapping = Compress, .position = {570, 980}});
    place({.image = "Baby_Cloth_mat.png", .mapping = Compress, .position = {320, 450}});
    place({.image = "Baby_Cloth_shadow.png", .mapping = Compress, .position = {313, 453}});
    // Standing on its feet (anchor at the bottom) so that breathing lifts the chest only.
    dressBody = place({.image = "Baby_Cloth_baby_body.png",
                       .mapping = Compress,
                       .position = {316, 368},
                       .anchor = {0.5f, 0}});
    buildBaby();
    buildBottomBars();

    // Two quick pulses, then a rest: the switch calls for attention without nagging.
    auto squeeze = [this] {
        return act::sequence(
            {act::scaleTo(0.25, 0.85f * minFactor), act::scaleTo(0.25, minFactor)});
    };
    genderButton->runAction(
        act::repeatForever(act::sequence({squeeze(), squeeze(), act::delay(5.0)})));
    dressBody->runAction(act::repeatForever(act::sequence(
        {act::scaleTo(2.5, minFactor, 0.98f * minFactor), act::scaleTo(2.5, minFactor)})));

    dressAs(dress_gender::kBoy, static_cast<int>(random::strong32() % 5) + 1);
}

void S::buildBaby() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    struct Part {
        Ref<Sprite> S::*field;
        Ref<Sprite> S::*parent;  // null: the body
        Placement placement;
        std::optional<Swing> swing{};
    };
    // Drawing order; positions inside the parent, unscaled. Layers of the body's size
    // (eyes, legs, outfit, glasses) share its centre. The pictures here are the build
    // defaults; `dressAs` then puts on the gender's own.
    const Part parts[] = {
        {&S::babyEyes,
         nullptr,
         {.image = "Baby_Cloth_baby_body.png",
          .mapping = Local,
          .position = {248, 276},
          .scaleBy = kLocal}},
        {nullptr,
         nullptr,
         {.image = "Baby_Cloth_leftleg.png",
          .mapping = Local,
          .position = {248, 276},
          .scaleBy = kLocal}},
        {nullptr,
         nullptr,
         {.image = "Baby_Cloth_rightleg.png",
          .mapping = Local,
          .position = {248, 276},
          .scaleBy = kLocal}},
        {nullptr,
         nullptr,
         {.image = "Baby_Cloth_lefthand.png",
          .mapping = Local,
          .position = {199, 236},
          .scaleBy = kLocal,
          .anchor = {0.9f, 0.5f}},
         Swing{2, 0.5, -2, 0.53}},
        {nullptr,
         nullptr,
         {.image = "Baby_Cloth_lefthand.png",
          .mapping = Local,
          .position = {294, 238},
          .scaleBy = kLocal,
          .anchor = {0.1f, 0.5f},
          .flippedX = true},
         Swing{-2, 0.52, 2, 0.5}},
        {&S::babyLipsDress,
         nullptr,
         {.image = "Baby_Cloth_lip1.png",
          .mapping = Local,
          .position = {247, 301},
          .scaleBy = kLocal}},
        {&S::babyHairDress,
         nullptr,
         {.image = "Baby_Cloth_girl_hair_latest.png",
          .mapping = Local,
          .position = {247, 480},
          .scaleBy = kLocal}},
        {&S::outfitSprite,
         nullptr,
         {.image = "Baby_Cloth_boy_cloth_4.png",
          .mapping = Local,
          .position = {248, 276},
          .scaleBy = kLocal}},
        {&S::glassesSprite,
         nullptr,
         {.image = "Baby_Cloth_boy_g1.png",
          .mapping = Local,
          .position = {248, 276},
          .scaleBy = kLocal,
          .visible = false}},
        {&S::capSprite,
         nullptr,
         {.image = "Baby_Cloth_boycap3.png",
          .mapping = Local,
          .position = kBoyCapAt,
          .scaleBy = kLocal,
          .visible = false}},
        {&S::hairbandSprite,
         nullptr,
         {.image = "Baby_Cloth_hairband8.png",
          .mapping = Local,
          .position = {249, 409},
          .scaleBy = kLocal,
          .visible = false}},
        {&S::leftFoot,
         nullptr,
         {.image = "Baby_Cloth_left_foot.png",
          .mapping = Local,
          .position = {203, 52},
          .scaleBy = kLocal,
          .anchor = {1, 0.4f}},
         Swing{4, 0.52, -4, 0.5}},
        {&S::rightFoot,
         nullptr,
         {.image = "Baby_Cloth_right_foot.png",
          .mapping = Local,
          .position = {298, 52},
          .scaleBy = kLocal,
          .anchor = {0, 0.3f}},
         Swing{4, 0.5, -4, 0.55}},
        // Each sock is worn by its foot, so it swings with it.
        {&S::leftSock,
         &S::leftFoot,
         {.image = "Baby_Cloth_boy1_socks.png",
          .mapping = Local,
          .position = {50, 36},
          .scaleBy = kLocal,
          .visible = false}},
        {&S::rightSock,
         &S::rightFoot,
         {.image = "Baby_Cloth_boy1_socks.png",
          .mapping = Local,
          .position = {46, 36},
          .scaleBy = kLocal,
          .flippedX = true,
          .visible = false}},
    };
    for (const Part& part : parts) {
        Ref<Sprite> sprite = place(part.placement, part.parent ? this->*part.parent : dressBody);
        if (part.field) this->*part.field = sprite;
        if (part.swing) sprite->runAction(swingForever(*part.swing));
    }
}

void S::buildBottomBars() {
    using enum Mapping;
    constexpr auto kStretch = Placement::ScaleBy::Stretch;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // The item row is made first so that the bottom bar covers it while it is lowered.
    itemBar = place({.image = "Baby_Cloth_small_panel.png",
                     .mapping = PerAxis,
                     .position = {320, kItemRowLoweredY},
                     .scaleBy = kStretch});
    for (int i = 0; i < kItemsPerCategory; ++i) {
        itemBoxes[i] = place({.image = "Baby_Cloth_round_box.png",
                              .mapping = PerAxis,
                              .position = {kItemBoxX[i], kItemRowLoweredY}});
    }
    categoryBar = place({.image = "Baby_Cloth_bottompanel.png",
                         .mapping = PerAxis,
                         .position = {320, 50},
                         .scaleBy = kStretch});
    const GenderLook& boy = lookOf(dress_gender::kBoy);
    for (int i = 0; i < kCategories; ++i) {
        categoryBoxes[i] = place({.image = "Baby_Cloth_round_box.png",
                                  .mapping = PerAxis,
                                  .position = {boy.categoryBoxX[i], kCategoryBoxY}});
    }
    // Until a gender and a category say otherwise, both rows show the main icons.
    auto mainIcon = [](int number) {
        return "Baby_Cloth_Penal_Main_Icon_" + std::to_string(number) + ".png";
    };
    for (int i = 0; i < kCategories; ++i) {
        categoryIcons[i] = place({.image = mainIcon(i + 1).c_str(),
                                  .mapping = Local,
                                  .position = kIconInBox,
                                  .scaleBy = kLocal},
                                 categoryBoxes[i]);
    }
    for (int i = 0; i < kItemsPerCategory; ++i) {
        itemIcons[i] = place({.image = mainIcon(i + 1).c_str(),
                              .mapping = Local,
                              .position = kIconInBox,
                              .scaleBy = kLocal},
                             itemBoxes[i]);
    }
}

}  // namespace cradle
