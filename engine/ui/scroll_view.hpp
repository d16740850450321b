// ScrollView: a vertical scroll list. A viewport (the node's content size, in points of its
// own space) shows part of a taller scrolling content, the `container()`, which holds the
// list's buttons and pictures.
//
// Geometry: the viewport is the rectangle (0, 0, width, height) of the scroll view, placed
// by its anchor and position like any node. The container's bottom-left corner sits at
// (0, offset): offset 0 shows the bottom end of the content, offset (viewport height −
// content height) shows the top end. Offsets stay between the two ends: there is no bounce
// and no fling; the content stops when the finger lifts.
//
// Touches: the scroll view owns a touch listener (registered while it is part of the
// running scene) and follows one finger at a time. A touch that goes down inside the
// viewport of a visible, enabled list presses the image button under it, if any; once the
// finger has moved more than `kDragThreshold` points the list scrolls with the finger, and
// the pressed button gets Cancelled instead of Ended. Lifting on the pressed button reports
// Ended; lifting elsewhere reports Cancelled. Touches outside the viewport reach nothing in
// the list, and content scrolled out of view is neither drawn nor hit.
//
// Timing: `scrollToTop` moves the content over a duration in game seconds (an action on the
// container); a touch inside the list, or any jump, stops it.
//
// Drawing: the children are drawn inside a clip of the viewport's rectangle in world
// points.
#pragma once

#include <optional>
#include <vector>

#include "engine/core/node.hpp"
#include "engine/input/input.hpp"

namespace cradle {

class Action;
class ImageButton;

class ScrollView : public Node {
  public:
    // How far, in window points, a finger must move before the touch is a drag.
    static constexpr float kDragThreshold = 8;

    // A list with a viewport of `viewport` points; the content starts as large as the
    // viewport.
    static Ref<ScrollView> create(Size viewport);

    // The node holding the scrolling content; add the list's buttons to it.
    const Ref<Node>& container() const { return container_; }

    // The size of the scrolling content in points (at least the viewport's); the list then
    // shows the content's top end.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const;

    // Scrolling is vertical only. Bounce is never done: passing true only logs a warning,
    // and the content still stops at its ends.
    void setBounceEnabled(bool enabled);
    bool isBounceEnabled() const { return false; }

    // The content's offset in points (see above), and its two ends.
    float offset() const;
    float topEndOffset() const;
    float bottomEndOffset() const { return 0; }

    void jumpToBottom();
    void jumpToTop();
    // Scrolls to the top end in `seconds` of game time; `attenuated` slows it down towards
    // the end (ease out) instead of a constant speed. Zero seconds jumps.
    void scrollToTop(double seconds, bool attenuated);
    bool isAutoScrolling() const;

    // A disabled list ignores touches; disabling during a touch cancels its pressed button.
    // An automatic scroll goes on.
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    // The viewport's rectangle in world points.
    Rect viewportWorldRect() const;
    // Changes the viewport; the content grows to fill it and stays between its ends.
    void setContentSize(Size viewport) override;

    void onEnter() override;
    void onExit() override;
    void visit(Canvas& canvas, const Affine& parentToWorld) const override;

  protected:
    explicit ScrollView(Size viewport);

  private:
    void setOffset(float offset);
    void stopAutoScroll();
    bool isShownOnScreen() const;
    Ref<ImageButton> buttonAt(Vec2 worldPoint) const;
    void releaseTouch(bool cancelled, Vec2 worldPoint);

    void touchBegan(const Touch& touch);
    void touchMoved(const Touch& touch);
    void touchEnded(const Touch& touch, bool cancelled);

    Ref<Node> container_;
    Ref<TouchListener> listener_;
    Ref<Action> autoScroll_;
    bool enabled_ = true;

    // The finger being followed.
    struct Tracked {
        int id;
        Vec2 startWorld;    // where it went down
        float startOffset;  // the content's offset then
        bool dragging = false;
        Ref<ImageButton> pressed;
    };
    std::optional<Tracked> touch_;
};

}  // namespace cradle
