// The shopping screen's private tables: the product kinds with their variants and
// memories, and the three shelf pages.
#pragma once

#include <vector>

#include "screens/shopping/shopping_screen.hpp"

namespace cradle {

// One kind of product the mother may wish for.
struct Shopping_Screen::ProductKind {
    // The no-repeat memory across visits (null: the kind has one variant, never chosen).
    std::vector<int>* memory;
    // Pick value -> image; the pick is the strong random number reduced to this many.
    std::vector<const char*> variants;
    // Where the product lies inside the trolley (trolley points).
    Vec2 inTrolley;
};

// What a shelf product does while it waits.
enum class ShelfIdle { None, Squash, TurnLeft, TurnRight, Hop };

struct ShelfProduct {
    const char* image;
    Vec2 at;  // cupboard points
    ShelfIdle idle = ShelfIdle::None;
    // The slot whose wish decides the picture: when that wish is `alternative`, the shelf
    // shows it instead of `image` (-1: the picture is always `image`).
    int followsWish = -1;
    const char* alternative = nullptr;
};

struct ShelfDecoration {
    const char* image;
    Vec2 at;
    int zOrder = 0;
};

struct Shopping_Screen::ShelfPage {
    std::vector<ShelfDecoration> decorations;
    std::vector<ShelfProduct> products;
};

namespace shopping {
// A product hanging `drop` points below its hanger or pin.
constexpr Vec2 hangingFrom(Vec2 hook, float drop) { return {hook.x, hook.y + drop}; }

// Cupboard points: the invisible drop target over the trolley, and where the hand points.
inline constexpr Vec2 kDropTargetAt{385, -35};
inline constexpr float kDropTargetScale = 0.5f;
inline constexpr Vec2 kHandTo{385, 35};
inline constexpr Vec2 kHandFromOffset{30, 30};
// Bubble points: where the wished product sits.
inline constexpr Vec2 kWishInBubble{155, 145};
// Per-axis: where the ribbons fall from at the end.
inline constexpr Vec2 kRibbonsAt{320, 968};
}  // namespace shopping

}  // namespace cradle
