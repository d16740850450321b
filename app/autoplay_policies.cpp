#include "app/autoplay_policies.hpp"

#include <array>
#include <string>
#include <vector>

#include "engine/ui/image_button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "screens/baby_care/baby_care_layout.hpp"
#include "screens/baby_care/baby_care_screen.hpp"
#include "screens/baby_dressup/baby_dressup_screen.hpp"
#include "screens/mother_dressup/dressup_screen.hpp"
#include "screens/shopping/shopping_screen.hpp"
#include "screens/baby_sleep/baby_sleeping_screen.hpp"
#include "shell/level_screen.hpp"

namespace cradle::app {
namespace {

// The centre of a node's box, in window points, for a node anywhere in the tree.
Vec2 centreOf(const Ref<Node>& node) {
    Rect box = node->boundingBox();
    Vec2 centre{box.midX(), box.midY()};
    return node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
}

bool tappable(const Ref<Node>& node) {
    if (!node || !node->isVisible()) return false;
    Rect box = node->boundingBox();
    return box.size.width > 1 && box.size.height > 1;
}

AutoplayMove tapOn(const Ref<Node>& node) {
    AutoplayMove move;
    move.from = centreOf(node);
    return move;
}

// The level menu opens the activity the story wants next, once its button has popped in.
std::optional<AutoplayMove> levelMenu(LevelScreen& menu, const AutoplayContext& context) {
    static const std::array<const char*, 6> kOpens = {
        "MomEating_Screen", "Shopping_Screen",     "Hospital_Screen",
        "BabyCare_Screen",  "BabyBath_Screen",     "Baby_Sleeping_Screen"};
    for (size_t i = 0; i < kOpens.size(); ++i) {
        const auto& icon = menu.levelIcons[i];
        if (context.wantedScreen == kOpens[i] && tappable(icon) &&
            icon->numberOfRunningActions() == 0 && icon->scaleX() >= menu.minFactor * 0.99f)
            return tapOn(icon);
    }
    return std::nullopt;
}

// The baby dress-up has no end of its own: a few categories and items, then the back
// button to the level menu, from where the story goes on to the bedtime.
std::optional<AutoplayMove> babyDressUp(Baby_DressUp_Screen& screen, const AutoplayContext& context) {
    constexpr int kChoices = 10;
    if (context.movesHere >= kChoices) {
        if (tappable(screen.backButton)) return tapOn(screen.backButton);
        return std::nullopt;
    }
    std::vector<Ref<Node>> choices;
    bool pickCategory = context.movesHere % 2 == 0 || screen.categoryIndex == 0;
    if (pickCategory) {
        for (const auto& box : screen.categoryBoxes)
            if (tappable(box)) choices.push_back(box);
    } else {
        for (const auto& box : screen.itemBoxes)
            if (tappable(box)) choices.push_back(box);
    }
    if (choices.empty()) return std::nullopt;
    return tapOn(choices[static_cast<size_t>(context.pick(static_cast<int>(choices.size())))]);
}

// The bedtime's way back to the level menu is the back picture, shown when all is done.
std::optional<AutoplayMove> bedtime(Baby_Sleeping_Screen& screen) {
    if (tappable(screen.nextButton)) return tapOn(screen.nextButton);
    return std::nullopt;
}

// The shop's hand shows only the first wish: drag the wished product from the shelf into
// the trolley.
std::optional<AutoplayMove> shopping(Shopping_Screen& screen) {
    if (screen.wantedName.empty() || !tappable(screen.dropTarget)) return std::nullopt;
    for (const auto& product : screen.shelfItems) {
        if (!tappable(product) || product->name() != screen.wantedName ||
            product->tag() == Shopping_Screen::kTakenTag)
            continue;
        AutoplayMove move;
        move.kind = AutoplayMove::Kind::Drag;
        move.from = centreOf(product);
        move.to = centreOf(screen.dropTarget);
        move.seconds = 0.6;
        return move;
    }
    return std::nullopt;
}

// The mother's dress-up: a dress, a purse and sandals, each from its list (a button in
// the part of the list that shows), then the next button.
std::optional<AutoplayMove> motherDressUp(DressUp_Screen& screen, const AutoplayContext& context) {
    if (tappable(screen.nextButton)) return tapOn(screen.nextButton);
    const int lists[] = {DressUp_Screen::kDressList, DressUp_Screen::kPurseList,
                         DressUp_Screen::kSandalList};
    const int chosen[] = {screen.dressChosen, screen.purseChosen, screen.sandalChosen};
    for (int i = 0; i < 3; ++i) {
        if (chosen[i]) continue;
        if (screen.activeList != lists[i]) return tapOn(screen.categoryIcons[static_cast<size_t>(i)]);
        const Ref<ScrollView>& list = i == 0 ? screen.dressList : i == 1 ? screen.purseList : screen.sandalList;
        const auto& buttons =
            i == 0 ? screen.dressButtons : i == 1 ? screen.purseButtons : screen.sandalButtons;
        if (!list) return std::nullopt;
        Rect shown = list->boundingBox();
        Vec2 low = list->parent() ? list->parent()->convertToWorldSpace(shown.origin) : shown.origin;
        Rect window(low.x, low.y, shown.size.width, shown.size.height);
        std::vector<Ref<Node>> inView;
        for (const auto& button : buttons) {
            if (!tappable(button)) continue;
            Vec2 centre = centreOf(button);
            if (window.containsPoint(centre)) inView.push_back(button);
        }
        if (inView.empty()) return std::nullopt;
        return tapOn(inView[static_cast<size_t>(context.pick(static_cast<int>(inView.size())))]);
    }
    return std::nullopt;
}

// Baby care: the boy or the girl; rubbing on once the hand has gone from the sponge or
// the towel; and the next button (its picture is the back arrow's) where a step ends on it.
std::optional<AutoplayMove> babyCare(BabyCare_Screen& screen, const AutoplayContext& context) {
    using namespace care_step;
    switch (Tool_Index) {
        case kChoice:
            return tapOn(context.pick(2) == 0 ? screen.boyPanel : screen.girlPanel);
        case kWashing:
        case kFace: {
            const Ref<Sprite>& tool = Tool_Index == kWashing ? screen.sponge : screen.towel;
            if (!tool || tool->tag() != care_tag::kPicked) return std::nullopt;
            const Ref<Sprite>& area = Tool_Index == kWashing ? screen.bodyArea : screen.faceArea;
            AutoplayMove move;
            move.kind = AutoplayMove::Kind::Rub;
            move.from = centreOf(area) - Vec2(20, 0);
            move.to = centreOf(area) + Vec2(20, 0);
            move.passes = 12;
            move.seconds = 0.3;
            return move;
        }
        case kDiaperOn:
        case kToyGiven:
        case kWrapped:
        case kWeighing:
            if (tappable(screen.nextButton)) return tapOn(screen.nextButton);
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<AutoplayMove> autoplayPolicy(ScreenBase& screen, const AutoplayContext& context) {
    if (auto* menu = dynamic_cast<LevelScreen*>(&screen)) return levelMenu(*menu, context);
    if (auto* dressUp = dynamic_cast<Baby_DressUp_Screen*>(&screen))
        return babyDressUp(*dressUp, context);
    if (auto* sleep = dynamic_cast<Baby_Sleeping_Screen*>(&screen)) return bedtime(*sleep);
    if (auto* shop = dynamic_cast<Shopping_Screen*>(&screen)) return shopping(*shop);
    if (auto* dressUp = dynamic_cast<DressUp_Screen*>(&screen)) return motherDressUp(*dressUp, context);
    if (auto* care = dynamic_cast<BabyCare_Screen*>(&screen)) return babyCare(*care, context);
    return std::nullopt;
}

}  // namespace cradle::app
