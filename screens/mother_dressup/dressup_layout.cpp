// The mother's dress-up layout: the mother and her changing parts, the icons, the side
// panel and its three lists, and the table of the three kinds of choice.
#include "screens/mother_dressup/dressup_layout.hpp"

#include "engine/ui/image_button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "shell/settings_keys.hpp"
#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = DressUp_Screen;
using namespace mother_dressup;

// The row is found by position: list number minus 1 is the index, with no range check, so rows
// must stay in the order of the list numbers, which start at 1. A row's count, step and content
// height belong together. With the first button at y 230, the eleventh dress button lands at 230 +
// 10 * 300 = 3230, inside the content height of 3360; a longer list needs both a higher count and
// a taller content.
const S::ListKind& S::listKind(int list) {
    // clang-format off
    static const ListKind kKinds[] = {
        {kDressList,  keys::kLoadDress,  "DressUP_Cloth_Icon_%d.png",   11, 300, 3360, &S::dressButtons,  &S::onScrollViewAction_Dress,  &S::dressLayer,   "DressUP_Cloth_Big_%d.png"},
        {kPurseList,  keys::kLoadPurse,  "DressUP_Purse_1_Icon_%d.png",  8, 215, 1850, &S::purseButtons,  &S::onScrollViewAction_Purse,  &S::purseSprite,  "DressUP_Purse_%d.png"},
        {kSandalList, keys::kLoadSandal, "DressUP_Sandal_Icon_%d.png",  10, 200, 2150, &S::sandalButtons, &S::onScrollViewAction_Sandel, &S::sandalSprite, "DressUP_Sandal_%d.png"},
    };
    // clang-format on
    return kKinds[list - 1];
}

// The purse is a child of the left hand, not of the mother's container, so turning the hand
// carries the purse with it; the hand's off-centre anchor is the point it turns about.
void S::buildLayout() {
    using enum Mapping;
    constexpr auto kLocal = Placement::ScaleBy::Absolute;
    // The mother's parts are drawn in the order of the rows: leg, dress, the hand with the
    // purse, lips, eyes, sandals. The container is invisible (opacity 0) but its
    // children are not.
    // clang-format off
    static const LayoutRow<S> kRows[] = {
        {.field = &S::momBody,       .image = "DressUP_Cloth_Big_1.png",         .position = {325, 555}, .mapping = PerAxis, .zOrder = 5, .opacity = 0, .idle = Pulse{.factor = {1, 0.985f}, .seconds = 3, .backSeconds = 3, .restSeconds = 0.75}},
        {.field = nullptr,           .image = "DressUP_Mom_leg.png",             .position = kMotherFrameCentre, .mapping = Local, .scaleBy = kLocal, .parent = &S::momBody},
        {.field = &S::dressLayer,    .image = "DressUP_Cloth_Big_1.png",         .position = kMotherFrameCentre, .mapping = Local, .scaleBy = kLocal, .parent = &S::momBody},
        {.field = &S::leftHand,      .image = "DressUP_Left_hand.png",           .position = {170, 745}, .mapping = Local, .scaleBy = kLocal, .parent = &S::momBody, .anchor = {0.25f, 0.65f}},
        {.field = &S::purseSprite,   .image = "DressUP_Purse_3.png",             .position = {324, 560}, .mapping = Local, .scaleBy = kLocal, .parent = &S::leftHand},
        {.field = &S::lips,          .image = "DressUP_face_lip.png",            .position = kMotherFrameCentre, .mapping = Local, .scaleBy = kLocal, .parent = &S::momBody},
        {.field = &S::closedEyes,    .image = "DressUP_Close_eye.png",           .position = kMotherFrameCentre, .mapping = Local, .scaleBy = kLocal, .parent = &S::momBody, .idle = Blink{.hiddenSeconds = 3, .shownSeconds = 1}},
        {.field = &S::sandalSprite,  .image = "DressUP_Sandal_5.png",            .position = kMotherFrameCentre, .mapping = Local, .scaleBy = kLocal, .parent = &S::momBody},
        {.field = &S::nextButton,    .image = "MomCare_Cutting_next_butoon.png", .position = {585, 100}, .mapping = PerAxis, .visible = false, .tag = 1},
        {.field = &S::sidePanel,     .image = "Dress_UPside_panel.png",          .position = {550, 560}, .mapping = PerAxis, .scale = {0.9f, 0.9f}, .zOrder = 5, .tag = 1},
    };
    // clang-format on
    layOut(*this, std::span<const LayoutRow<S>>(kRows));
    // Paired by index with `kIconY`, in the order dress, purse, sandal: the first icon stands at
    // (80, 370) and the last at (80, 100).
    const char* icons[] = {"DreessUP_icon_1.png", "DreessUP_icon_2.png", "DreessUP_icon_3.png"};
    for (int i = 0; i < 3; ++i)
        categoryIcons[i] = place({.image = icons[i], .mapping = PerAxis, .position = {80, kIconY[i]}});
    // Must come after `layOut`, which creates the side panel the lists are added to.
    buildLists();
    // The dress list is shown first, and scrolls by itself before the banner is asked for.
    activeList = kDressList;
    LoadSub_Icon();
}

void S::buildLists() {
    // Relies on the three list numbers being consecutive. All three lists are built here and stay
    // in the panel; at the start they differ only in which one is visible.
    for (int list = kDressList; list <= kSandalList; ++list) {
        const ListKind& kind = listKind(list);
        auto view = ScrollView::create(kListViewport);
        view->setAnchorPoint({0, 0});
        view->setPosition(kListAt);
        view->setBounceEnabled(false);
        // The content is taller than the 860-point viewport, and the difference is the scrolling
        // distance: 3360 - 860 = 2500 for dresses, 990 for purses, 1290 for sandals.
        view->setInnerContainerSize({kListViewport.width, kind.contentHeight});
        view->setVisible(list == kDressList);
        std::vector<Ref<ImageButton>>& buttons = this->*kind.buttons;
        // Starts from empty so that button n is at index n - 1, even if the lists are built again.
        buttons.clear();
        for (int n = 1; n <= kind.count; ++n) {
            auto button = ImageButton::create(numbered(kind.buttonImage, n));
            button->setPosition({kFirstButtonAt.x, kFirstButtonAt.y + (n - 1) * kind.step});
            // The tag is the same number that fills the "%d" in the button's picture, so a handler
            // can tell from the tapped button which item was chosen.
            button->setTag(n);
            auto handler = kind.onTap;
            // The screen is captured as a plain pointer: the screen keeps its buttons by `Ref`,
            // and a `Ref` back to it here would form a cycle that is never released.
            button->onTouch = [this, handler](ImageButton& tapped, TouchEventKind event) {
                (this->*handler)(tapped, event);
            };
            // Added to the inner container, not to the view itself, so the button moves with the
            // scrolling content.
            view->container()->addChild(button);
            buttons.push_back(button);
        }
        sidePanel->addChild(view);
        listOf(list) = view;
    }
}

}  // namespace cradle
