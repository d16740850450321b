// The layout builder: a screen's sprites as a table of rows, read by one function.
//
// A row names the screen field that keeps the sprite (none for scenery), its parent (a
// field: the sprite is placed in that sprite's space; none: the group's parent, else the
// screen), the placement and an idle loop. A group gives the defaults of its rows: the
// parent, the mapping, how the scale applies and the z-order; a row's own value wins.
// Rows are built in order, so a parent row comes before its children.
//
// Keep a table one row per line inside `// clang-format off`, in the screen's
// `<name>_layout.cpp`, with its private constants in `<name>_layout.hpp`.
#pragma once

#include <optional>
#include <span>

#include "shell/screen_base.hpp"

namespace cradle {

template <class S>
struct LayoutGroup {
    Ref<Sprite> S::*parent = nullptr;
    Mapping mapping = Mapping::Compress;
    Placement::ScaleBy scaleBy = Placement::ScaleBy::MinFactor;
    int zOrder = 0;
};

template <class S>
struct LayoutRow {
    Ref<Sprite> S::*field = nullptr;
    std::string image{};
    Vec2 position{};
    // Unset: the group's.
    std::optional<Mapping> mapping = std::nullopt;
    Vec2 scale{1, 1};
    std::optional<int> zOrder = std::nullopt;
    std::optional<Placement::ScaleBy> scaleBy = std::nullopt;
    Ref<Sprite> S::*parent = nullptr;
    Vec2 anchor{0.5f, 0.5f};
    bool flippedX = false;
    bool visible = true;
    std::uint8_t opacity = 255;
    int tag = -1;
    Color3B color = Color3B::white();
    IdleLoop idle = {};
};

// Builds the rows into `screen`, in order; returns the sprites made, one per row.
template <class S>
std::vector<Ref<Sprite>> layOut(S& screen, const LayoutGroup<S>& group,
                                std::span<const LayoutRow<S>> rows) {
    std::vector<Ref<Sprite>> made;
    made.reserve(rows.size());
    for (const LayoutRow<S>& row : rows) {
        Placement placement{.image = row.image,
                            .mapping = row.mapping.value_or(group.mapping),
                            .position = row.position,
                            .scale = row.scale,
                            .zOrder = row.zOrder.value_or(group.zOrder),
                            .scaleBy = row.scaleBy.value_or(group.scaleBy),
                            .anchor = row.anchor,
                            .flippedX = row.flippedX,
                            .visible = row.visible,
                            .opacity = row.opacity,
                            .tag = row.tag,
                            .color = row.color};
        Ref<Sprite> S::*parentField = row.parent ? row.parent : group.parent;
        Ref<Node> parent = parentField ? Ref<Node>(screen.*parentField) : nullptr;
        Ref<Sprite> sprite = screen.place(placement, parent);
        if (row.field) screen.*row.field = sprite;
        if (Ref<Action> idle = idleAction(row.idle, *sprite)) sprite->runAction(idle);
        made.push_back(sprite);
    }
    return made;
}

template <class S>
std::vector<Ref<Sprite>> layOut(S& screen, std::span<const LayoutRow<S>> rows) {
    return layOut(screen, LayoutGroup<S>{}, rows);
}

}  // namespace cradle
