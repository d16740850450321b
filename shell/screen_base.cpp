/*
 * Builds the frame that screens share and serves it while they run. `init` wires the touch
 * listener, derives the scale factors from the window, and only then creates sprites, because
 * mappings and scales read those factors. Each touch set goes through `noteTouch` before its
 * handler, so handlers and the hit tests work from the same `touchPoint`. Particle calls go
 * through `burst`, which leaves the new system in `particle`; the hand is driven by `shuttleHand`
 * and released by `stopHand`, which also keep the path that `shownHint` reports.
 */
#include "shell/screen_base.hpp"

#include <algorithm>

#include "engine/particles/particle_system.hpp"
#include "shell/host/interface_jni.hpp"
#include "shell/scene_manager.hpp"
#include "shell/settings_keys.hpp"

namespace cradle {

namespace {
// The praise rotation. After the last row it goes on at 1, not 0: "woow_01.mp3" is heard
// only the first time the game ever praises.
constexpr PraiseRow kPraiseRows[] = {
    {"woow_01.mp3", 1},      {"Excellent.mp3", 2},  {"thatsGreat.mp3", 3}, {"awesome1.mp3", 4},
    {"excellent_01.mp3", 5}, {"fantastic.mp3", 6},  {"good_job_01.mp3", 7}, {"nice.mp3", 8},
    {"Awesome.mp3", 9},      {"perfect-04.mp3", 10}, {"Superb.mp3", 11},   {"excellent_01.mp3", 12},
    {"well_done_01.mp3", 1},
};

constexpr Vec2 kHandParkPoint{1500, 200};
}  // namespace

// The stored value is the index of the row to play, and the row names the value to store next.
// Stored 4 plays "excellent_01.mp3" and leads to 5; stored 12 plays "well_done_01.mp3" and leads
// back to 1. The bound 12 is the last index of the table, so both change together.
const PraiseRow& praiseRowFor(int storedValue) {
    // Only the rotation writes the key, and only 1 to 12, so any other value is a damaged
    // store: it starts the rotation again rather than silencing the praise for good.
    if (storedValue < 0 || storedValue > 12) return kPraiseRows[0];
    return kPraiseRows[storedValue];
}

ScreenBase::ScreenBase(ScreenTraits traits) : traits_(traits) {
    // `init` derives all three factors from this one reading of the window.
    winSize = Director::instance().winSize();
}

// --- mappings ------------------------------------------------------------------------------

Vec2 ScreenBase::GetPositionMin(Vec2 design) const { return {design.x * xFactor, design.y * yFactor}; }

Vec2 ScreenBase::GetPositionMinCompress(Vec2 design) const {
    if (traits_.compressCentring == ScreenTraits::CompressCentring::PushRightBy568) {
        // The level menu centres on x with 568, not 320, and lifts the content by 100 on
        // the classic tablet sizes.
        float offset = xFactor > minFactor ? (xFactor - minFactor) * 568 : 0;
        // Width and height are matched separately and exactly, so a window 2048 wide gets the lift
        // whatever its height.
        bool tablet = winSize.width == 1024 || winSize.width == 2048 || winSize.height == 768 ||
                      winSize.height == 1536;
        // The 100 is added after scaling: it is in window units, not design units.
        return {design.x * minFactor + offset, design.y * minFactor + (tablet ? 100.0f : 0.0f)};
    }
    // 320, not 568: on a window taller than the design the content sits nearer the
    // bottom edge than the centre.
    float offset = yFactor > minFactor ? (yFactor - minFactor) * 320 : 0;
    // On a 640 x 1420 window yFactor is 1.25 and minFactor 1, so the offset is 80: design (320,
    // 568) lands at (320, 648), while the window's centre is at 710.
    return {design.x * minFactor, design.y * minFactor + offset};
}

Vec2 ScreenBase::mapPoint(Mapping mapping, Vec2 design) const {
    switch (mapping) {
        case Mapping::PerAxis: return GetPositionMin(design);
        case Mapping::Compress: return GetPositionMinCompress(design);
        case Mapping::WindowCentre: return windowCentre();
        case Mapping::Local: return design;
    }
    // Reached only by a value that no case names; the point then passes through unmapped.
    return design;
}

Ref<Sprite> ScreenBase::place(const Placement& row, const Ref<Node>& parent) {
    auto sprite = Sprite::create(row.image);
    // The mapping works from the window and knows nothing of `parent`. For a child of another
    // node, `Local` is the mapping that leaves the row's position as written, in that parent's
    // space.
    sprite->setPosition(mapPoint(row.mapping, row.position));
    switch (row.scaleBy) {
        case Placement::ScaleBy::MinFactor:
            sprite->setScale(row.scale.x * minFactor, row.scale.y * minFactor);
            break;
        case Placement::ScaleBy::Absolute: sprite->setScale(row.scale.x, row.scale.y); break;
        case Placement::ScaleBy::Stretch:
            sprite->setScale(row.scale.x * xFactor, row.scale.y * yFactor);
            break;
    }
    sprite->setAnchorPoint(row.anchor);
    sprite->setFlippedX(row.flippedX);
    sprite->setVisible(row.visible);
    sprite->setOpacity(row.opacity);
    sprite->setTag(row.tag);
    sprite->setColor(row.color);
    Node* host = parent ? parent.get() : this;
    host->addChild(sprite, row.zOrder);
    return sprite;
}

// --- points of the touch -------------------------------------------------------------------

Vec2 ScreenBase::touchIn(const Ref<Node>& node) const {
    return convertBetween(this, node.get(), touchPoint);
}

Vec2 ScreenBase::touchInParentOf(const Ref<Node>& node) const {
    return convertBetween(this, node ? node->parent() : nullptr, touchPoint);
}

bool ScreenBase::touchIsOn(const Ref<Node>& node) const {
    // The test uses the stored point. On a screen whose moves and lifts store nothing, it still
    // answers for where the finger went down.
    return node && node->isVisible() && node->boundingBox().containsPoint(touchInParentOf(node));
}

// --- helpers -------------------------------------------------------------------------------

void ScreenBase::TouchEnable(bool enabled) {
    if (touchListener) touchListener->setEnabled(enabled);
}

void ScreenBase::CallSound(const std::string& file) { Audio::instance().playEffect(file, 1.0f, 0.0f, 1.0f); }

void ScreenBase::RandomSound() {
    Settings& settings = Settings::instance();
    // An out-of-range value repairs itself here: 40 gets the first row, and 1 is then stored.
    const PraiseRow& row = praiseRowFor(settings.getInt(keys::kPraiseRotation));
    // The next value is stored before the sound starts.
    settings.setInt(keys::kPraiseRotation, row.next);
    CallSound(row.sound);
}

void ScreenBase::burst(const Ref<Node>& parent, int zOrder, Vec2 point, float scale,
                       const std::string& file, double lifeSeconds) {
    // This replaces only the reference; an earlier system stays with its parent until its own
    // removal action runs.
    particle = ParticleSystem::create(file);
    particle->setVisible(true);
    parent->addChild(particle, zOrder);
    particle->setPosition(point);
    particle->setScale(scale);
    // A life of 0 adds no removal, so the system stays until something else takes it out of its
    // parent.
    if (lifeSeconds > 0) particle->runAction(act::sequence({act::delay(lifeSeconds), act::removeSelf()}));
}

void ScreenBase::CallPartical(Vec2 point, const std::string& file) {
    double life = traits_.ribbonBurstLastsLonger && file == "ribbon_fall.plist" ? 2.0 : 1.0;
    burst(shared_from_this(), traits_.burstZOrder, point, minFactor, file, life);
}

void ScreenBase::CallParticalLong(Vec2 point, const std::string& file) {
    burst(shared_from_this(), 1001, point, minFactor, file, traits_.longBurstSeconds);
}

void ScreenBase::CallParticalPowder(const Ref<Node>& parent, const std::string& file) {
    burst(parent, 1001, {5, 225}, 1, file, 0);
    // `burst` has just put the new system in `particle`, so the blinking lands on it: 2.5 s shown,
    // 1 s hidden, without end.
    particle->runAction(act::repeatForever(
        act::sequence({act::show(), act::delay(2.5), act::hide(), act::delay(1.0)})));
}

void ScreenBase::CallParticalWater(const Ref<Node>& parent, Vec2 point, const std::string& file) {
    burst(parent, 100, point, 1, file, 0);
}

void ScreenBase::CallParticalMusic(const Ref<Node>& parent, Vec2, const std::string& file) {
    // The caller's point is ignored; the effect sits at (40, 50) in the parent's space.
    burst(parent, 1001, {40, 50}, 1, file, 0);
}

// --- the common frame ----------------------------------------------------------------------

bool ScreenBase::init() {
    if (!Layer::init()) return false;
    touchListener = TouchListener::create();
    touchListener->onTouchesBegan = [this](const std::vector<Touch>& touches) {
        noteTouch(touches, true);
        onTouchDown();
    };
    touchListener->onTouchesMoved = [this](const std::vector<Touch>& touches) {
        noteTouch(touches, traits_.movesAndUpsStoreTouch);
        onTouchMove();
    };
    touchListener->onTouchesEnded = [this](const std::vector<Touch>& touches) {
        noteTouch(touches, traits_.movesAndUpsStoreTouch);
        onTouchUp();
    };
    touchListener->onTouchesCancelled = [this](const std::vector<Touch>& touches) {
        noteTouch(touches, traits_.movesAndUpsStoreTouch);
        onTouchCancel();
    };
    // `shared_from_this` needs an owner, so `init` must run after the screen is held by a `Ref`,
    // as `createScreen` does, and not from a constructor.
    Director::instance().eventDispatcher().addTouchListener(touchListener, shared_from_this());

    xFactor = winSize.width / 640.0f;
    yFactor = winSize.height / 1136.0f;
    // The smaller factor keeps a scaled sprite's proportions and lets the design fit both ways: a
    // 1280 x 1704 window gives 2 and 1.5, so 1.5.
    minFactor = std::min(xFactor, yFactor);

    buildCommonFrame();
    buildLayout();

    if (traits_.listensForBackKey) {
        keyListener = KeyListener::create();
        keyListener->onKeyReleased = [this](int keyCode) {
            if (keyCode == kBackKeyCode) onBackKey();
        };
        Director::instance().eventDispatcher().addKeyListener(keyListener, shared_from_this());
    }
    if (traits_.hasActivityFrame) InterfaceJNI::BannerShow_Header();
    startFirstTask();
    return true;
}

void ScreenBase::buildCommonFrame() {
    std::string image = backgroundImage();
    if (!image.empty()) {
        background = place({image.c_str(), Mapping::WindowCentre, {}, {1, 1}, 0, Placement::ScaleBy::Stretch});
    }
    // Without the activity frame the banner, back button, overlay and hand stay null, which is why
    // the hand methods test `hand` first.
    if (!traits_.hasActivityFrame) return;
    bannerPlaceholder =
        place({"BannerAds1.png", Mapping::PerAxis, {568, 1091}, {1, 1}, 1000, Placement::ScaleBy::Stretch});
    bannerPlaceholder->setOpacity(200);
    backButton = place({"BT_Back.png", Mapping::PerAxis, {45, 1001}, {1, 1}, 100});
    backButton->setFlippedX(true);
    backOverlay = place({"Back_bg.png", Mapping::WindowCentre, {}, {1, 1}, traits_.overlayZOrder,
                         Placement::ScaleBy::Stretch});
    backOverlay->setVisible(false);

    hand = Sprite::create("Indication_Hand.png");
    float handScale = traits_.handScaledByMinFactor ? 0.7f * minFactor : 0.7f;
    hand->setScale(handScale);
    hand->setPosition(traits_.handPerAxis ? GetPositionMin(kHandParkPoint)
                                          : GetPositionMinCompress(kHandParkPoint));
    hand->setVisible(false);
    addChild(hand, 5001);
}

// --- touch -------------------------------------------------------------------------------

void ScreenBase::noteTouch(const std::vector<Touch>& touches, bool storePoint) {
    // An empty set keeps the previous finger and point, yet the handler still runs after it.
    if (touches.empty()) return;
    touchId = touches.front().id;
    if (storePoint) touchPoint = toScreenSpace(touches);
}

Vec2 ScreenBase::toScreenSpace(const std::vector<Touch>& touches) const {
    if (touches.empty()) return touchPoint;
    return convertToNodeSpace(Director::instance().convertToScene(touches.front().location));
}

void ScreenBase::onBackKey() {
    // The run ends at the next frame, so the level menu asked for here is never shown.
    Director::instance().end();
    SceneManager::OnLevelScreen();
}

// --- leaving -----------------------------------------------------------------------------

void ScreenBase::leaveTo(void (*openScreen)(), const std::string& sound) {
    if (!sound.empty()) CallSound(sound);
    // The switch waits for the next frame, so this screen is still there for the call that
    // follows.
    openScreen();
    InterfaceJNI::IntertialCall();
}

// --- the hand ----------------------------------------------------------------------------

void ScreenBase::stopHand() {
    if (!hand) return;
    hand->stopAllActions();
    hand->setVisible(false);
    hand->setFlippedX(false);
    handPathShown_ = false;
}

std::optional<ScreenBase::ShownHint> ScreenBase::shownHint() const {
    // The hand shuttles as long as its endless move runs; stopping it ends the hint.
    if (!handPathShown_ || !hand || !hand->isVisible() || hand->numberOfRunningActions() == 0)
        return std::nullopt;
    return handPath_;
}

void ScreenBase::showHint(const HandHint& hint) {
    shuttleHand(resolve(hint.from), resolve(hint.to), hint.secondsEachWay, hint.mirrored);
}

void ScreenBase::shuttleHand(Vec2 from, Vec2 to, double secondsEachWay, bool mirrored) {
    if (!hand) return;
    // An earlier endless move would otherwise keep running and pull the hand along its old path.
    hand->stopAllActions();
    hand->setFlippedX(mirrored);
    // The first leg starts from wherever the hand is, so it must stand at `from` before the action
    // runs.
    hand->setPosition(from);
    hand->setVisible(true);
    handPath_ = {from, to};
    handPathShown_ = true;
    hand->runAction(act::repeatForever(
        act::sequence({act::moveTo(secondsEachWay, to), act::moveTo(secondsEachWay, from)})));
}

}  // namespace cradle
