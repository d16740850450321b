// The shopping screen's layout, its product kinds and its three shelf pages.
#include "screens/shopping/shopping_layout.hpp"

#include "shell/globals.hpp"
#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = Shopping_Screen;
using namespace shopping;

// Gives the table row for a wish slot. Rows must stay in the order of the slot constants, since
// the slot is a plain index with no range check and slotsOfPage treats each page's kinds as one
// unbroken run. The memory pointers lead to vectors kept outside the table, which chooseWish fills
// and clears. The kit box has none, so it must not go through chooseWish; Call_Random_Milk puts
// its single image into the trolley directly. Image names double as product names and must match
// those on the shelf pages exactly.
const S::ProductKind& S::kindOf(int slot) {
    // clang-format off
    static const ProductKind kKinds[kKinds] = {
        /* toy */          {&arr_Toy,         {"shopping_teddy_bear.png", "shopping_plane.png", "shopping_toy.png", "shopping_toy_ball.png"}, {130, 170}},
        /* lotion */       {&arr_Lotion,      {"shopping_body_lotion.png", "shopping_powder.png"}, {190, 200}},
        /* milk bottle */  {&arr_Milk,        {"shopping_milk_bottle_1.png", "shopping_milk_bottle.png"}, {210, 190}},
        /* kit box */      {nullptr,          {"shopping_kit_box.png"}, {150, 170}},
        /* handkerchief */ {&arr_Rumal,       {"shopping_rumal_1.png", "shopping_rumal_2.png", "shopping_rumal_3.png"}, {100, 220}},
        /* girl's */       {&arr_Cloth_Girls, {"shopping_clothes_g_1.png", "shopping_clothes_g_2.png", "shopping_clothes_g_3.png", "shopping_clothes_g_4.png"}, {110, 230}},
        /* boy's */        {&arr_Cloth_Boy,   {"shopping_clothes_b_1.png", "shopping_clothes_b_2.png", "shopping_clothes_b_3.png", "shopping_clothes_b_4.png", "shopping_clothes_b_5.png"}, {190, 230}},
        /* diaper */       {&arr_Dyper,       {"shopping_d1.png", "shopping_d2.png", "shopping_d3.png", "shopping_d4.png"}, {190, 150}},
        /* cap */          {&arr_Cap,         {"shopping_cap_1.png", "shopping_cap_2.png", "shopping_cap_3.png", "shopping_cap_4.png"}, {170, 180}},
        /* shoes */        {&arr_Shoes,       {"shopping_shoes_1.png", "shopping_shoes_2.png", "shopping_shoes_3.png", "shopping_shoes_4.png"}, {110, 150}},
        /* socks */        {&arr_Socks,       {"shopping_socks_1.png", "shopping_socks_2.png", "shopping_socks_3.png", "shopping_socks_4.png"}, {100, 155}},
    };
    // clang-format on
    return kKinds[slot];
}

// Gives the decorations and products of one shelf page, built once and shared by later visits.
// Each variant that can be wished for needs a place on its page, either as an image or as an
// alternative; otherwise no drag could match the wish and the page would never be done. A
// product's position in its list becomes its index in shelfItems, which must have room for the
// longest lists, 12 products.
const S::ShelfPage& S::page(int number) {
    using enum ShelfIdle;
    // Each hook point places both the hanger or pin and the product below it, so moving one moves
    // the pair. The first dress, with a drop of -50, hangs at {205, 475}.
    constexpr Vec2 kTopHangers[] = {{205, 525}, {320, 525}, {435, 525}, {545, 525}};
    constexpr Vec2 kLowHangers[] = {{212, 361}, {326, 361}, {445, 361}, {555, 361}};
    constexpr Vec2 kDiaperPins[] = {{255, 188}, {368, 188}, {470, 188}, {570, 188}};
    constexpr Vec2 kCapPins[] = {{205, 534}, {320, 534}, {435, 534}, {545, 534}};
    constexpr Vec2 kSockPins[] = {{255, 195}, {350, 195}, {440, 195}, {555, 195}};
    // clang-format off
    static const ShelfPage kToysAndCare{
        {},
        {
            {"shopping_teddy_bear.png",    {200, 470}, Squash},
            {"shopping_plane.png",         {307, 445}, TurnLeft},
            {"shopping_toy.png",           {410, 480}, TurnRight},
            {"shopping_toy_ball.png",      {526, 470}, Hop},
            // The lotion wished for this visit: the powder or the body lotion.
            {"shopping_body_lotion.png",   {235, 305}, None, kLotion, "shopping_powder.png"},
            {"shopping_milk_bottle_1.png", {325, 308}},
            {"shopping_kit_box.png",       {435, 305}},
            {"shopping_milk_bottle.png",   {540, 305}},
            {"shopping_rumal_1.png",       {270, 120}},
            {"shopping_rumal_2.png",       {411, 120}},
            {"shopping_rumal_3.png",       {552, 120}},
        }};
    // Products are placed at z-order 0. The top hangers share it and are added earlier, so the
    // clothes cover them; the lower hangers and the diaper pins have 1 and are drawn over what
    // they hold.
    static const ShelfPage kClothesAndDiapers{
        {
            {"shopping_first_top_hanger.png",    {340, 534}},
            {"shopping_hanger.png",              kTopHangers[0]},
            {"shopping_hanger.png",              kTopHangers[1]},
            {"shopping_hanger.png",              kTopHangers[2]},
            {"shopping_hanger.png",              kTopHangers[3]},
            {"shopping_first_second_hanger.png", {355, 370}},
            {"shopping_hanger.png",              kLowHangers[0], 1},
            {"shopping_hanger.png",              kLowHangers[1], 1},
            {"shopping_hanger.png",              kLowHangers[2], 1},
            {"shopping_hanger.png",              kLowHangers[3], 1},
            {"shopping_first_second_hanger.png", {355, 190}},
            {"shopping_smallpin.png",            kDiaperPins[0], 1},
            {"shopping_smallpin.png",            kDiaperPins[1], 1},
            {"shopping_smallpin.png",            kDiaperPins[2], 1},
            {"shopping_smallpin.png",            kDiaperPins[3], 1},
        },
        {
            {"shopping_clothes_g_1.png", hangingFrom(kTopHangers[0], -50)},
            {"shopping_clothes_g_2.png", hangingFrom(kTopHangers[1], -58)},
            {"shopping_clothes_g_3.png", hangingFrom(kTopHangers[2], -52)},
            {"shopping_clothes_g_4.png", hangingFrom(kTopHangers[3], -51)},
            {"shopping_clothes_b_1.png", hangingFrom(kLowHangers[0], -60)},
            {"shopping_clothes_b_2.png", hangingFrom(kLowHangers[1], -58)},
            {"shopping_clothes_b_3.png", hangingFrom(kLowHangers[2], -58)},
            // The fourth hanger shows the fifth variant when that is the wish.
            {"shopping_clothes_b_4.png", hangingFrom(kLowHangers[3], -60), None, kBoysClothes, "shopping_clothes_b_5.png"},
            {"shopping_d1.png",          hangingFrom(kDiaperPins[0], -45)},
            {"shopping_d2.png",          hangingFrom(kDiaperPins[1], -45)},
            {"shopping_d3.png",          hangingFrom(kDiaperPins[2], -45)},
            {"shopping_d4.png",          hangingFrom(kDiaperPins[3], -45)},
        }};
    // Layered like the clothes page: cap pins behind the caps, sock pins in front of the socks.
    // The list order need not follow the variant numbers, because a drop is matched by name: index
    // 9 holds shopping_socks_3.png.
    static const ShelfPage kCapsShoesAndSocks{
        {
            {"shopping_first_top_hanger.png",    {340, 534}},
            {"shopping_smallpin.png",            kCapPins[0]},
            {"shopping_smallpin.png",            kCapPins[1]},
            {"shopping_smallpin.png",            kCapPins[2]},
            {"shopping_smallpin.png",            kCapPins[3]},
            {"shopping_first_second_hanger.png", {355, 195}},
            {"shopping_smallpin.png",            kSockPins[0], 1},
            {"shopping_smallpin.png",            kSockPins[1], 1},
            {"shopping_smallpin.png",            kSockPins[2], 1},
            {"shopping_smallpin.png",            kSockPins[3], 1},
        },
        {
            {"shopping_cap_1.png",   hangingFrom(kCapPins[0], -68)},
            {"shopping_cap_2.png",   hangingFrom(kCapPins[1], -60)},
            {"shopping_cap_3.png",   hangingFrom(kCapPins[2], -68)},
            {"shopping_cap_4.png",   hangingFrom(kCapPins[3], -60)},
            {"shopping_shoes_1.png", {205, 280}},
            {"shopping_shoes_2.png", {325, 280}},
            {"shopping_shoes_3.png", {445, 280}},
            {"shopping_shoes_4.png", {545, 280}},
            // The second and third socks hang the other way round.
            {"shopping_socks_1.png", hangingFrom(kSockPins[0], -56)},
            {"shopping_socks_3.png", hangingFrom(kSockPins[1], -50)},
            {"shopping_socks_2.png", hangingFrom(kSockPins[2], -53)},
            {"shopping_socks_4.png", hangingFrom(kSockPins[3], -45)},
        }};
    // clang-format on
    switch (number) {
        case 2: return kClothesAndDiapers;
        case 3: return kCapsShoesAndSocks;
        // Page 1, and also the answer for any number other than 2 or 3.
        default: return kToysAndCare;
    }
}

// Builds the fixed scene that the wishes and pages are later put into, so it has to exist before
// the first task starts. The bubble begins at scale 0, and Call_Assume_Bubble_Call grows it to
// minFactor. The eyelids and the hand are children of the mother's sprite and so move with her
// breathing.
void S::buildLayout() {
    using enum Mapping;
    // A child already inherits its parent's scale. Applying the screen factor to it again would
    // count it twice: 0.5 on both would show the child at 0.25.
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // Drawing order. The mother breathes; her eyes blink for 1 s every 4 s.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::cupboard,       .image = "shopping_cupboard.png",        .position = {335, 625}, .zOrder = 3, .tag = 1},
        {.field = &S::thinkingBubble, .image = "shopping_thinking_popup.png",  .position = {110, 784}, .scale = {0, 0}, .zOrder = 4, .anchor = {0.25f, 0}},
        {.field = &S::momSprite,      .image = "shopping_mom_shop.png",        .position = {90, 415},  .zOrder = 5, .idle = Pulse{.factor = {1, 0.985f}, .seconds = 3, .backSeconds = 3, .restSeconds = 0.75}},
        {.field = &S::eyeClose,       .image = "shopping_eye_close.png",       .position = {127, 399}, .mapping = Local, .scaleBy = kLocal, .parent = &S::momSprite, .idle = Blink{.hiddenSeconds = 3, .shownSeconds = 1}},
        {.field = &S::momHand,        .image = "MomCare_Cutting_mom_hand.png", .position = {2, 430},   .mapping = Local, .scale = {0.75f, 0.75f}, .scaleBy = kLocal, .parent = &S::momSprite, .anchor = {0, 0.5f}},
        {.field = &S::trolley,        .image = "shopping_trolly.png",          .position = {415, 155}, .zOrder = 6},
        // After the trolley at the same z-order, so it covers the products inside.
        {.field = &S::trolleyFront,   .image = "shopping_trolly_front.png",    .position = {415, 155}, .zOrder = 6},
    };
    // clang-format on
    layOut<S>(*this, kRows);
}

// Replaces the cupboard's contents with another page. It reads trolleyItems and wantedIndex, so
// the visit's wishes must be in the trolley and the page's first wish chosen before it runs.
void S::buildShelfPage(int number) {
    backOverlay->setVisible(true);
    // The previous page's fade left the overlay at opacity 0, so it is made opaque again before
    // fading; the new page then appears from behind it over 1.5 s.
    backOverlay->setOpacity(255);
    backOverlay->runAction(act::fadeOut(1.5));

    // This also removes the old drop target, which is why one is placed again at the end.
    cupboard->removeAllChildren();
    // shelfItems holds references of its own, so removing the children does not empty it. After a
    // page of 12 products, the toy page with 11 would otherwise keep an old one at index 11 for
    // pickProduct to find.
    shelfItems = {};
    const ShelfPage& shelf = page(number);
    // Everything on a page is placed in the cupboard's own space, unscaled.
    auto inCupboard = [this](const std::string& image, Vec2 at, int zOrder, int tag) {
        return place({.image = image, .mapping = Mapping::Local, .position = at, .zOrder = zOrder,
                      .scaleBy = Placement::ScaleBy::Absolute, .tag = tag},
                     cupboard);
    };
    // Decorations go in before the products, so at equal z-order they lie behind. They are not
    // entered in shelfItems, so pickProduct never considers them.
    for (const ShelfDecoration& decoration : shelf.decorations)
        inCupboard(decoration.image, decoration.at, decoration.zOrder, -1);
    for (size_t slot = 0; slot < shelf.products.size(); ++slot) {
        const ShelfProduct& product = shelf.products[slot];
        std::string image = product.image;
        // The check for -1 comes first because the value is used as an index. If the boy's clothes
        // wish is shopping_clothes_b_5.png, the fourth low hanger shows it; for any other wish it
        // keeps shopping_clothes_b_4.png.
        if (product.followsWish >= 0 && trolleyItems[product.followsWish]->name() == product.alternative)
            image = product.alternative;
        Ref<Sprite> sprite = inCupboard(image, product.at, 0, static_cast<int>(slot));
        // The name must be the image really shown, after any swap. pickProduct copies it to the
        // ghost, and dragProduct compares that with wantedName to decide whether the product is
        // bought.
        sprite->setName(image);
        shelfItems[slot] = sprite;
        switch (product.idle) {
            case ShelfIdle::None: break;
            case ShelfIdle::Squash:
                // Flattened, then narrowed, then back to full size: a loop of 4.5 s that ends at
                // scale 1.
                sprite->runAction(act::repeatForever(act::sequence(
                    {act::scaleTo(1.5, 1, 0.95f), act::scaleTo(1.5, 0.95f, 1), act::scaleTo(1.5, 1)})));
                break;
            case ShelfIdle::TurnLeft:
            case ShelfIdle::TurnRight: {
                // Only the sign differs between the two turns. The second rotation undoes the
                // first, so the product does not drift however often the 4.25 s loop repeats.
                float degrees = product.idle == ShelfIdle::TurnLeft ? -4.5f : 4.5f;
                sprite->runAction(act::repeatForever(act::sequence(
                    {act::rotateBy(1.5, degrees), act::rotateBy(1.5, -degrees), act::delay(1.25)})));
                break;
            }
            case ShelfIdle::Hop:
                // The jump's target is the product's own place, so it rises 6 points and lands
                // where it stood, then rests for 2 s.
                sprite->runAction(act::repeatForever(
                    act::sequence({act::jumpTo(1.0, product.at, 6, 1), act::delay(2.0)})));
                break;
        }
        // Remembers where the wished product hangs, for the hint hand. HandIndecator_Call adds
        // kHandFromOffset: for the teddy bear at {200, 470} the hand starts at {230, 500}.
        if (image == trolleyItems[wantedIndex]->name()) handFrom = product.at;
    }

    // Never seen: its box is the trolley's hit area.
    dropTarget = place({.image = "shopping_toy_ball.png",
                        .mapping = Mapping::Local,
                        .position = kDropTargetAt,
                        .scale = {kDropTargetScale, kDropTargetScale},
                        .scaleBy = Placement::ScaleBy::Absolute,
                        .opacity = 0,
                        .tag = 1,
                        .color = Color3B::black()},
                       cupboard);
    // The hand's goal is in cupboard points like handFrom, 70 points above the drop target's
    // position.
    handTo = kHandTo;
}

}  // namespace cradle
