// The mother's dress-up: the touch routing, the lists' first-show scroll and the choices.
#include "screens/mother_dressup/dressup_screen.hpp"

#include "engine/ui/image_button.hpp"
#include "engine/ui/scroll_view.hpp"
#include "screens/mother_dressup/dressup_layout.hpp"
#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"
#include "shell/settings_keys.hpp"

namespace cradle {

using S = DressUp_Screen;
using namespace mother_dressup;

namespace {
constexpr const char* kButtonSound = "PlayButton.mp3";
// The delayed callback that gives touch back after a list's first scroll is scheduled under this
// name.
constexpr const char* kFirstShowTouchKey = "first show scroll";
}  // namespace

S::DressUp_Screen() : ScreenBase(traitsOf<DressUp_Screen>()) {}

// List numbers start at 1, and any number other than the purse or sandal one gives the dress list.
// The result is a reference to the member itself, not a copy of it.
Ref<ScrollView>& S::listOf(int list) {
    switch (list) {
        case kPurseList: return purseList;
        case kSandalList: return sandalList;
        default: return dressList;
    }
}

// --- touch -------------------------------------------------------------------------------------

void S::onTouchDown() {
    if (touchIsOn(backButton)) {
        leaveForLevelMenu();
        return;
    }
    // List numbers run from 1 to 3 and the icons from 0 to 2, so the sandal list, 3, is tested
    // against categoryIcons[2]. The first icon hit ends the search, so one touch opens one list at
    // most.
    for (int list = kDressList; list <= kSandalList; ++list) {
        if (touchIsOn(categoryIcons[list - 1])) {
            openList(list);
            return;
        }
    }
    if (touchIsOn(nextButton)) {
        Audio::instance().stopAllEffects();
        leaveTo(&SceneManager::OnHospital_Screen, kButtonSound);
    }
}

void S::leaveForLevelMenu() {
    // Back at the level menu the story starts over: the shop forgets what it asked for,
    // and each list scrolls by itself again on its next first showing.
    clearShoppingMemories();
    Settings& settings = Settings::instance();
    // LoadSub_Icon skips its scroll only when it reads 1 here, so 0 makes a list count as not yet
    // shown.
    for (int list = kDressList; list <= kSandalList; ++list) settings.setInt(listKind(list).loadKey, 0);
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, kButtonSound);
}

// Shows one list and hides the other two. activeList has to be set before LoadSub_Icon, which
// takes both its settings key and its list from it.
void S::openList(int list) {
    for (int other = kDressList; other <= kSandalList; ++other) listOf(other)->setVisible(other == list);
    activeList = list;
    // The old effects stop first; after CallSound, this would cut off the button sound as well.
    Audio::instance().stopAllEffects();
    CallSound(kButtonSound);
    LoadSub_Icon();
}

// --- the lists -----------------------------------------------------------------------------------

void S::LoadSub_Icon() {
    Settings& settings = Settings::instance();
    const char* key = listKind(activeList).loadKey;
    if (settings.getInt(key) == 1) return;
    // Marked as shown before the scroll starts, not when it ends, so opening the list again cannot
    // start a second one.
    settings.setInt(key, 1);
    TouchEnable(false);
    const Ref<ScrollView>& list = listOf(activeList);
    // The jump puts the far end in view, so the scroll passes the whole list and stops at its
    // first entries, ready for choosing.
    list->jumpToBottom();
    list->scrollToTop(kFirstShowScrollSeconds, true);
    scheduleOnce(kFirstShowTouchKey, kFirstShowTouchOffSeconds, [this] { TouchEnable(true); });
}

// Last step of the hand's turn in choose, which disables the purse list while the hand moves.
void S::scrollableView_Purse_TouchEnable() { purseList->setEnabled(true); }

void S::onScrollViewAction_Dress(ImageButton& button, TouchEventKind kind) {
    if (kind == TouchEventKind::Ended) choose(kDressList, button.tag());
}

void S::onScrollViewAction_Purse(ImageButton& button, TouchEventKind kind) {
    if (kind == TouchEventKind::Ended) choose(kPurseList, button.tag());
}

void S::onScrollViewAction_Sandel(ImageButton& button, TouchEventKind kind) {
    if (kind == TouchEventKind::Ended) choose(kSandalList, button.tag());
}

// Each case sets its flag before calling RandomSound, so the tap that completes the three kinds
// also brings up the next button. The flags only say that a kind was chosen; choosing it again
// just changes the picture.
void S::choose(int list, int number) {
    Vec2 mother = momBody->position();
    // Offsets are design points scaled to the screen: with minFactor 0.5, (-30, 85) lands 15 left
    // of and 42.5 above the mother's position.
    auto beside = [&](float x, float y) { return mother + Vec2(x, y) * minFactor; };
    switch (list) {
        case kDressList:
            dressChosen = 1;
            RandomSound();
            CallPartical(beside(-30, 85), "Complete_TaskPlist.plist");
            CallPartical(beside(-30, -200), "Complete_TaskPlist.plist");
            break;
        case kPurseList:
            purseChosen = 1;
            // No other purse while the hand turns with this one.
            purseList->setEnabled(false);
            // The two turns are equal and opposite, so the hand ends at the angle it started from.
            // The purse list comes back only after both; stopping the hand's actions early would
            // skip that call.
            leftHand->runAction(act::sequence({act::rotateBy(kPurseTurnSeconds, kPurseTurnDegrees),
                                               act::rotateBy(kPurseTurnSeconds, -kPurseTurnDegrees),
                                               act::call([this] { scrollableView_Purse_TouchEnable(); })}));
            RandomSound();
            CallPartical(beside(-210, 30), "Completed_Plist_1.plist");
            break;
        default:
            sandalChosen = 1;
            RandomSound();
            CallPartical(beside(-50, -430), "Completed_Plist_1.plist");
            break;
    }
    // Shared by the three cases: wearer is a pointer to the member sprite that wears this kind,
    // and the tapped button's number selects the image.
    const ListKind& kind = listKind(list);
    (this->*kind.wearer)->setTexture(numbered(kind.wornImage, number));
}

void S::RandomSound() {
    if (dressChosen == 1 && purseChosen == 1 && sandalChosen == 1) {
        nextButton->setVisible(true);
        // One pulse only, however many choices follow.
        nextButton->stopAllActions();
        // One pulse takes 0.7 s and ends at minFactor, the scale from which the next one shrinks.
        nextButton->runAction(act::repeatForever(
            act::sequence({act::scaleTo(0.35, 0.85f * minFactor), act::scaleTo(0.35, minFactor)})));
    }
    ScreenBase::RandomSound();
}

}  // namespace cradle
