// Rubbing a tool over an area until it has been rubbed enough.
//
// `RubHelper` counts rubbing moves over an area: a move counts when the proxy's box (the
// invisible square the screen keeps under the finger) meets the area's box, both seen
// from the screen; moves whose touch lies outside the zone (the belly-zone style limit)
// are ignored entirely. Strokes count by move events, not by distance. It reports the
// count and the progress towards the passes needed; a screen that keeps its counter in
// an opacity writes it from the count.
//
// It lives as a field of its screen and holds no strong reference to it.
#pragma once

#include <optional>

#include "engine/core/sprite.hpp"

namespace cradle {

class ScreenBase;

enum class RubMove { OutsideZone, Missed, Counted, Finished };

struct RubArea {
    // The area rubbed: a move counts when the proxy's box meets this node's box.
    Ref<Node> area{};
    // Screen points; a move whose touch is not strictly inside is ignored. None: no limit.
    std::optional<Rect> zone{};
    int passesNeeded = 1;
};

class RubHelper {
public:
    explicit RubHelper(ScreenBase& screen) : screen_(screen) {}
    RubHelper(const RubHelper&) = delete;
    RubHelper& operator=(const RubHelper&) = delete;

    // Starts counting over `area` from zero.
    void start(RubArea area);
    // The square that must meet the area (the finger proxy).
    void setProxy(Ref<Sprite> proxy) { proxy_ = std::move(proxy); }
    // Whether the current touch is inside the zone (true without a zone).
    bool inZone() const;
    // One touch-move, after the screen has put the proxy where the finger is: counts it
    // when the proxy meets the area. Finished once, on the move that completes the rub;
    // moves after that are Missed.
    RubMove move();

    int passes() const { return passes_; }
    int passesNeeded() const { return area_.passesNeeded; }
    bool finished() const { return passes_ >= area_.passesNeeded; }
    // 0 to 1.
    float progress() const;

private:
    ScreenBase& screen_;
    Ref<Sprite> proxy_;
    RubArea area_;
    int passes_ = 0;
};

}  // namespace cradle
