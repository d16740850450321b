// The screen toolkit: what every screen of the game shares, written once.
//
// A screen is a Layer built fresh on each visit and shown alone in a new scene. It lays
// itself out on the 640 x 1136 design canvas through four mappings (per-axis, compress,
// window centre, local to a parent), hears touches through one all-touches listener
// (only the first touch of a set is used), plays sounds once at pitch 1, pan 0, gain 1,
// praises through a rotation kept in the settings, bursts particles, points a hand at
// the next thing to do, and leaves in one order: its sound, the switch, the interstitial.
//
// Where the screens differ (z-orders, particle lifetimes, the hand's mapping and scale,
// whether the back key is heard, the level menu's own centring and bare frame), the
// difference is data: a `ScreenTraits` value that each screen class declares
// (shell/screen_registry.hpp) and passes to the base; what the level menu does instead
// of the activity screens (its back key) it overrides.
//
// Build order (`init`): the layer, the touch listener, the factors, the common sprites
// (background, banner placeholder, back button, overlay, hand), the screen's own
// layout (`buildLayout`), the key listener, `BannerShow_Header`, the first task
// (`startFirstTask`). A screen whose build fails yields no screen.
//
// The toolkit's parts the screens build with live in shell/toolkit/: points that know
// their space (points.hpp), the hand hint (hand_hint.hpp), the step table
// (step_table.hpp), drags and rubs (drag.hpp, rub.hpp), layout rows (layout.hpp); the
// registration of a screen class is shell/screen_registry.hpp.
//
// Sections: traits; factory; mappings; helpers; the common frame; touch; leaving; hand.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "shell/toolkit/hand_hint.hpp"
#include "shell/toolkit/placement.hpp"

namespace cradle {

class ParticleSystem;

// --- traits ------------------------------------------------------------------------------

struct ScreenTraits {
    // The screen's class name, which is also the running scene's name.
    std::string className;
    // How `GetPositionMinCompress` centres the design on a window of another shape: the
    // activity screens lift it by (yFactor - minFactor) x 320; the level menu pushes it
    // right by (xFactor - minFactor) x 568 and lifts it by 100 on the classic tablet sizes.
    enum class CompressCentring { LiftBy320, PushRightBy568 };
    CompressCentring compressCentring = CompressCentring::LiftBy320;
    // The activity frame: the banner placeholder, back button, overlay and hand, and the
    // `BannerShow_Header` call (the level menu has none of them).
    bool hasActivityFrame = true;
    // The move and up handlers store the touch (the level menu's store nothing: its
    // `touchPoint` is always where the last touch went down).
    bool movesAndUpsStoreTouch = true;
    // The back key (code 6) ends the run; the meal screen does not listen for it.
    bool listensForBackKey = true;
    int overlayZOrder = 1000;
    // `CallPartical`: z-order, and whether "ribbon_fall.plist" lasts 2 s instead of 1 s.
    int burstZOrder = 500;
    bool ribbonBurstLastsLonger = false;
    // `CallParticalLong`: seconds before the burst is removed (0: the screen has none).
    double longBurstSeconds = 0;
    // The hand: per-axis or compress park position, and whether its 0.7 scale is
    // multiplied by `minFactor`.
    bool handPerAxis = false;
    bool handScaledByMinFactor = true;
};

// The traits of a screen class: those it registered with (shell/screen_registry.hpp),
// else those of the table in screen_traits.cpp for screens not written yet; an unknown
// name gets the plain activity-screen traits under that name.
ScreenTraits traitsFor(const std::string& className);
// Records the traits a registered class declares.
void registerTraits(const ScreenTraits& traits);

// The traits a screen class declares: its `kClassName`, and its static `classTraits()`
// when it has one (else the plain activity-screen traits).
template <class S>
ScreenTraits traitsOf() {
    ScreenTraits traits;
    if constexpr (requires { S::classTraits(); }) traits = S::classTraits();
    traits.className = S::kClassName;
    return traits;
}

// --- the screen --------------------------------------------------------------------------

class ScreenBase : public Layer {
public:
    // Makes a screen: constructor, then the build step; nothing when the build fails.
    template <class T>
    static Ref<T> createScreen() {
        Ref<T> screen = make<T>();
        if (!screen->init()) return nullptr;
        return screen;
    }

    const ScreenTraits& traits() const { return traits_; }

    // No alias of cradle::Mapping here: the screens name it from the namespace, and clang
    // 14 (the fuzz build's) refuses `using enum Mapping;` when Mapping is a class's alias.
    using Placement = cradle::Placement;

    // --- mappings from the design canvas ---------------------------------------------
    Vec2 GetPositionMin(Vec2 design) const;
    Vec2 GetPositionMinCompress(Vec2 design) const;
    Vec2 windowCentre() const { return {winSize.width / 2, winSize.height / 2}; }
    // Short forms for layouts.
    Vec2 perAxis(float x, float y) const { return GetPositionMin({x, y}); }
    Vec2 compress(float x, float y) const { return GetPositionMinCompress({x, y}); }
    Vec2 mapPoint(Mapping mapping, Vec2 design) const;
    // A point that knows its space, in the screen's own space now.
    Vec2 resolve(const ScreenPoint& point) const { return point.resolveIn(*this); }

    // --- points of the touch ---------------------------------------------------------
    // Whether the current touch is on `node`: shown, and its box (in its parent's space,
    // wherever the parent is and however it is scaled) holds the touch.
    bool touchIsOn(const Ref<Node>& node) const;
    // The current touch in `node`'s own space, and in the space of `node`'s parent.
    Vec2 touchIn(const Ref<Node>& node) const;
    Vec2 touchInParentOf(const Ref<Node>& node) const;

    // --- layout ------------------------------------------------------------------------
    // Creates a sprite from a row and adds it to `parent` (the screen when null).
    Ref<Sprite> place(const Placement& row, const Ref<Node>& parent = nullptr);

    // --- the hand hint ---------------------------------------------------------------
    // Stops the hand's actions, hides it and un-mirrors it.
    void stopHand();
    // Shows the hand at `from` and moves it to `to` and back forever, `secondsEachWay`
    // each way; `mirrored` turns it to point the other way.
    void shuttleHand(Vec2 from, Vec2 to, double secondsEachWay, bool mirrored);
    // The same for a hint row, its points resolved now.
    void showHint(const HandHint& hint);

    // --- what a machine player reads -------------------------------------------------
    // The hand's path while it shuttles, in the screen's space; nothing while it is hidden.
    struct ShownHint {
        Vec2 from;
        Vec2 to;
    };
    std::optional<ShownHint> shownHint() const;

    // --- helpers ---------------------------------------------------------------------
    void TouchEnable(bool enabled);
    void CallSound(const std::string& file);
    // Plays the next praise of the rotation kept in "sound_1".
    virtual void RandomSound();
    void CallPartical(Vec2 point, const std::string& file);
    void CallParticalLong(Vec2 point, const std::string& file);
    void CallParticalPowder(const Ref<Node>& parent, const std::string& file);
    void CallParticalWater(const Ref<Node>& parent, Vec2 point, const std::string& file);
    void CallParticalMusic(const Ref<Node>& parent, Vec2 ignoredPoint, const std::string& file);

    // The screen's fields shared by all screens.
    Size winSize;
    float xFactor = 1;
    float yFactor = 1;
    float minFactor = 1;
    Ref<TouchListener> touchListener;
    Ref<KeyListener> keyListener;
    Vec2 touchPoint;
    // The finger of the current touch (tells a second finger from the first).
    int touchId = 0;

    Ref<Sprite> background;
    Ref<Sprite> bannerPlaceholder;
    Ref<Sprite> backButton;
    Ref<Sprite> backOverlay;
    Ref<Sprite> hand;
    // The effect of the latest particle call (an earlier one is not removed by it).
    Ref<ParticleSystem> particle;

protected:
    explicit ScreenBase(ScreenTraits traits);

    bool init() override;

    // The screen's background picture ("" for none).
    virtual std::string backgroundImage() const = 0;
    // Creates the screen's own sprites (after the common ones).
    virtual void buildLayout() = 0;
    // Starts the screen's first task (after `BannerShow_Header`).
    virtual void startFirstTask() {}

    // Touch handlers: `touchPoint` is already the first touch in the screen's space.
    virtual void onTouchDown() {}
    virtual void onTouchMove() {}
    virtual void onTouchUp() {}
    // A cancelled touch ends like a lifted one.
    virtual void onTouchCancel() { onTouchUp(); }
    // The back key (code 6): activity screens end the run, then ask for the level menu.
    virtual void onBackKey();

    // Leaves in the one order: the sound (if any), the switch, then `IntertialCall`.
    void leaveTo(void (*openScreen)(), const std::string& sound);

    // The first touch of a set, in the screen's space.
    Vec2 toScreenSpace(const std::vector<Touch>& touches) const;

private:
    // Keeps the touch's finger, and its point when `storePoint`.
    void noteTouch(const std::vector<Touch>& touches, bool storePoint);
    void buildCommonFrame();
    void burst(const Ref<Node>& parent, int zOrder, Vec2 point, float scale, const std::string& file,
               double lifeSeconds);

    ScreenTraits traits_;
    // The path of the latest `shuttleHand`, until `stopHand` (a screen that moves the hand
    // its own way shows no path here).
    ShownHint handPath_;
    bool handPathShown_ = false;
};

// The praise rotation: the sound for a value read from "sound_1" and the value that
// follows it. A value outside 0 to 12 gets the row of 0.
struct PraiseRow {
    const char* sound;
    int next;
};
const PraiseRow& praiseRowFor(int storedValue);

}  // namespace cradle
