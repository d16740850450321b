/*
 * Stores a point as a kind plus the data that kind needs, and works out screen coordinates only
 * when asked. Node lookups run at that moment, and one that yields nothing falls back to the
 * window centre. Conversions between nodes go through world space, with a null node standing for
 * the world itself.
 */
#include "shell/toolkit/points.hpp"

#include "engine/core/node.hpp"
#include "engine/random/random.hpp"
#include "shell/screen_base.hpp"

namespace cradle {

ScreenPoint::ScreenPoint(Kind kind, Mapping mapping, Vec2 point, NodeOf node, NodesOf nodes)
    : kind_(kind), mapping_(mapping), point_(point), node_(std::move(node)), nodes_(std::move(nodes)) {}

ScreenPoint ScreenPoint::design(Mapping mapping, Vec2 point) {
    return ScreenPoint(Kind::Design, mapping, point, nullptr, nullptr);
}

ScreenPoint ScreenPoint::inside(NodeOf node, Vec2 local) {
    return ScreenPoint(Kind::Inside, Mapping::Local, local, std::move(node), nullptr);
}

ScreenPoint ScreenPoint::relativeTo(NodeOf node, Vec2 offset) {
    return ScreenPoint(Kind::RelativeTo, Mapping::Local, offset, std::move(node), nullptr);
}

ScreenPoint ScreenPoint::randomOf(NodesOf nodes, Vec2 offset) {
    return ScreenPoint(Kind::RandomOf, Mapping::Local, offset, nullptr, std::move(nodes));
}

namespace {
// A node's position plus a design offset, carried from its parent's space into the
// screen's.
Vec2 besideNode(const ScreenBase& screen, const Node& node, Vec2 offset) {
    // The sum is in the parent's space, so the offset is scaled before the conversion: at
    // minFactor 0.5 an offset of (20, 0) adds 10 parent units, which the parent's own transform
    // then carries on.
    Vec2 point = node.position() + offset * screen.minFactor;
    return convertBetween(node.parent(), &screen, point);
}
}  // namespace

Vec2 ScreenPoint::resolveIn(const ScreenBase& screen) const {
    switch (kind_) {
        case Kind::Design: return screen.mapPoint(mapping_, point_);
        case Kind::Inside: {
            Ref<Node> node = node_ ? node_(screen) : nullptr;
            if (!node) return screen.windowCentre();
            return convertBetween(node.get(), &screen, point_);
        }
        case Kind::RelativeTo: {
            Ref<Node> node = node_ ? node_(screen) : nullptr;
            if (!node) return screen.windowCentre();
            return besideNode(screen, *node, point_);
        }
        case Kind::RandomOf: {
            std::vector<Ref<Node>> shown;
            if (nodes_)
                for (const Ref<Node>& node : nodes_(screen))
                    if (node && node->isVisible()) shown.push_back(node);
            if (shown.empty()) return screen.windowCentre();
            // The empty list has returned above, so the remainder never divides by zero; with 3
            // nodes shown, a draw of 7 picks index 1.
            const Ref<Node>& chosen = shown[static_cast<size_t>(random::crand()) % shown.size()];
            return besideNode(screen, *chosen, point_);
        }
    }
    return point_;
}

Vec2 convertBetween(const Node* from, const Node* to, Vec2 point) {
    if (from == to) return point;
    Vec2 world = from ? from->convertToWorldSpace(point) : point;
    return to ? to->convertToNodeSpace(world) : world;
}

Rect boxIn(const Node& node, const Node* space) {
    if (node.parent() == space) return node.boundingBox();
    Rect box = node.boundingBox();
    // A node at scale 0 has an empty box, wherever it is seen from.
    if (box.empty()) return Rect(convertBetween(node.parent(), space, box.origin), Size());
    // Maps the untransformed content rectangle through the whole chain at once, read right to
    // left: node to parent, parent to world, world to `space`. Converting boundingBox() instead
    // would box an already boxed shape, and a rotated node could come out too large.
    Affine toWorld = node.parent() ? node.parent()->nodeToWorldTransform() : Affine::identity();
    Affine fromWorld = space ? space->worldToNodeTransform() : Affine::identity();
    return (fromWorld * toWorld * node.nodeToParentTransform())
        .applyToRect(Rect(0, 0, node.contentSize().width, node.contentSize().height));
}

}  // namespace cradle
