// Feeding: a piece or half is picked up, dragged to the mother's mouth and eaten bite by
// bite while she chews, nods and munches; the last bite hands over to the course.
//
// The drags run on the toolkit's drag helper, made afresh for each course's pieces
// (`feedPieces`) or halves (`feedHalves`), so nothing of an earlier course can be
// picked or moved. `dragPieceIndex` and `dragState` say what is dragged and how far its
// eating has come; both are reset whenever a course starts or `pieceList` is cleared.
#include <optional>

#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;
using namespace meal_assets;

namespace {
constexpr const char* kMouthOpen = "MomCare_Cutting_animation_1.png";

enum class Food {
    Apple,
    BananaOrKiwi,
    Watermelon,
    SaladOrEgg,
    SandwichLeft,
    SandwichRight,
    PizzaHalf,
    BurgerLeft,
    BurgerRight
};
// A: two chews at 0.3 s a frame; B: one; G (a gulp): one at 0.5 s a frame.
enum class Chew { A, B, G };
// Mouth points are compress points moved by the mouth offset; bread points are the
// same offset inside the bread; plain compress points have none.
enum class Space { Mouth, Bread, Compress };
// Gulp: the piece shrinks into the mouth at once; Bite: the next bite follows;
// Swallow: the last bite.
enum class Then { Gulp, Bite, Swallow };

struct BiteRow {
    Food food;
    int dragState;
    Space space;
    Vec2 at;
    // The scale set at once with the position (none: unchanged).
    std::optional<float> scale;
    Chew chew;
    Then then;
    // A bite moves the piece here while it takes the bitten picture.
    std::optional<Vec2> moveTo = std::nullopt;
    const char* image = nullptr;
};

// clang-format off
const BiteRow kBites[] = {
    {Food::BananaOrKiwi,  2, Space::Mouth,    {194, 810},  0.85f, Chew::G, Then::Gulp},
    {Food::SaladOrEgg,    2, Space::Mouth,    {194, 823},  0.85f, Chew::G, Then::Gulp},
    {Food::Apple,         2, Space::Mouth,    {235, 832},  0.85f, Chew::A, Then::Bite, Vec2{215, 828}, "MomCare_Cutting_apple_slice_02.png"},
    {Food::Apple,         3, Space::Mouth,    {220, 832},  0.85f, Chew::A, Then::Bite, Vec2{195, 828}, "MomCare_Cutting_apple_slice_03.png"},
    {Food::Apple,         4, Space::Mouth,    {195, 832},  0.85f, Chew::A, Then::Bite, Vec2{170, 828}, "MomCare_Cutting_apple_slice_04.png"},
    {Food::Apple,         5, Space::Mouth,    {170, 832},  0.85f, Chew::B, Then::Swallow},
    {Food::Watermelon,    2, Space::Mouth,    {192, 795},  0.85f, Chew::A, Then::Bite, Vec2{192, 815}, "MomCare_Cutting_wm2.png"},
    {Food::Watermelon,    3, Space::Mouth,    {192, 815},  0.85f, Chew::A, Then::Bite, Vec2{192, 835}, "MomCare_Cutting_wm3.png"},
    {Food::Watermelon,    4, Space::Mouth,    {192, 835},  0.85f, Chew::A, Then::Bite, Vec2{192, 855}, "MomCare_Cutting_wm4.png"},
    {Food::Watermelon,    5, Space::Mouth,    {192, 855},  0.85f, Chew::B, Then::Swallow},
    {Food::SandwichLeft,  2, Space::Bread,    {165, 955},  std::nullopt, Chew::A, Then::Bite, std::nullopt, "MomCare_Cutting_Cut2_1_1.png"},
    {Food::SandwichLeft,  3, Space::Bread,    {230, 1015}, std::nullopt, Chew::B, Then::Swallow},
    {Food::SandwichRight, 2, Space::Bread,    {95, 980},   std::nullopt, Chew::A, Then::Bite, std::nullopt, "MomCare_Cutting_Cut1_1_1.png"},
    {Food::SandwichRight, 3, Space::Bread,    {115, 1060}, std::nullopt, Chew::B, Then::Swallow},
    {Food::PizzaHalf,     2, Space::Mouth,    {187, 795},  0.2f, Chew::A, Then::Bite, Vec2{192, 815}, "MomCare_Cutting_left_broken_piece_1.png"},
    {Food::PizzaHalf,     3, Space::Mouth,    {187, 815},  std::nullopt, Chew::A, Then::Bite, std::nullopt, "MomCare_Cutting_left_broken_piece_2.png"},
    {Food::PizzaHalf,     4, Space::Mouth,    {192, 855},  std::nullopt, Chew::B, Then::Swallow},
    {Food::BurgerLeft,    2, Space::Compress, {225, 768},  0.9f, Chew::A, Then::Bite, Vec2{234, 819}, "Final_burger_l1.png"},
    {Food::BurgerLeft,    3, Space::Compress, {234, 819},  std::nullopt, Chew::A, Then::Bite, std::nullopt, "Final_burger_l1.png"},
    {Food::BurgerLeft,    4, Space::Compress, {234, 819},  std::nullopt, Chew::B, Then::Swallow},
    {Food::BurgerRight,   2, Space::Compress, {197, 768},  0.9f, Chew::A, Then::Bite, Vec2{186, 814}, "Final_burger_r11.png"},
    {Food::BurgerRight,   3, Space::Compress, {186, 814},  std::nullopt, Chew::A, Then::Bite, std::nullopt, "Final_burger_r11.png"},
    {Food::BurgerRight,   4, Space::Compress, {186, 814},  std::nullopt, Chew::B, Then::Swallow},
};
// clang-format on

std::optional<Food> foodOf(int step, int pickIndex) {
    bool left = pickIndex == 1, right = pickIndex == 2;
    switch (step) {
        case kFruit:
            if (pickIndex == 1) return Food::Apple;
            if (pickIndex == 2 || pickIndex == 3) return Food::BananaOrKiwi;
            if (pickIndex == 4) return Food::Watermelon;
            return std::nullopt;
        case kSalad:
        case kEgg:
            return Food::SaladOrEgg;
        case kSandwichCut:
        case kSandwichHalves:
            if (left) return Food::SandwichLeft;
            if (right) return Food::SandwichRight;
            return std::nullopt;
        case kPizzaHalves:
            if (left || right) return Food::PizzaHalf;
            return std::nullopt;
        case kBurgerHalves:
            if (left) return Food::BurgerLeft;
            if (right) return Food::BurgerRight;
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

const BiteRow* biteFor(Food food, int dragState) {
    for (const BiteRow& row : kBites)
        if (row.food == food && row.dragState == dragState) return &row;
    return nullptr;
}

Ref<IntervalAction> chew(Chew kind) {
    switch (kind) {
        case Chew::A:
            return act::animate({kMouthOpen, kMouthShut, kMouthOpen, kMouthShut}, 0.3);
        case Chew::B:
            return act::animate({kMouthOpen, kMouthShut}, 0.3);
        case Chew::G:
            return act::animate({kMouthOpen, kMouthShut}, 0.5);
    }
    return act::delay(0);
}

// After the last bite: the course's check of what is left.
void handOver(S& screen, Food food) {
    switch (food) {
        case Food::SandwichLeft:
        case Food::SandwichRight:
            screen.Hand_Indicator_Call();
            break;
        case Food::PizzaHalf:
            screen.Comptele_Call();
            break;
        case Food::BurgerLeft:
        case Food::BurgerRight:
            screen.Comptele_Call();
            screen.TouchEnable(true);
            break;
        default:
            screen.Fruit_Check_Available();
            break;
    }
}

// A one-frame animation: how a bite switches the sprite's picture.
Ref<IntervalAction> showPicture(const char* image) {
    return act::animate({image}, 0.01);
}
}  // namespace

// --- the drags -----------------------------------------------------------------------------

void S::resetDrag() {
    dragPieceIndex = -1;
    dragState = 0;
    feedDrag.reset();
}

void S::clearPieces() {
    pieceList.clear();
    resetDrag();
}

void S::feedPieces(AwayBehaviour away) {
    resetDrag();
    feedDrag.emplace(*this);
    for (const Ref<Sprite>& piece : pieceList) {
        DragItem item{.sprite = piece, .target = mouthTarget, .away = away};
        item.onDrop = [this] { deliver(); };
        // A fruit piece let go away from the mouth goes back where it was picked up.
        if (away == AwayBehaviour::JumpBack)
            item.onAway = [this, piece] {
                dragPieceIndex = -1;
                dragState = 0;
                piece->setScale(minFactor);
            };
        feedDrag->add(std::move(item));
    }
}

void S::feedHalves(const Ref<Sprite>& left, const Ref<Sprite>& right) {
    resetDrag();
    feedDrag.emplace(*this);
    bool sandwich = mealStep == kSandwichCut || mealStep == kSandwichHalves;
    // The sandwich's halves are tested by the square above the finger, where the bread
    // is bitten; the pizza's and burger's by their own boxes.
    if (sandwich) feedDrag->setProxy(biteProbe);
    for (const Ref<Sprite>& half : {left, right}) {
        DragItem item{.sprite = half, .target = mouthTarget};
        if (sandwich) {
            // Design points times `minFactor`, like the bread and the mouth.
            item.proxyOffset = Vec2(0, 60) * minFactor;
            item.away = AwayBehaviour::JumpBack;
            item.onAway = [half] { half->setScale(0.95f); };
        } else if (mealStep == kBurgerHalves) {
            item.away = AwayBehaviour::JumpBack;
            item.onAway = [this, half] {
                CallSound(kToolSound);
                pickIndex = -1;
                half->setScale(minFactor);
                dragPieceIndex = -1;
            };
        }
        item.onDrop = [this] {
            dragPieceIndex = -1;
            deliver();
        };
        feedDrag->add(std::move(item));
    }
}

Ref<Sprite> S::draggedPiece() const {
    if (dragPieceIndex < 0 || dragPieceIndex >= static_cast<int>(pieceList.size())) return nullptr;
    return pieceList[static_cast<size_t>(dragPieceIndex)];
}

Ref<Sprite> S::pickFed() {
    if (!feedDrag) return nullptr;
    // A piece or half let go away from the mouth (salad, egg, pizza) lies where it was
    // let go, still the dragged one; a touch on it picks it up again, or it could never
    // be picked again.
    if (Ref<Sprite> lying = feedDrag->picked();
        lying && !feedDrag->isHeld() && lying->tag() == drag_tag::kPicked && touchIsOn(lying))
        lying->setTag(drag_tag::kWaiting);
    return feedDrag->pickAny();
}

void S::pickPiece() {
    Ref<Sprite> piece = pickFed();
    if (!piece) return;
    CallSound(kToolSound);
    dragState = 1;
    if (mealStep == kFruit) piece->setScale(0.85f * minFactor);
    if (mealStep == kSalad) piece->setScale(1.2f * minFactor);
    for (size_t i = 0; i < pieceList.size(); ++i)
        if (pieceList[i] == piece) dragPieceIndex = static_cast<int>(i);
    dragHomePoint = piece->position();
    touchTaken = true;
}

void S::movePiece() {
    if (!feedDrag || dragState != 1) return;
    Ref<Sprite> piece = draggedPiece();
    if (!piece) return;
    if (mealStep == kFruit) piece->setScale(0.85f);
    if (mealStep == kSalad) {
        piece->setScale(1);
        if (!skipButtonPulsing) {
            skipButtonPulsing = true;
            float m = minFactor;
            skipButton->runAction(act::repeatForever(act::sequence(
                {act::show(), act::scaleTo(0.3, 0.85f * m), act::scaleTo(0.3, m),
                 act::scaleTo(0.3, 0.85f * m), act::scaleTo(0.3, m), act::delay(3.0)})));
        }
    }
    feedDrag->move();
}

void S::pickSandwichHalf() {
    Ref<Sprite> half = pickFed();
    if (!half) return;
    halfHomePoint = half->position();
    CallSound(kToolSound);
    pickIndex = dragPieceIndex = half == sandwichLeft ? 1 : 2;
    half->setScale(0.7f);
}

void S::moveSandwichHalf() {
    if (feedDrag && (dragPieceIndex == 1 || dragPieceIndex == 2)) feedDrag->move();
}

void S::pickFinalHalf() {
    Ref<Sprite> half = pickFed();
    if (!half) return;
    CallSound(kToolSound);
    pickIndex = dragPieceIndex = half == finalLeft ? 1 : 2;
    half->setScale((mealStep == kBurgerHalves ? 0.9f : 0.3f) * minFactor);
    if (mealStep == kBurgerHalves) dragHomePoint = half->position();
}

void S::moveFinalHalf() {
    if (feedDrag && (dragPieceIndex == 1 || dragPieceIndex == 2)) feedDrag->move();
}

// A piece or half let go: what its drag says (back where it was picked, or left
// lying where it is, still the dragged one). Also when it stays: the finger is up, so
// the next touch may pick another.
void S::letGoFed() {
    if (feedDrag) feedDrag->release();
    if (mealStep == kSandwichCut || mealStep == kSandwichHalves) dragPieceIndex = -1;
}

void S::deliver() {
    stopHand();
    dragState = 2;
    Call_Eat_Animation();
}

// --- eating ----------------------------------------------------------------------------------

Ref<Sprite> S::eatenSprite() const {
    switch (mealStep) {
        case kFruit:
        case kSalad:
        case kEgg:
            return draggedPiece();
        case kSandwichCut:
        case kSandwichHalves:
            return pickIndex == 1 ? sandwichLeft : pickIndex == 2 ? sandwichRight : nullptr;
        case kPizzaHalves:
        case kBurgerHalves:
            return pickIndex == 1 ? finalLeft : pickIndex == 2 ? finalRight : nullptr;
        default:
            return nullptr;
    }
}

Vec2 S::mouthPoint(float x, float y) const {
    return GetPositionMinCompress({x + mouthOffset.x, y + mouthOffset.y});
}

Vec2 S::starPoint() const {
    Vec2 body = momBody->position();
    if (mealStep == kFruit) return {body.x, body.y + 200 * minFactor};
    // The y offset is not scaled.
    return {body.x + mouthOffset.x * minFactor, body.y + mouthOffset.y + 200 * minFactor};
}

void S::Call_Eat_Animation() {
    std::optional<Food> food = foodOf(mealStep, pickIndex);
    const BiteRow* bite = food ? biteFor(*food, dragState) : nullptr;
    Ref<Sprite> sprite = eatenSprite();
    if (!bite || !sprite) return;
    // The first bite switches touch off until the hand-over switches it on.
    if (dragState == 2) TouchEnable(false);

    auto place = [&](Vec2 point) {
        switch (bite->space) {
            case Space::Mouth:
                return mouthPoint(point.x, point.y);
            case Space::Bread:
                return point + mouthOffset;
            case Space::Compress:
                return GetPositionMinCompress(point);
        }
        return point;
    };
    if (bite->scale) sprite->setScale(*bite->scale);
    if (*food == Food::PizzaHalf && dragState == 2) {
        sprite->setFlippedY(true);
        if (sprite == finalRight) sprite->setFlippedX(true);
    }
    sprite->setPosition(place(bite->at));
    momMouth->runAction(chew(bite->chew));

    Ref<Action> swallowed = act::sequence({act::hide(), act::call([this] {
                                               CallPartical(starPoint(), "comp_star.plist");
                                               RandomSound();
                                           })});
    switch (bite->then) {
        case Then::Gulp:
            sprite->runAction(act::sequence(
                {act::delay(0.1),
                 act::together({act::scaleTo(0.5, 0), act::moveTo(0.5, mouthPoint(194, 835))}),
                 swallowed, act::call([this] { Fruit_Check_Available(); })}));
            break;
        case Then::Bite: {
            Ref<Action> bitten = showPicture(bite->image);
            if (bite->moveTo)
                bitten = act::together({act::moveTo(0.25, place(*bite->moveTo)), bitten});
            sprite->runAction(act::sequence(
                {act::delay(0.6), bitten, act::call([this] { Call_Eat_Animation(); })}));
            break;
        }
        case Then::Swallow:
            sprite->runAction(act::sequence(
                {act::delay(0.6), swallowed, act::call([this, food] { handOver(*this, *food); })}));
            break;
    }

    momFace->runAction(act::sequence({act::rotateBy(1.0, 1), act::rotateBy(1.0, -1)}));
    sprite->runAction(
        act::sequence({act::delay(0.3), act::call([this] { CallSound("eat 2.mp3"); })}));
    ++dragState;
}

}  // namespace cradle
