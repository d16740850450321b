// One sprite as a layout table gives it, and the idle loops tables note beside a sprite.
//
// A `Placement` is the picture, where it goes (a design point under a mapping), its
// scale and z-order, and the notes (anchor, mirrored, hidden, opacity, tag, tint); the
// defaults are a fresh sprite's. `ScreenBase::place` makes the sprite from it.
//
// An idle loop runs forever from the build: a swing (rocking by a few degrees), a pulse
// (scaling to a factor of the sprite's built scale and back, a few times, then a rest)
// or a blink (hidden, then shown, as closed eyes blink).
//
// Units: points, degrees (positive clockwise), seconds.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "engine/actions/action.hpp"
#include "engine/core/math.hpp"
#include "shell/swing.hpp"
#include "shell/toolkit/points.hpp"

namespace cradle {

class Node;

struct Placement {
    // How the row's scale is applied: times `minFactor` (MinFactor), as given (Absolute:
    // children placed inside an already scaled parent), or times `xFactor` by `yFactor`
    // (Stretch: full-window pictures).
    enum class ScaleBy { MinFactor, Absolute, Stretch };

    std::string image{};
    Mapping mapping = Mapping::Compress;
    Vec2 position{};
    Vec2 scale{1, 1};
    int zOrder = 0;
    ScaleBy scaleBy = ScaleBy::MinFactor;
    Vec2 anchor{0.5f, 0.5f};
    bool flippedX = false;
    bool visible = true;
    std::uint8_t opacity = 255;
    int tag = -1;
    Color3B color = Color3B::white();
};

// Scales to `factor` times the sprite's scale (per axis) in `seconds`, back in
// `backSeconds`, `times` times, then rests `restSeconds`; forever.
struct Pulse {
    Vec2 factor{0.9f, 0.9f};
    double seconds = 0.5;
    double backSeconds = 0.5;
    int times = 1;
    double restSeconds = 0;
};

// Hidden for `hiddenSeconds`, then shown for `shownSeconds`; forever.
struct Blink {
    double hiddenSeconds = 1;
    double shownSeconds = 1;
};

using IdleLoop = std::variant<std::monostate, Swing, Pulse, Blink>;

// The forever action of the loop for `node` (built now, from the node's current scale);
// null for none.
Ref<Action> idleAction(const IdleLoop& loop, const Node& node);

}  // namespace cradle
