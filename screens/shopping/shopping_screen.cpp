// The shopping screen's visit: the step table, the wish bubble, the drag into the trolley
// and the ending.
#include "screens/shopping/shopping_screen.hpp"

#include <algorithm>

#include "screens/shopping/shopping_layout.hpp"
#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"

namespace cradle {

using S = Shopping_Screen;
using namespace shopping;
using namespace visit_step;

namespace {
constexpr const char* kButtonSound = "PlayButton.mp3";
constexpr const char* kCheer = "allstar.mp3";
}  // namespace

std::span<const Step<S>> S::visitTable() {
    // The three pages come in a random order; a step is the first, second or third page
    // shown, whichever page that is (`currentPage`).
    // clang-format off
    static const Step<S> kVisit[] = {
        {.id = kChoosing,   .name = "choose the eleven wishes",                                                                                .next = kFirstPage},
        {.id = kFirstPage,  .name = "first shelf page",  .down = &S::pickProduct, .move = &S::dragProduct, .up = &S::letGoProduct, .next = kSecondPage},
        {.id = kSecondPage, .name = "second shelf page", .down = &S::pickProduct, .move = &S::dragProduct, .up = &S::letGoProduct, .next = kThirdPage},
        {.id = kThirdPage,  .name = "third shelf page",  .down = &S::pickProduct, .move = &S::dragProduct, .up = &S::letGoProduct, .next = kEnding},
        // The last page stays on the shelves while the ribbons fall: its products can
        // still be picked up, to no effect.
        {.id = kEnding,     .name = "ribbons, then the dress-up", .down = &S::pickProduct, .move = &S::dragProduct, .up = &S::letGoProduct},
    };
    // clang-format on
    return kVisit;
}

S::Shopping_Screen() : ScreenBase(traitsOf<Shopping_Screen>()), steps(*this, visitStep, visitTable()) {}

ScreenTraits S::classTraits() {
    ScreenTraits traits;
    traits.ribbonBurstLastsLonger = true;
    traits.handPerAxis = true;
    traits.handScaledByMinFactor = false;
    return traits;
}

void S::startFirstTask() {
    // The page memory is kept across visits only to tell the pages of one visit apart: a
    // visit that began with pages already recorded would show none of them (touch off
    // for good) or could never collect its eleven wishes.
    arr_Screen.clear();
    steps.enter(kChoosing);
    Call_CharacterHandAnimation();
    Call_Random_Toy();
}

void S::Call_CharacterHandAnimation() {
    momHand->runAction(act::sequence({act::rotateBy(1.0, 4.5f), act::rotateBy(1.0, -4.5f)}));
}

// --- the wish bubble --------------------------------------------------------------------------

std::pair<int, int> S::slotsOfPage(int number) {
    switch (number) {
        case 1: return {kToy, kGirlsClothes};
        case 2: return {kGirlsClothes, kCap};
        default: return {kCap, kKinds};
    }
}

bool S::pageIsDone() const {
    auto [first, end] = slotsOfPage(currentPage);
    for (int slot = first; slot < end; ++slot)
        if (!trolleyItems[slot]->isVisible()) return false;
    return true;
}

void S::Call_Assume_Bubble_Call() {
    if (pageIsDone()) {
        Call_Random_Screen();
        return;
    }
    thinkingBubble->removeAllChildren();
    thinkingBubble->setScale(0);
    thinkingBubble->runAction(act::sequence({act::delay(0.3), act::show(),
                                             act::scaleTo(1.0, minFactor),
                                             act::call([this] { TouchEnable(true); }),
                                             act::call([this] { HandIndecator_Call(); })}));
    thinkingBubble->runAction(
        act::sequence({act::delay(0.65), act::call([this] { CallSound("pop_up_open.mp3"); })}));
    if (askedItems.size() >= kKinds) {
        startEnding();
        return;
    }
    auto [first, end] = slotsOfPage(currentPage);
    int slot = first + random::crand() % (end - first);
    if (std::find(askedItems.begin(), askedItems.end(), slot) != askedItems.end()) {
        // Asked already: the whole bubble again, pop-in included.
        Call_Assume_Bubble_Call();
        return;
    }
    wantedIndex = slot;
    askedItems.push_back(slot);

    const Ref<Sprite>& wished = trolleyItems[wantedIndex];
    auto picture = Sprite::create(wished->imageName());
    picture->setPosition(kWishInBubble);
    picture->setScale(0.9f);
    picture->runAction(
        act::repeatForever(act::sequence({act::scaleTo(0.35, 0.8f), act::scaleTo(0.35, 0.9f)})));
    thinkingBubble->addChild(picture);
    wantedName = wished->name();
}

void S::HandIndecator_Call() {
    if (handHintState != 1) return;
    // The hand lives in the cupboard, so its path is in cupboard points.
    if (hand) hand->removeFromParent();
    hand = Sprite::create("Indication_Hand.png");
    hand->setScale(0.7f);
    hand->setPosition(GetPositionMin({1500, 200}));
    cupboard->addChild(hand, 5001);
    hand->setVisible(false);
    handHintState = 2;
    Vec2 from = handFrom + kHandFromOffset;
    hand->setPosition(from);
    hand->runAction(act::repeatForever(
        act::sequence({act::show(), act::moveTo(0.7, handTo), act::moveTo(0.7, from)})));
}

// --- touch -------------------------------------------------------------------------------------

Vec2 S::cupboardPoint() const { return touchIn(cupboard); }

void S::onTouchDown() {
    if (touchIsOn(backButton)) {
        leaveForLevelMenu();
        return;
    }
    steps.touchDown();
}

void S::onTouchMove() { steps.touchMove(); }

void S::onTouchUp() { steps.touchUp(); }

void S::leaveForLevelMenu() {
    Audio::instance().stopAllEffects();
    leaveTo(&SceneManager::OnLevelScreen, kButtonSound);
}

void S::pickProduct() {
    // One product at a time: a second finger, or a finger after a lost lift, would hide
    // another product while the first one is still in the air.
    if (dragIndex != -1) return;
    Vec2 point = cupboardPoint();
    for (int slot = 0; slot < kMaxShelfProducts; ++slot) {
        const Ref<Sprite>& product = shelfItems[slot];
        if (!product || product->tag() == kTakenTag) continue;
        if (!product->boundingBox().containsPoint(point)) continue;
        savedShelfTag = product->tag();
        product->setTag(kTakenTag);
        product->setVisible(false);

        auto ghost = Sprite::create(product->imageName());
        ghost->setPosition(point);
        ghost->setName(product->name());
        cupboard->addChild(ghost, 100);
        ghost->setVisible(false);
        dragGhost = {ghost};

        dragSprite = Sprite::create(product->imageName());
        dragSprite->setPosition(touchPoint);
        dragSprite->setScale(minFactor);
        addChild(dragSprite, 1000);

        dragStartPoint = touchPoint;
        dragIndex = slot;
        dragFinger = touchId;
        return;
    }
}

void S::dragProduct() {
    if (dragIndex == -1 || dragGhost.empty() || touchId != dragFinger) return;
    const Ref<Sprite>& ghost = dragGhost.front();
    ghost->setPosition(cupboardPoint());
    dragSprite->setPosition(touchPoint);
    // A decoy (another toy, another handkerchief) may cross the trolley without effect.
    if (ghost->boundingBox().intersectsRect(dropTarget->boundingBox()) && ghost->name() == wantedName)
        productBought();
}

void S::letGoProduct() {
    // The ghost follows the finger, so wherever the finger lifts the product flies back;
    // a lift that lands outside the ghost's box must not leave the product hidden.
    if (dragIndex == -1 || dragGhost.empty() || touchId != dragFinger) return;
    const Ref<Sprite>& ghost = dragGhost.front();
    ghost->setVisible(false);
    ghost->removeFromParent();
    TouchEnable(false);
    // Touch comes back at the moment the copy goes, before it is removed: once removed,
    // nothing after it in its sequence would run.
    dragSprite->runAction(act::sequence({act::jumpTo(0.45, dragStartPoint, 100, 1),
                                         act::call([this] { CallSound("next.mp3"); }), act::hide(),
                                         act::call([this] { TouchEnable(true); }),
                                         act::removeSelf()}));
    const Ref<Sprite>& product = shelfItems[dragIndex];
    product->setTag(savedShelfTag);
    product->runAction(act::sequence({act::delay(0.45), act::show()}));
    dragIndex = -1;
    dragGhost.clear();
}

// --- into the trolley ----------------------------------------------------------------------------

void S::productBought() {
    dragSprite->setVisible(false);
    dragSprite->removeFromParent();
    if (handHintState == 2) {
        handHintState = 3;
        hand->stopAllActions();
        hand->setVisible(false);
    }
    thinkingBubble->runAction(act::sequence({act::delay(0.4), act::hide()}));
    TouchEnable(false);
    dragGhost.front()->setVisible(false);
    dragGhost.front()->removeFromParent();
    CallPartical(trolley->position() + Vec2(0, 50 * minFactor), "star2.plist");
    CallSound(kCheer);

    const Ref<Sprite>& bought = trolleyItems[wantedIndex];
    // Above the products bought before it, under the trolley's front.
    bought->setLocalZOrder(trolleyZCounter);
    bought->setVisible(true);
    bought->runAction(act::sequence(
        {act::call([this] { Call_CharacterHandAnimation(); }),
         act::together({act::jumpTo(0.65, bought->position(), 130, 1), act::rotateBy(0.55, 360)}),
         act::call([this] { Call_Assume_Bubble_Call(); }), act::delay(0.1),
         act::call([this] { RandomSound(); }), act::call([this] { TouchEnable(true); })}));

    Vec2 squash = wantedIndex % 2 == 0 ? Vec2(0.97f * minFactor, minFactor)
                                       : Vec2(minFactor, 0.97f * minFactor);
    for (Sprite* part : {trolley.get(), trolleyFront.get()}) {
        part->runAction(act::sequence({act::delay(0.35), act::scaleTo(0.35, squash.x, squash.y),
                                       act::scaleTo(0.35, minFactor)}));
    }
    dragIndex = -1;
    dragGhost.clear();
    ++trolleyZCounter;
}

// --- the end of the visit ------------------------------------------------------------------------

void S::startEnding() {
    steps.enter(kEnding);
    runAction(act::sequence({act::call([this] {
                                 CallPartical(GetPositionMin(kRibbonsAt), "ribbon_fall.plist");
                             }),
                             act::call([this] { CallSound(kCheer); }), act::delay(2.0),
                             act::call([this] { CallNext_Screen(); })}));
}

void S::CallNext_Screen() { leaveTo(&SceneManager::OnDressUp_Screen, ""); }

}  // namespace cradle
