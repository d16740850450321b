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
                return rubOver(centreOf(screen.gelSpread) + Vec2(50 * screen.xFactor, 0));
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
    if (auto* care = dynamic_cast<BabyCare_Screen*>(&screen)) return babyCare(*care, context);
    if (auto* bath = dynamic_cast<BabyBath_Screen*>(&screen)) return babyBath(*bath);
    return std::nullopt;
}

}  // namespace cradle::app
