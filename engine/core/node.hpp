// Node: the element of the scene graph.
//
// Ownership: a parent holds its children (`Ref`), a child knows its parent by a plain
// pointer that the parent clears when it lets the child go. Screens may keep their own
// `Ref`s to nodes; a node that has left the graph stays valid and can be moved, hidden or
// converted as usual. Nodes are made only through `create()` / `make<T>()`.
//
// Timing: a node's actions and timers advance only while it is part of the running scene
// (between `onEnter` and `onExit`). Removing a node with cleanup stops all of them.
//
// Units: positions in points of the parent's space, rotation in degrees (positive turns
// clockwise on screen), durations in seconds. Opacity is the node's own exact 8-bit value;
// it does not fade the children. Visibility does hide the children.
//
// Sections: geometry; appearance; tree; coordinate conversion; actions; timers; lifecycle;
// drawing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/ref.hpp"

namespace cradle {

class Action;
class Canvas;
class Director;

class Node : public std::enable_shared_from_this<Node> {
public:
    static Ref<Node> create();
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    // --- geometry -------------------------------------------------------------------
    void setPosition(Vec2 position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 position() const { return position_; }

    // Anchor in fractions of the content size; (0.5, 0.5) is the default for every node.
    void setAnchorPoint(Vec2 anchor);
    Vec2 anchorPoint() const { return anchor_; }

    virtual void setContentSize(Size size);
    Size contentSize() const { return contentSize_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float scaleX, float scaleY);
    void setScaleX(float scaleX) { setScale(scaleX, scaleY_); }
    void setScaleY(float scaleY) { setScale(scaleX_, scaleY); }
    // The x scale (the uniform scale when both are equal).
    float scale() const { return scaleX_; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }

    // Degrees, positive clockwise.
    void setRotation(float degrees);
    float rotation() const { return rotation_; }

    // --- appearance -----------------------------------------------------------------
    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }

    void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t opacity() const { return opacity_; }

    void setColor(Color3B color) { color_ = color; }
    Color3B color() const { return color_; }

    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    void setName(std::string name) { name_ = std::move(name); }
    const std::string& name() const { return name_; }

    // Children are drawn by ascending z-order; ties in the order they were added.
    void setLocalZOrder(int z);
    int localZOrder() const { return zOrder_; }

    // --- tree -----------------------------------------------------------------------
    void addChild(const Ref<Node>& child);
    void addChild(const Ref<Node>& child, int zOrder);
    void addChild(const Ref<Node>& child, int zOrder, int tag);

    // With cleanup the child's actions and timers (and those of its subtree) are stopped.
    void removeChild(const Ref<Node>& child, bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    void removeAllChildren(bool cleanup = true);

    Node* parent() const { return parent_; }
    // Children in drawing order (by z-order, then by the order they were added).
    const std::vector<Ref<Node>>& children() const;
    Ref<Node> childByTag(int tag) const;
    Ref<Node> childByName(const std::string& name) const;

    // --- coordinate conversion --------------------------------------------------------
    // The content rectangle (0, 0, width, height) mapped into the parent's space as an
    // axis-aligned box. Hidden and transparent nodes have boxes too; children are ignored.
    Rect boundingBox() const;

    Affine nodeToParentTransform() const;
    // To the root of the tree the node is in (the scene, or the topmost ancestor of a
    // node that has left the graph).
    Affine nodeToWorldTransform() const;
    Affine worldToNodeTransform() const;

    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;

    // --- actions --------------------------------------------------------------------
    // Runs `action` on this node. Several may run at once. Returns the action.
    Ref<Action> runAction(const Ref<Action>& action);
    void stopAllActions();
    void stopAction(const Ref<Action>& action);
    void stopActionsByTag(int tag);
    // Actions started and not yet finished or stopped.
    int numberOfRunningActions() const;
    // Whether this node or one below it is still to finish something: an action that ends
    // (an endless loop never does) or a one-shot timer. Tells a screen that is busy from
    // one that waits for the player.
    bool hasPendingWork() const;

    // --- timers ---------------------------------------------------------------------
    // Calls `callback` once, `delaySeconds` after now (0: on the next frame). A timer with
    // the same key is replaced.
    void scheduleOnce(const std::string& key, double delaySeconds, std::function<void()> callback);
    // Calls `callback` every `intervalSeconds`, the first time one interval after now.
    void schedule(const std::string& key, double intervalSeconds, std::function<void()> callback);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;

    // --- lifecycle ------------------------------------------------------------------
    // True while the node is part of the running scene.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers of this node and its subtree.
    void cleanup();

    // --- drawing --------------------------------------------------------------------
    // Draws this node and its subtree: children with negative z-order first, then the
    // node itself, then the rest. Invisible nodes draw nothing.
    virtual void visit(Canvas& canvas, const Affine& parentToWorld) const;
    // Draws the node's own content (nothing for a plain node).
    virtual void draw(Canvas& canvas, const Affine& nodeToWorld) const {}

protected:
    Node();

private:
    friend class Director;
    struct Timer;

    void sortChildrenIfNeeded() const;
    void registerForTicks();
    void advanceActions(double dt);
    void advanceTimers(double dt);
    bool hasWork() const;
    void compactActions();
    // Whether this node's list runs `action` (an action run again elsewhere moves there).
    bool owns(const Action& action) const;
    bool isLive(const Action& action) const;
    void compactTimers();
    void insertChild(const Ref<Node>& child, int zOrder);
    // Tells a child already taken off the list that it left, and lets it go.
    void leaveChild(const Ref<Node>& child, bool cleanupChild);

    Vec2 position_;
    Vec2 anchor_{0.5f, 0.5f};
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    std::string name_;
    int zOrder_ = 0;
    std::uint64_t arrivalOrder_ = 0;

    Node* parent_ = nullptr;
    mutable std::vector<Ref<Node>> children_;
    mutable bool childrenNeedSort_ = false;

    bool running_ = false;
    bool registeredForTicks_ = false;
    std::vector<Ref<Action>> actions_;
    int actionIterationDepth_ = 0;
    std::vector<std::shared_ptr<Timer>> timers_;
    int timerIterationDepth_ = 0;
};

}  // namespace cradle
