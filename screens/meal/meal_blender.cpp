// Blender juice (orange or strawberry): the player taps, each time shown by the hand,
// the plate of fruit (the pieces jump into the jar), the water jug (water is poured in),
// the lid (it closes the jar) and the switch (the blender runs for about five seconds);
// then the jar (the juice is poured into a glass) and the straw (the glass goes to the
// mother's mouth and she drinks).
//
// The blender's tag records the sub-steps: 1 waiting for the plate, 2 the plate emptied,
// 3 waiting for the jug, 4 for the lid, 5 for the switch (and blending), 6 for the jar,
// 7 pouring and then waiting for the straw, 8 drinking.
#include "screens/meal/meal_dishes_layout.hpp"
#include "screens/meal/meal_layout.hpp"
#include "screens/meal/mom_eating_screen.hpp"
#include "shell/toolkit/layout.hpp"

namespace cradle {

using S = MomEating_Screen;
using namespace meal_step;
using namespace meal_layout;
using namespace meal_dishes;
using namespace meal_assets;

namespace {
constexpr const char* kPouring = "add_water.mp3";
// The value of juiceKind that selects orange; strawberry is 1.
constexpr int kOrange = 2;

namespace blender_tag {
// Two kinds of method move this tag on. Taps set kPlateEmptied, kPoured and kDrinking, while the
// hints set kJug, kLid, kSwitch and kJar. A part therefore accepts a tap only after the hint for
// it has run.
constexpr int kPlate = 1;
constexpr int kPlateEmptied = 2;
constexpr int kJug = 3;
constexpr int kLid = 4;
constexpr int kSwitch = 5;
constexpr int kJar = 6;
constexpr int kPoured = 7;
constexpr int kDrinking = 8;
}  // namespace blender_tag

// What differs between the two juices.
struct JuiceKind {
    const char* juice;
    // The third name is also the picture the stream is built with, so the loop starts with the
    // other two and comes back to it.
    const char* streamFrames[3];
    // The five-element arrays run in parallel: index i gives the picture, place and turn of one
    // piece. The jar and the plate may use different pictures for the same index.
    const char* jarPieces[5];
    // These points are in the blender's space, while platePieceAt is in the plate's space, because
    // the pieces are children of those sprites.
    Vec2 jarPieceAt[5];
    const char* platePieces[5];
    Vec2 platePieceAt[5];
    float platePieceScale;
    // In degrees, applied once when the set is built.
    float platePieceTurn[5];
    // The orange's fourth piece is mirrored in the jar and on the plate, and hidden on
    // the plate (it still jumps into the jar).
    bool fourthMirroredAndHidden;
    const char* glassJuice;
};

// clang-format off
const JuiceKind kOrangeJuice{
    .juice = "Orange_Juice.png",
    .streamFrames = {"MomCare_Cutting_juice_flow_2.png", "MomCare_Cutting_juice_flow_3.png", "MomCare_Cutting_juice_flow_1.png"},
    .jarPieces = {"MomCare_Cutting_orange_piece1.png", "MomCare_Cutting_orange_piece2.png", "MomCare_Cutting_orange_piece1.png", "MomCare_Cutting_orange_piece2.png", "MomCare_Cutting_orange_piece1.png"},
    .jarPieceAt = {{130, 305}, {95, 305}, {120, 265}, {160, 315}, {95, 345}},
    .platePieces = {"MomCare_Cutting_orange_piece1.png", "MomCare_Cutting_orange_piece2.png", "MomCare_Cutting_orange_piece1.png", "MomCare_Cutting_orange_piece2.png", "MomCare_Cutting_orange_piece1.png"},
    .platePieceAt = {{177, 82}, {152, 77}, {132, 82}, {112, 77}, {77, 64}},
    .platePieceScale = 1,
    .platePieceTurn = {0, 0, 0, 0, 0},
    .fourthMirroredAndHidden = true,
    .glassJuice = "MomCare_Cutting_juice_2_2.png",
};
const JuiceKind kStrawberryJuice{
    .juice = "Strawberry_Juice.png",
    .streamFrames = {"MomCare_Cutting_juice_flow_02.png", "MomCare_Cutting_juice_flow_03.png", "MomCare_Cutting_juice_flow_01.png"},
    .jarPieces = {"new_strawberry1.png", "new_strawberry2.png", "new_strawberry3.png", "new_strawberry4.png", "new_strawberry2.png"},
    .jarPieceAt = {{80, 285}, {105, 295}, {120, 295}, {135, 275}, {165, 286}},
    .platePieces = {"new_strawberry1.png", "new_strawberry2.png", "new_strawberry3.png", "new_strawberry4.png", "new_strawberry5.png"},
    .platePieceAt = {{87, 55}, {147, 60}, {77, 105}, {172, 110}, {197, 60}},
    .platePieceScale = 0.95f,
    .platePieceTurn = {90, 90, -100, -70, -90},
    .fourthMirroredAndHidden = false,
    .glassJuice = "MomCare_Cutting_juice_1_1.png",
};
// clang-format on

// When each plate piece leaves, and when each jar piece starts to grow (seconds after
// the tap). Only the first piece makes the sound of landing.
constexpr double kPieceJumpsAt[5] = {1.0, 1.05, 0.9, 1.1, 0.9};
// Each jar piece begins to grow shortly before its plate piece lands, so one seems to turn into
// the other. The first leaves at 1.0 and lands at 2.0, while its partner grows from 1.8 to 2.05.
constexpr double kPieceGrowsAt[5] = {1.8, 1.95, 1.8, 2.0, 1.8};

// A part of the blender set that is emptied: it goes over a point, tips, pours, tips back
// and leaves to the right.
Ref<Action> tipAndGo(Vec2 over, float degrees, Vec2 away) {
    // The vessel arrives at 0.5 seconds, is fully tipped from 0.85 to 2.35, is upright again at
    // 2.7 and is hidden at 3.2. The points are in the space of the sprite's parent. The times in
    // pour and in the fill actions depend on these, so change them together.
    return act::sequence({act::moveTo(0.5, over), act::rotateBy(0.35, degrees), act::delay(1.5),
                          act::rotateBy(0.35, -degrees), act::moveTo(0.5, away), act::hide()});
}
// A stream shown while its vessel is tipped, with the pouring sound.
void pour(S& screen, const Ref<Sprite>& stream) {
    // The callback keeps a reference to the screen, so the screen has to outlive the stream's
    // action.
    stream->runAction(
        act::sequence({act::delay(0.9), act::call([&screen] { screen.CallSound(kPouring); })}));
    // The stream is visible from 0.85 to 2.3 seconds, inside the time tipAndGo holds the vessel
    // tipped; a longer stream would go on flowing while the vessel turns back.
    stream->runAction(
        act::sequence({act::delay(0.85), act::show(), act::delay(1.45), act::hide()}));
}
}  // namespace

// --- the blender set --------------------------------------------------------------------------

void S::OrangeJuice_Call() {
    // Despite the name, this starts either juice: buildBlenderSet chooses by juiceKind, which must
    // be set before this call.
    sidePanel->runAction(act::moveTo(0.75, GetPositionMin(kPanelOut)));
    enterStep(kJuiceBlender);
    buildBlenderSet();
    // Touch stays off for the 0.65 seconds of the slide, so no part can be tapped while the set is
    // moving.
    TouchEnable(false);
    blender->runAction(
        act::sequence({act::moveTo(0.65, GetPositionMinCompress(kBlenderIn)), act::call([this] {
                           TouchEnable(true);
                           Hand_Indicator_Call();
                       })}));
}

void S::buildBlenderSet() {
    // A second juice brings a fresh set; the first one's has left the window.
    if (blender) blender->removeFromParent();
    // The glass is a child of the screen and not of the blender, so it has to be removed
    // separately.
    if (juiceGlass) juiceGlass->removeFromParent();
    // The straw, juice and front are children of the glass and leave with it. Clearing the fields
    // also lets tapStraw reject taps until a new glass is built.
    juiceGlass = glassStraw = glassJuice = glassFront = nullptr;
    blenderParts.clear();
    const JuiceKind& kind = juiceKind == kOrange ? kOrangeJuice : kStrawberryJuice;

    blender = Sprite::create("blender.png");
    blender->setScale(minFactor);
    blender->setPosition(GetPositionMinCompress(kBlenderStart));
    // This is blender_tag::kPlate, so each new set starts at the first sub-step.
    blender->setTag(1);
    addChild(blender);

    using enum Mapping;
    using enum Placement::ScaleBy;
    // The parts inherit the blender's minFactor scale as its children. Absolute keeps that factor
    // from being applied a second time.
    const LayoutGroup<S> inBlender{.parent = &S::blender, .mapping = Local, .scaleBy = Absolute};
    // clang-format off
    const LayoutRow<S> jar[] = {
        {.field = &S::blenderJar,   .image = "blender_Jug.png",  .position = {118, 230}, .tag = 1},
        {.field = &S::pourStream,   .image = kind.streamFrames[2], .position = {282, 413}, .parent = &S::blenderJar, .visible = false, .tag = 1},
        {.field = &S::blenderJuice, .image = kind.juice,         .position = {118, 230}, .visible = false, .tag = 1},
        {.field = &S::blendAnim,    .image = "Ani_1.png",        .position = {118, 230}, .visible = false, .tag = 1},
        {.field = &S::fruitPlate,   .image = "MomCare_Cutting_dish_1.png", .position = {350, 220}, .tag = 1},
    };
    // clang-format on
    for (const Ref<Sprite>& part : layOut<S>(*this, inBlender, jar)) blenderParts.push_back(part);
    // The frames run from the start while the stream is hidden; pour then only has to switch its
    // visibility.
    pourStream->runAction(act::repeatForever(
        act::animate({kind.streamFrames[0], kind.streamFrames[1], kind.streamFrames[2]}, 0.25)));

    // The pieces are added between the two layout lists so that the water and the jar's front are
    // drawn over them. They start at scale 0 and are seen only when tapPlate makes them grow.
    for (size_t i = 0; i < 5; ++i) {
        Ref<Sprite> piece = Sprite::create(kind.jarPieces[i]);
        piece->setPosition(kind.jarPieceAt[i]);
        piece->setScale(0);
        piece->setTag(1);
        piece->setFlippedX(i == 3 && kind.fourthMirroredAndHidden);
        blender->addChild(piece);
        jarPieces[i] = piece;
        blenderParts.push_back(piece);
    }
    // These are children of the plate, so they travel and tip with it until they jump.
    for (size_t i = 0; i < 5; ++i) {
        Ref<Sprite> piece = Sprite::create(kind.platePieces[i]);
        piece->setPosition(kind.platePieceAt[i]);
        piece->setScale(kind.platePieceScale);
        piece->setRotation(kind.platePieceTurn[i]);
        bool fourth = i == 3 && kind.fourthMirroredAndHidden;
        piece->setFlippedX(fourth);
        // The jump in tapPlate never shows the piece, so one hidden here stays unseen while its
        // partner in the jar still grows.
        piece->setVisible(!fourth);
        fruitPlate->addChild(piece);
        platePieces[i] = piece;
        blenderParts.push_back(piece);
    }

    // clang-format off
    const LayoutRow<S> rest[] = {
        {.field = &S::blenderWater,    .image = "blender_water.png",   .position = {118, 230}, .scale = {0.75f, 0}, .visible = false, .opacity = 120, .tag = 1},
        {.field = &S::blenderJarFront, .image = "blender_Jug1.png",    .position = {118, 230}, .tag = 1},
        {.field = &S::blenderLid,      .image = "blender_Jug2.png",    .position = kLidOpen,   .tag = 1},
        {.field = &S::blenderSwitch,   .image = "blender_Off.png",     .position = {125, 60},  .scale = {0.24f, 0.24f}, .tag = 1},
        {.field = &S::waterJug,        .image = "Burrito_Water2.png",  .position = {520, 80},  .tag = 1},
        {.field = &S::waterStream,     .image = "water1.png",          .position = {-90, 185}, .parent = &S::waterJug, .visible = false, .tag = 1},
        {.field = &S::waterInJug,      .image = "Burrito_Water3.png",  .position = {61, 10},   .parent = &S::waterJug, .anchor = {0.5f, 0}},
        {.field = &S::waterJugFront,   .image = "Burrito_Water4.png",  .position = {61, 96},   .parent = &S::waterJug},
    };
    // clang-format on
    for (const Ref<Sprite>& part : layOut<S>(*this, inBlender, rest)) blenderParts.push_back(part);
    waterStream->runAction(
        act::repeatForever(act::animate({"water2.png", "water3.png", "water1.png"}, 0.25)));
}

// Each call after the plate's hint also moves the tag on, so it must come once for each finished
// sub-step. After the plate, tag 2 becomes 3 and the hand shows the jug. Another call before the
// jug is tapped would make it 4, and touchBlender would then ignore the jug.
void S::hintBlender() {
    using P = ScreenPoint;
    switch (blender->tag()) {
        case blender_tag::kPlate:
            showHint({P::compress(540, 405), P::compress(575, 405), 0.35});
            break;
        case blender_tag::kPlateEmptied:
            blender->setTag(blender_tag::kJug);
            showHint({P::compress(460, 275), P::compress(495, 275), 0.35, true});
            break;
        case blender_tag::kJug:
            blender->setTag(blender_tag::kLid);
            showHint({P::compress(500, 180), P::compress(535, 180), 0.35});
            break;
        case blender_tag::kLid:
            blender->setTag(blender_tag::kSwitch);
            showHint({P::compress(220, 225), P::compress(255, 225), 0.35});
            break;
        default:
            break;
    }
}

// --- plate, water, lid, switch ----------------------------------------------------------------

void S::touchBlender() {
    touchInBlender = touchIn(blender);
    // Tag 1 marks a part as unused. A tap that counts sets it to 2, so the part works once, and
    // turns touch off, so the method called next has to turn it on again. A tap that misses
    // changes nothing.
    auto takes = [this](const Ref<Sprite>& part) {
        if (!touchIsOn(part) || part->tag() != 1) return false;
        TouchEnable(false);
        stopHand();
        part->setTag(2);
        CallSound(kToolSound);
        return true;
    };
    // The sub-step is checked before the part, so tapping the lid while the jug is awaited does
    // nothing. While the plate is emptying, the tag matches no case.
    switch (blender->tag()) {
        case blender_tag::kPlate:
            if (takes(fruitPlate)) tapPlate();
            break;
        case blender_tag::kJug:
            if (takes(waterJug)) tapWaterJug();
            break;
        case blender_tag::kLid:
            if (takes(blenderLid)) tapLid();
            break;
        case blender_tag::kSwitch:
            if (takes(blenderSwitch)) tapSwitch();
            break;
        default:
            break;
    }
}

void S::tapPlate() {
    blender->setTag(blender_tag::kPlateEmptied);
    fruitPlate->runAction(tipAndGo({315, 545}, -30, {1250, 545}));
    for (size_t i = 0; i < 5; ++i) {
        // All pieces jump to one point in the plate's space, so the target moves and tips along
        // with the plate.
        std::vector<Ref<Action>> jump{act::delay(kPieceJumpsAt[i]),
                                      act::jumpTo(1.0, {-160, -50}, 155, 1)};
        if (i == 0) jump.push_back(act::call([this] { CallSound("Hammering_Soung.mp3"); }));
        jump.push_back(act::hide());
        platePieces[i]->runAction(act::sequence(std::move(jump)));

        std::vector<Ref<Action>> grow{act::delay(kPieceGrowsAt[i]), act::show(),
                                      act::scaleTo(0.25, 0.75f)};
        // Only the last piece carries the callback, so the hint and the return of touch happen
        // once, at 2.05 seconds. The plate is still on its way out then.
        if (i == 4)
            grow.push_back(act::call([this] {
                RandomSound();
                Hand_Indicator_Call();
                TouchEnable(true);
            }));
        jarPieces[i]->runAction(act::sequence(std::move(grow)));
    }
}

void S::tapWaterJug() {
    waterJug->runAction(tipAndGo({240, 515}, -90, {1250, 545}));
    pour(*this, waterStream);
    // The jug's water sinks from 0.9 to 2.15 seconds, the same time in which blenderWater rises,
    // so the two levels seem to trade places.
    waterInJug->runAction(act::sequence(
        {act::delay(0.9), act::show(),
         act::together({act::scaleTo(1.25, 0.7f, 0.15f), act::moveTo(1.25, {61, 20})}),
         act::hide()}));
    // The water is built with width 0.75 and height 0, so going to scale 1 widens it a little as
    // it rises.
    blenderWater->runAction(
        act::sequence({act::delay(0.9), act::show(), act::scaleTo(1.25, 1), act::call([this] {
                           RandomSound();
                           Hand_Indicator_Call();
                           TouchEnable(true);
                       })}));
}

void S::tapLid() {
    blenderLid->runAction(act::sequence({act::moveTo(0.5, kLidClosed), act::call([this] {
                                             RandomSound();
                                             Hand_Indicator_Call();
                                             TouchEnable(true);
                                         })}));
}

void S::tapSwitch() {
    // The blender keeps the tag kSwitch while it runs, and hintJar relies on that to move on to
    // the jar. The switch's own tag is already 2, so it cannot be turned again.
    blenderSwitch->runAction(act::sequence({act::rotateBy(0.2, 180), act::call([this] {
                                                Comptele_Call();
                                                // Touch stays on while it blends: taps then reach
                                                // no step.
                                                TouchEnable(true);
                                            })}));
}

// --- blending ---------------------------------------------------------------------------------

void S::startBlending() {
    TouchEnable(false);
    enterStep(kJuiceBlending);
    // The pieces and the water vanish within one second while the juice appears in 0.7, so the jar
    // never looks empty.
    for (const Ref<Sprite>& melting : jarPieces)
        melting->runAction(act::sequence({act::fadeOut(1.0), act::hide()}));
    blenderWater->runAction(act::sequence({act::fadeOut(1.0), act::hide()}));
    // The juice fades in from clear.
    blenderJuice->setOpacity(0);
    blenderJuice->runAction(act::sequence({act::show(), act::fadeIn(0.7)}));
    // The pause is part of the loop, so the swirl rests for 0.55 seconds between rounds; the show
    // matters only the first time.
    blendAnim->runAction(act::repeatForever(act::sequence(
        {act::delay(0.55), act::show(),
         act::animate({"Ani_1.png", "Ani_2.png", "Ani_3.png", "Ani_4.png", "Ani_5.png"}, 0.1)})));
    CallSound("Freezerrunning.mp3");
    // The end of blending is timed on the swirl itself: its first frame shows at 0.55, which
    // leaves five seconds. Stopping blendAnim early would lose this call.
    blendAnim->runAction(act::sequence({act::delay(5.55), act::call([this] { Comptele_Call(); })}));
    blender->runAction(act::repeatForever(
        act::sequence({act::scaleTo(0.15, 0.99f * minFactor), act::scaleTo(0.15, minFactor)})));
}

void S::blendingDone() {
    CallPartical(blender->position() + Vec2{0, 50 * minFactor}, kDoneBurst);
    CallSound("completion.mp3");
    TouchEnable(true);
    // The swirl stops, and goes: left on its last frame it would hang in the air once the
    // jar is tipped away.
    blendAnim->stopAllActions();
    blendAnim->setVisible(false);
    // The shake may be halted anywhere between 0.99 and 1 of minFactor, so the exact scale is set
    // again afterwards.
    blender->stopAllActions();
    blender->setScale(minFactor);
    Audio::instance().stopAllEffects();
    enterStep(kJuicePour);
    Hand_Indicator_Call();
    buildJuiceGlass();
}

void S::buildJuiceGlass() {
    // The glass is built while the blender is still in place. Its back is the first row because
    // the others are its children, and the juice comes before the front so that it appears inside
    // the glass.
    const JuiceKind& kind = juiceKind == 1 ? kStrawberryJuice : kOrangeJuice;
    using enum Mapping;
    using enum Placement::ScaleBy;
    // clang-format off
    const LayoutRow<S> glass[] = {
        {.field = &S::juiceGlass, .image = "MomCare_Cutting_Juice_Glass_Back.png",  .position = kGlassAt, .mapping = Compress, .scaleBy = MinFactor, .tag = 1},
        {.field = &S::glassStraw, .image = "MomCare_Cutting_Juice_Glass_Straw.png", .position = {90, 200}, .parent = &S::juiceGlass},
        {.field = &S::glassJuice, .image = kind.glassJuice,                         .position = {51, 12},  .scale = {0.4f, 0}, .parent = &S::juiceGlass, .anchor = {0.5f, 0}, .visible = false, .tag = 1},
        {.field = &S::glassFront, .image = "MomCare_Cutting_Juice_Glass_Up.png",    .position = {51, 65},  .parent = &S::juiceGlass, .tag = 1},
    };
    // clang-format on
    layOut<S>(*this, LayoutGroup<S>{.mapping = Local, .scaleBy = Absolute}, glass);
    // The straw lies turned by 110 degrees until tapStraw turns it by -110, which brings it
    // upright at 0. The two numbers must match.
    glassStraw->setRotation(110);
    glassStraw->setTag(1);
}

void S::hintJar() {
    // The tag leaves kSwitch on the first call, so further calls neither show the hand again nor
    // set the tag back.
    if (blender->tag() != blender_tag::kSwitch) return;
    blender->setTag(blender_tag::kJar);
    showHint({ScreenPoint::compress(260, 490), ScreenPoint::compress(295, 490), 0.35});
}

// --- pouring and drinking ---------------------------------------------------------------------

void S::tapJar() {
    touchInBlender = touchIn(blender);
    if (blender->tag() != blender_tag::kJar || !touchIsOn(blenderJar) || blenderJar->tag() != 1)
        return;
    TouchEnable(false);
    stopHand();
    // Set as soon as the tap is accepted, before the lid has opened, so a second tap on the jar
    // fails the check above.
    blender->setTag(blender_tag::kPoured);
    blenderJar->setTag(2);
    CallSound(kToolSound);
    blenderLid->runAction(act::sequence({act::moveTo(0.5, kLidOpen), act::call([this] {
                                             Fill_Juice_Call();
                                             TouchEnable(true);
                                         })}));
}

void S::Fill_Juice_Call() {
    TouchEnable(false);
    enterStep(kJuiceStraw);
    // The jar's back, its front and the juice get the same path, so they move as one vessel. The
    // water and the fruit were already hidden during blending.
    for (const Ref<Sprite>& part : {blenderJarFront, blenderJar, blenderJuice})
        part->runAction(tipAndGo({250, 350}, 90, {1250, 350}));
    pour(*this, pourStream);
    blenderJuice->runAction(act::sequence(
        {act::delay(0.9), act::show(), act::scaleTo(1.25, 0.7f, 0.15f), act::hide()}));
    // The juice is anchored at its bottom and starts with height 0, so it rises from the base of
    // the glass between 0.9 and 2.15 seconds. The step goes on at 3.05, just before the jar is
    // gone.
    glassJuice->runAction(
        act::sequence({act::delay(0.9), act::show(), act::scaleTo(1.25, 1),
                       act::call([this] { RandomSound(); }), act::delay(0.9), act::call([this] {
                           Comptele_Call();
                           TouchEnable(true);
                       })}));
}

void S::glassReady() {
    // The hand waits until the blender has left, so it appears over a clear scene.
    blender->runAction(act::sequence({act::moveTo(0.5, GetPositionMinCompress(kBlenderGone)),
                                      act::call([this] { Hand_Indicator_Call(); })}));
}

void S::hintStraw() {
    if (glassStraw->tag() != 1) return;
    // The points are given relative to the glass, so the hint stays right if kGlassAt changes.
    showHint({ScreenPoint::relativeTo(&S::juiceGlass, {70, 100}),
              ScreenPoint::relativeTo(&S::juiceGlass, {105, 100}), 0.35});
}

void S::tapStraw() {
    // The glass is tested first because buildBlenderSet clears it and the straw together; the
    // straw must not be used when there is no glass.
    if (!juiceGlass || !touchIsOn(glassStraw) || glassStraw->tag() != 1 ||
        blender->tag() != blender_tag::kPoured)
        return;
    enterStep(kJuiceDrinking);
    TouchEnable(false);
    stopHand();
    blender->setTag(blender_tag::kDrinking);
    glassStraw->setTag(2);
    CallSound(kToolSound);
    // The straw settles in 0.5 seconds, and the glass starts to move at 0.55, so the straw is in
    // place before the glass leaves.
    glassStraw->runAction(
        act::together({act::jumpTo(0.5, {51, 105}, 100, 1), act::rotateBy(0.4, -110)}));
    std::vector<Ref<Action>> sips{act::delay(0.55),
                                  act::moveTo(1.0, GetPositionMinCompress(kGlassAtMouth)),
                                  act::call([this] { CallSound("drinkGlass.mp3"); })};
    // With the first sip at 1.55 seconds, the others fall at 2.5, 3.45 and 4.4, all while the
    // juice is sinking.
    for (int i = 0; i < 3; ++i) {
        sips.push_back(act::delay(0.95));
        sips.push_back(act::call([this] { CallSound("drinkGlass.mp3"); }));
    }
    juiceGlass->runAction(act::sequence(std::move(sips)));
    // The level starts to sink at 1.55, when the glass reaches the mouth, and is empty at 5.55.
    // That moment, and not the last sip, ends the drinking.
    glassJuice->runAction(
        act::sequence({act::delay(1.55), act::scaleTo(4.0, 0.4f, 0), act::hide(), act::call([this] {
                           RandomSound();
                           Comptele_Call();
                       })}));
    // A single frame serves to change the mouth at a set time; it stays until juiceDrunk puts the
    // usual picture back.
    momMouth->runAction(act::sequence(
        {act::delay(1.55), act::animate({"MomCare_Cutting_liquid_mouth_ani.png"}, 0.01)}));
}

void S::juiceDrunk() {
    enterStep(kJuiceDone);
    momMouth->setTexture("MomCare_Cutting_main_mouth.png");
    // The glass is only moved away here; buildBlenderSet removes it when another juice is started.
    juiceGlass->runAction(act::sequence({act::moveTo(0.5, GetPositionMinCompress(kGlassGone)),
                                         act::call([this] { Comptele_Call(); }), act::delay(2.0)}));
}

}  // namespace cradle
