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
// whether the back key is heard), the difference is data: a `ScreenTraits` value that
// each screen passes to the base.
//
// Build order (`init`): the layer, the touch listener, the factors, the common sprites
// (background, banner placeholder, back button, overlay, hand), the screen's own
// layout (`buildLayout`), the key listener, `BannerShow_Header`, the first task
// (`startFirstTask`). A screen whose build fails yields no screen.
//
// Sections: traits; factory; mappings; helpers; the common frame; touch; leaving; hand.
#pragma once

#include <string>
#include <vector>

#include "engine/engine.hpp"

namespace cradle {

class ParticleSystem;

// --- traits ------------------------------------------------------------------------------

struct ScreenTraits {
    // The screen's class name, which is also the running scene's name.
    std::string className;
    bool isLevelMenu = false;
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

// The traits of each screen class, as the table in screen_traits.cpp gives them. An
// unknown name gets the plain activity-screen traits under that name.
ScreenTraits traitsFor(const std::string& className);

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

    // --- mappings from the design canvas ---------------------------------------------
    Vec2 GetPositionMin(Vec2 design) const;
    Vec2 GetPositionMinCompress(Vec2 design) const;
    Vec2 windowCentre() const { return {winSize.width / 2, winSize.height / 2}; }
    // Short forms for layouts.
    Vec2 perAxis(float x, float y) const { return GetPositionMin({x, y}); }
    Vec2 compress(float x, float y) const { return GetPositionMinCompress({x, y}); }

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
    // The back key (code 6): activity screens end the run, then ask for the level menu.
    virtual void onBackKey();

    // Leaves in the one order: the sound (if any), the switch, then `IntertialCall`.
    void leaveTo(void (*openScreen)(), const std::string& sound);

    // --- layout from data --------------------------------------------------------------
    enum class Mapping { PerAxis, Compress, WindowCentre, Local };
    // One row of a layout table. Scale: x and y, each times `minFactor` (MinFactor), as
    // given (Absolute: children placed inside an already scaled parent), or times
    // `xFactor` by `yFactor` (Stretch: full-window pictures).
    // The fields after `scaleBy` are the notes layout tables give beside a sprite (anchor,
    // mirrored, hidden, opacity, tag, tint); their defaults are a fresh sprite's.
    struct Placement {
        const char* image;
        Mapping mapping;
        Vec2 position;
        Vec2 scale{1, 1};
        int zOrder = 0;
        enum class ScaleBy { MinFactor, Absolute, Stretch } scaleBy = ScaleBy::MinFactor;
        Vec2 anchor{0.5f, 0.5f};
        bool flippedX = false;
        bool visible = true;
        std::uint8_t opacity = 255;
        int tag = -1;
        Color3B color = Color3B::white();
    };
    // Creates a sprite from a row and adds it to `parent` (the screen when null).
    Ref<Sprite> place(const Placement& row, const Ref<Node>& parent = nullptr);
    Vec2 mapPoint(Mapping mapping, Vec2 design) const;

    // --- the hand hint ---------------------------------------------------------------
    // Stops the hand's actions, hides it and un-mirrors it.
    void stopHand();
    // Shows the hand at `from` and moves it to `to` and back forever, `secondsEachWay`
    // each way; `mirrored` turns it to point the other way.
    void shuttleHand(Vec2 from, Vec2 to, double secondsEachWay, bool mirrored);

    // The first touch of a set, in the screen's space.
    Vec2 toScreenSpace(const std::vector<Touch>& touches) const;
    // Whether the current touch is on `node`: shown, and its box holds `touchPoint`
    // (`node` a child of the screen).
    bool touchIsOn(const Ref<Node>& node) const {
        return node->isVisible() && node->boundingBox().containsPoint(touchPoint);
    }

private:
    void buildCommonFrame();
    void burst(const Ref<Node>& parent, int zOrder, Vec2 point, float scale, const std::string& file,
               double lifeSeconds);

    ScreenTraits traits_;
};

// The praise rotation: the sound for a value read from "sound_1" and the value that
// follows it. Values above 12 have no row.
struct PraiseRow {
    const char* sound;
    int next;
};
const PraiseRow* praiseRowFor(int storedValue);

}  // namespace cradle
