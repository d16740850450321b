#include "app/autoplay_policies.hpp"

#include <array>
#include <string>
#include <vector>

#include "engine/ui/image_button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "screens/baby_bath/baby_bath_screen.hpp"
#include "screens/baby_care/baby_care_layout.hpp"
#include "screens/baby_care/baby_care_screen.hpp"
#include "screens/baby_dressup/baby_dressup_screen.hpp"
#include "screens/mother_dressup/dressup_screen.hpp"
#include "screens/shopping/shopping_screen.hpp"
#include "screens/baby_sleep/baby_sleeping_screen.hpp"
#include "screens/hospital/hospital_screen.hpp"
#include "screens/meal/mom_eating_screen.hpp"
#include "shell/level_screen.hpp"
#include "shell/toolkit/points.hpp"

namespace cradle::app {
namespace {

// The centre of a node's box, in window points, for a node anywhere in the tree.
Vec2 centreOf(const Ref<Node>& node) {
    Rect box = boxIn(*node, nullptr);
    return {box.midX(), box.midY()};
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
        Rect window = boxIn(*list, nullptr);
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

// The hospital: the probe and the napkin are rubbed over the spread gel (84 moves each;
// the probe's contact point is 50 points left of the finger), the pills are dragged from
// the tray to the mouth (the hand starts beside them, nearer a tray decoration), and the
// next button, which is a plain back-button picture, leads on at the end.
std::optional<AutoplayMove> hospitalVisit(Hospital_Screen& screen) {
    using namespace hospital_step;
    // Six passes of 18 moves: more than the 84 a rub needs.
    auto rubOver = [](Vec2 centre) {
        return AutoplayMove{.kind = AutoplayMove::Kind::Rub,
                            .from = centre - Vec2(20, 0),
                            .to = centre + Vec2(20, 0),
                            .passes = 6,
                            .seconds = 0.3};
    };
    auto feed = [&](const Ref<Sprite>& pill) -> std::optional<AutoplayMove> {
        if (!pill || pill->tag() != 1 || !tappable(screen.mouthTarget)) return std::nullopt;
        AutoplayMove move;
        move.kind = AutoplayMove::Kind::Drag;
        move.from = centreOf(pill);
        move.to = centreOf(screen.mouthTarget);
        move.seconds = 0.6;
        return move;
    };
    switch (screen.steps.current()) {
        case kScan:
            if (screen.scanProbe && screen.scanProbe->tag() == 2)
                return rubOver(centreOf(screen.gelSpread) + Vec2(50 * screen.minFactor, 0));
            break;
        case kWipe:
            if (screen.napkin && screen.napkin->tag() == 2)
                return rubOver(centreOf(screen.gelSpread));
            break;
        case kFirstPill:
            return feed(screen.firstPill);
        case kSecondPill:
            return feed(screen.secondPill);
        case kNext:
            if (tappable(screen.nextButton)) return tapOn(screen.nextButton);
            break;
        default:
            break;
    }
    return std::nullopt;
}

// Shown, big enough to hit, and inside the window (panels wait off-screen).
bool onScreen(const Ref<Node>& node) {
    if (!tappable(node)) return false;
    Vec2 centre = centreOf(node);
    Size window = Director::instance().winSize();
    return centre.x >= 0 && centre.y >= 0 && centre.x <= window.width && centre.y <= window.height;
}

AutoplayMove dragTo(const Ref<Node>& node, Vec2 to) {
    AutoplayMove move;
    move.kind = AutoplayMove::Kind::Drag;
    move.from = centreOf(node);
    move.to = to;
    return move;
}

// One of the icons that are shown and at `opacity`, chosen by the run's seed.
std::optional<AutoplayMove> tapIconAt(const std::vector<Ref<Sprite>>& icons, std::uint8_t opacity,
                                      const AutoplayContext& context) {
    std::vector<Ref<Node>> choices;
    for (const auto& icon : icons)
        if (onScreen(icon) && icon->opacity() == opacity) choices.push_back(icon);
    if (choices.empty()) return std::nullopt;
    return tapOn(choices[static_cast<size_t>(context.pick(static_cast<int>(choices.size())))]);
}

// The meal: after the first piece the hand no longer shows, so each shown piece or half
// goes to the mouth; the menus offer a free choice (a fruit or two, a dish, a drink) and
// next leads on once one is done; the sandwich and burger are stacked from the ingredient
// icons, the pizza topped by choosing a topping and tapping the pizza.
std::optional<AutoplayMove> meal(MomEating_Screen& screen, const AutoplayContext& context) {
    using namespace meal_step;
    Vec2 mouth = centreOf(screen.mouthTarget);
    auto menuIcons = screen.menuIcons();
    auto vegIcons = screen.vegIcons();
    std::vector<Ref<Sprite>> menu(menuIcons.begin(), menuIcons.end());
    std::vector<Ref<Sprite>> ingredients(vegIcons.begin(), vegIcons.end());
    bool nextShown = onScreen(screen.nextButton) && screen.nextButton->opacity() == meal_icon::kAvailable;
    // After a course: next, or now and then another one from the menu.
    auto nextOrMenu = [&]() -> std::optional<AutoplayMove> {
        if (nextShown && context.pick(3) != 0) return tapOn(screen.nextButton);
        if (auto move = tapIconAt(menu, meal_icon::kAvailable, context)) return move;
        if (nextShown) return tapOn(screen.nextButton);
        return std::nullopt;
    };
    switch (screen.mealStep) {
        case kFruit:
        case kSalad:
        case kEgg:
            for (const auto& piece : screen.pieceList)
                if (onScreen(piece) && piece->tag() == drag_tag::kWaiting) return dragTo(piece, mouth);
            if (screen.mealStep == kFruit) return nextOrMenu();
            if (onScreen(screen.skipButton)) return tapOn(screen.skipButton);
            return std::nullopt;
        case kSandwichCut:
        case kSandwichHalves:
            // The bread is bitten where the square above the finger meets the mouth.
            for (const auto& half : {screen.sandwichLeft, screen.sandwichRight})
                if (onScreen(half) && half->tag() == drag_tag::kWaiting)
                    return dragTo(half, mouth - Vec2{0, 60});
            return nextOrMenu();
        case kPizzaHalves:
        case kBurgerHalves:
            for (const auto& half : {screen.finalLeft, screen.finalRight})
                if (onScreen(half) && half->tag() == drag_tag::kWaiting) return dragTo(half, mouth);
            return std::nullopt;
        case kMilkGlass:
            if (onScreen(screen.milkGlass) && screen.milkGlass->tag() != drag_tag::kDone)
                return dragTo(screen.milkGlass, mouth - Vec2{0, 50});
            return std::nullopt;
        case kDishMenu:
        case kBurgerStack:
            if (screen.dishInProgress == 1) {
                if (auto move = tapIconAt(ingredients, meal_icon::kAvailable, context)) return move;
                if (nextShown) return tapOn(screen.nextButton);
                return std::nullopt;
            }
            return nextOrMenu();
        case kPizzaToppings: {
            if (nextShown && screen.toppingList.size() >= 4) return tapOn(screen.nextButton);
            if (screen.pieceList.size() < 2 || screen.ketchupBottle->tag() != 2) return std::nullopt;
            bool selected = false;
            for (const auto& icon : ingredients)
                selected = selected || (onScreen(icon) && icon->opacity() == meal_icon::kSelected);
            if (!selected || context.pick(4) == 0)
                return tapIconAt(ingredients, meal_icon::kAvailable, context);
            return tapOn(screen.pieceList[1]);
        }
        // A course done, or the drinks menu: next, or another from the menu.
        case kEggDone:
        case kPizzaDone:
        case kBurgerDone:
        case kDrinkMenu:
        case kMilkDone:
        case kJuiceDone:
        case kCoconutDrinking: return nextOrMenu();
        // The others follow the hand (the oven, the blender, the milk bottle, the coconut).
        default: return std::nullopt;
    }
}

// The bath, step by step: the hand shows only the first toy, and its short hints over the
// shower control and at the rubs sit beside what they point at. So: each toy still in the
// bar onto its outline, the shampoo and the soap picked and rubbed over their target, the
// shower control tapped, and the next button (the back picture, mirrored) once shown. The
// other steps follow the hand.
std::optional<AutoplayMove> babyBath(BabyBath_Screen& screen) {
    using namespace bath_step;
    auto pickAndRub = [&](const Ref<Sprite>& tool) -> std::optional<AutoplayMove> {
        if (!tool) return std::nullopt;
        if (tool->tag() == bath_tag::kReady) return tapOn(tool);
        if (tool->tag() != bath_tag::kPicked) return std::nullopt;
        AutoplayMove move;
        move.kind = AutoplayMove::Kind::Rub;
        move.from = centreOf(screen.washTarget) - Vec2(10, 0);
        move.to = centreOf(screen.washTarget) + Vec2(10, 0);
        move.passes = 4;
        move.seconds = 0.3;
        return move;
    };
    switch (Tool_Index) {
        case kToys:
            for (size_t i = 0; i < screen.toys.size(); ++i) {
                const auto& toy = screen.toys[i];
                if (!tappable(toy) || toy->tag() != bath_tag::kReady) continue;
                AutoplayMove move;
                move.kind = AutoplayMove::Kind::Drag;
                move.from = centreOf(toy);
                move.to = centreOf(screen.floatingToys[i]);
                move.seconds = 0.6;
                return move;
            }
            return std::nullopt;
        case kHairWash: return pickAndRub(screen.shampooBottle);
        case kSoap: return pickAndRub(screen.soap);
        case kRinseHair:
        case kHairRinsing:
        case kRinseBody:
        case kBodyRinsing: return tapOn(screen.showerControl);
        case kBallGame:
        case kLeaving:
            if (tappable(screen.nextButton)) return tapOn(screen.nextButton);
            return std::nullopt;
        default: return std::nullopt;
    }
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
    if (auto* hospital = dynamic_cast<Hospital_Screen*>(&screen)) return hospitalVisit(*hospital);
    if (auto* mealScreen = dynamic_cast<MomEating_Screen*>(&screen)) return meal(*mealScreen, context);
    if (auto* care = dynamic_cast<BabyCare_Screen*>(&screen)) return babyCare(*care, context);
    if (auto* bath = dynamic_cast<BabyBath_Screen*>(&screen)) return babyBath(*bath);
    return std::nullopt;
}

}  // namespace cradle::app
