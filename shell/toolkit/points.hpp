// Points that know their space, and conversions between the spaces of nodes.
//
// A `ScreenPoint` says where a point is the way the layout tables say it: a design point
// under one of the four mappings, a point inside a sprite (in the sprite's own, unscaled
// space), a sprite's position plus an offset, or the point of one of several sprites
// chosen when the point is used. It holds no screen: it is resolved into a screen's
// space by `ScreenBase::resolve`, at the moment it is used, so a table of points can be
// written once as static data and still follow sprites that move or are built later.
//
// Sprite points name the screen field (`&MyScreen::bottle`), not the sprite, so a static
// table does not keep a sprite of one visit alive into the next.
//
// Units: points of the space named; offsets in design points, times `minFactor`.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace cradle {

class Node;
class Sprite;
class ScreenBase;

// How a design point of the 640 x 1136 canvas becomes a screen point: per-axis
// (`GetPositionMin`), compress (`GetPositionMinCompress`), the window centre (the point
// is ignored), or local (used as given: the point is already in the parent's space).
enum class Mapping { PerAxis, Compress, WindowCentre, Local };

class ScreenPoint {
public:
    using NodeOf = std::function<Ref<Node>(const ScreenBase&)>;
    using NodesOf = std::function<std::vector<Ref<Node>>(const ScreenBase&)>;

    ScreenPoint() = default;

    static ScreenPoint design(Mapping mapping, Vec2 point);
    static ScreenPoint perAxis(float x, float y) { return design(Mapping::PerAxis, {x, y}); }
    static ScreenPoint compress(float x, float y) { return design(Mapping::Compress, {x, y}); }
    static ScreenPoint windowCentre() { return design(Mapping::WindowCentre, {}); }
    // A point already in the screen's own space.
    static ScreenPoint screen(Vec2 point) { return design(Mapping::Local, point); }

    // `local` inside the node (its own space, unscaled: the node's and its parents'
    // transforms carry it to the screen).
    static ScreenPoint inside(NodeOf node, Vec2 local);
    template <class S, class T>
    static ScreenPoint inside(Ref<T> S::*field, Vec2 local) {
        return inside(fieldOf(field), local);
    }
    // The node's position plus `offset` (design points, times `minFactor`), in the space
    // of the node's parent (the screen's own for the screen's children).
    static ScreenPoint relativeTo(NodeOf node, Vec2 offset = {});
    template <class S, class T>
    static ScreenPoint relativeTo(Ref<T> S::*field, Vec2 offset = {}) {
        return relativeTo(fieldOf(field), offset);
    }
    // The position (plus `offset`) of one of the nodes, chosen by `random::crand()` among
    // those shown when the point is resolved; the window centre when none is shown.
    static ScreenPoint randomOf(NodesOf nodes, Vec2 offset = {});
    template <class S, class List>
    static ScreenPoint randomOf(List S::*field, Vec2 offset = {}) {
        return randomOf(
            [field](const ScreenBase& screen) {
                std::vector<Ref<Node>> nodes;
                for (const auto& node : static_cast<const S&>(screen).*field) nodes.push_back(node);
                return nodes;
            },
            offset);
    }

    Mapping mapping() const { return mapping_; }
    Vec2 designPoint() const { return point_; }

    // The point in `screen`'s own space (see `ScreenBase::resolve`).
    Vec2 resolveIn(const ScreenBase& screen) const;

private:
    enum class Kind { Design, Inside, RelativeTo, RandomOf };
    ScreenPoint(Kind kind, Mapping mapping, Vec2 point, NodeOf node, NodesOf nodes);

    template <class S, class T>
    static NodeOf fieldOf(Ref<T> S::*field) {
        return [field](const ScreenBase& screen) -> Ref<Node> {
            return static_cast<const S&>(screen).*field;
        };
    }

    Kind kind_ = Kind::Design;
    Mapping mapping_ = Mapping::Local;
    Vec2 point_;
    NodeOf node_;
    NodesOf nodes_;
};

// `point`, given in `from`'s own space, in `to`'s own space. Either may be null for the
// scene (world) space.
Vec2 convertBetween(const Node* from, const Node* to, Vec2 point);
// The node's bounding box (in its parent's space) as an axis-aligned box in `space`'s own
// space (null: the scene). Boxes of nodes with different parents compare only this way.
Rect boxIn(const Node& node, const Node* space);

}  // namespace cradle
