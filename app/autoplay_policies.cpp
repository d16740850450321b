#include "app/autoplay_policies.hpp"

#include <array>
#include <string>
#include <vector>

#include "screens/baby_dressup/baby_dressup_screen.hpp"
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

}  // namespace

std::optional<AutoplayMove> autoplayPolicy(ScreenBase& screen, const AutoplayContext& context) {
    if (auto* menu = dynamic_cast<LevelScreen*>(&screen)) return levelMenu(*menu, context);
    if (auto* dressUp = dynamic_cast<Baby_DressUp_Screen*>(&screen))
        return babyDressUp(*dressUp, context);
    if (auto* sleep = dynamic_cast<Baby_Sleeping_Screen*>(&screen)) return bedtime(*sleep);
    return std::nullopt;
}

}  // namespace cradle::app
