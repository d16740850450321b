/*
 * Turns one finger's touch into either a button press or a drag of the container, whose y position
 * is the only record of the scroll offset. touchBegan fills `touch_`; touchMoved and touchEnded
 * compare its id to ignore other fingers. Before a button is told anything, `touch_` is brought up
 * to date, because the button's handler may call back into the list. Jumps, resizes and drags go
 * through setOffset, which clamps, while scrollToTop runs an action on the container that the
 * jumps and a new touch stop first.
 */
#include "engine/ui/scroll_view.hpp"

#include <algorithm>

#include "engine/actions/actions.hpp"
#include "engine/core/director.hpp"
#include "engine/core/log.hpp"
#include "engine/render/canvas.hpp"
#include "engine/ui/image_button.hpp"

namespace cradle {
namespace {

// The front-most visible, enabled button under `worldPoint` in the subtree of `node`, in
// the reverse of drawing order: children at z >= 0 (last drawn first), the node, then the
// children at z < 0.
Ref<ImageButton> frontButtonAt(const Ref<Node>& node, Vec2 worldPoint) {
    // A hidden node hides its whole subtree, so buttons below it are skipped even if they are
    // visible themselves.
    if (!node->isVisible()) return nullptr;
    const auto& children = node->children();
    // The split relies on the children being in ascending z order. With z values -1, 0 and 2, the
    // search tries 2, then 0, then the node itself, then -1.
    auto firstNonNegative = std::find_if(children.begin(), children.end(),
                                         [](const Ref<Node>& c) { return c->localZOrder() >= 0; });
    for (auto it = children.rbegin(); it != std::make_reverse_iterator(firstNonNegative); ++it)
        if (auto found = frontButtonAt(*it, worldPoint)) return found;
    // Only buttons can stop the search: a plain picture in front does not block one, and a
    // disabled button lets the search go on to whatever lies behind it.
    if (auto button = std::dynamic_pointer_cast<ImageButton>(node))
        if (button->hitTest(worldPoint)) return button;
    for (auto it = std::make_reverse_iterator(firstNonNegative); it != children.rend(); ++it)
        if (auto found = frontButtonAt(*it, worldPoint)) return found;
    return nullptr;
}

}  // namespace

Ref<ScrollView> ScrollView::create(Size viewport) {
    return make<ScrollView>(viewport);
}

ScrollView::ScrollView(Size viewport) {
    setContentSize(viewport);
    container_ = Node::create();
    container_->setAnchorPoint({0, 0});
    container_->setContentSize(viewport);
    addChild(container_);

    listener_ = TouchListener::create();
    // The dispatcher calls these only while this node is alive and in the running scene.
    listener_->onTouchesBegan = [this](const std::vector<Touch>& touches) {
        for (const Touch& t : touches) touchBegan(t);
    };
    listener_->onTouchesMoved = [this](const std::vector<Touch>& touches) {
        for (const Touch& t : touches) touchMoved(t);
    };
    listener_->onTouchesEnded = [this](const std::vector<Touch>& touches) {
        for (const Touch& t : touches) touchEnded(t, false);
    };
    listener_->onTouchesCancelled = [this](const std::vector<Touch>& touches) {
        for (const Touch& t : touches) touchEnded(t, true);
    };
}

// --- content and offsets ------------------------------------------------------------------

void ScrollView::setInnerContainerSize(Size size) {
    Size viewport = contentSize();
    container_->setContentSize(
        {std::max(size.width, viewport.width), std::max(size.height, viewport.height)});
    // The top end depends on the container's height, so the jump has to follow the resize.
    jumpToTop();
}

void ScrollView::setContentSize(Size viewport) {
    Node::setContentSize(viewport);
    // The constructor sets the viewport before the container exists.
    if (!container_) return;
    Size inner = container_->contentSize();
    container_->setContentSize(
        {std::max(inner.width, viewport.width), std::max(inner.height, viewport.height)});
    // The offset is kept unless it falls outside the new ends. With content 1000 high, growing the
    // viewport from 400 to 500 moves the top end from -600 to -500, so an offset of -600 becomes
    // -500.
    setOffset(offset());
}

Size ScrollView::innerContainerSize() const {
    return container_->contentSize();
}

void ScrollView::setBounceEnabled(bool enabled) {
    if (enabled) log::warn("scroll list: bounce is not supported; the content stops at its ends");
}

float ScrollView::offset() const {
    return container_->position().y;
}

float ScrollView::topEndOffset() const {
    // A viewport 400 high over content 1000 high gives -600. The result is never above 0, which
    // keeps the lower bound of the clamp in setOffset at or below the upper one.
    return std::min(0.0f, contentSize().height - container_->contentSize().height);
}

void ScrollView::setOffset(float offset) {
    container_->setPosition(0, std::clamp(offset, topEndOffset(), bottomEndOffset()));
}

void ScrollView::jumpToBottom() {
    stopAutoScroll();
    setOffset(bottomEndOffset());
}

void ScrollView::jumpToTop() {
    stopAutoScroll();
    setOffset(topEndOffset());
}

void ScrollView::scrollToTop(double seconds, bool attenuated) {
    stopAutoScroll();
    if (seconds <= 0) {
        setOffset(topEndOffset());
        return;
    }
    // The duration is the same however far the content has to travel, and the target is the top
    // end as it stands now.
    Ref<IntervalAction> move = act::moveTo(seconds, {0, topEndOffset()});
    autoScroll_ = attenuated ? act::ease(move, easing::cubicOut) : move;
    container_->runAction(autoScroll_);
}

bool ScrollView::isAutoScrolling() const {
    // `autoScroll_` stays set after the action finishes by itself, so a non-null pointer alone
    // does not mean the list is moving.
    return autoScroll_ && !autoScroll_->isDone() && !autoScroll_->isStopped();
}

void ScrollView::stopAutoScroll() {
    if (autoScroll_) container_->stopAction(autoScroll_);
    autoScroll_.reset();
}

// --- touches ------------------------------------------------------------------------------

void ScrollView::setEnabled(bool enabled) {
    enabled_ = enabled;
    if (enabled || !touch_) return;
    // The button is taken out and the touch forgotten before the report, so a handler that calls
    // back into the list finds no touch in progress.
    Ref<ImageButton> pressed = std::move(touch_->pressed);
    touch_.reset();
    if (pressed) pressed->report(TouchEventKind::Cancelled);
}

Rect ScrollView::viewportWorldRect() const {
    Size size = contentSize();
    return nodeToWorldTransform().applyToRect(Rect(0, 0, size.width, size.height));
}

// Visibility is a flag on each node, so a hidden ancestor has to be looked for up to the root.
bool ScrollView::isShownOnScreen() const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

Ref<ImageButton> ScrollView::buttonAt(Vec2 worldPoint) const {
    return frontButtonAt(container_, worldPoint);
}

void ScrollView::touchBegan(const Touch& touch) {
    // One finger at a time: a second finger neither scrolls nor presses.
    if (touch_ || !enabled_ || !isShownOnScreen()) return;
    Vec2 world = Director::instance().convertToScene(touch.location);
    if (!viewportWorldRect().containsPoint(world)) return;
    // The finger takes over from an automatic scroll.
    stopAutoScroll();
    // The offset is read after the automatic scroll has stopped, so the drag starts from where the
    // content really is.
    touch_ = Tracked{touch.id, world, offset(), false, nullptr};
    if (auto button = buttonAt(world)) {
        // Stored before the report, so that a handler which disables the list gets this button
        // cancelled.
        touch_->pressed = button;
        button->report(TouchEventKind::Began);
    }
}

void ScrollView::touchMoved(const Touch& touch) {
    if (!touch_ || touch_->id != touch.id) return;
    Vec2 world = Director::instance().convertToScene(touch.location);
    // The distance is measured from where the finger went down, in any direction, and must exceed
    // 8: a move of (0, 8) is still a press, (6, 6), about 8.5, is a drag. Once set, `dragging`
    // stays set even if the finger comes back.
    if (!touch_->dragging && (world - touch_->startWorld).length() > kDragThreshold) {
        touch_->dragging = true;
        if (Ref<ImageButton> pressed = std::move(touch_->pressed)) {
            touch_->pressed.reset();
            pressed->report(TouchEventKind::Cancelled);
            // The handler may have disabled the list or ended the touch.
            if (!touch_) return;
        }
    }
    if (touch_->dragging) {
        // The point that was grabbed stays under the finger (in this node's space, so a
        // scaled list scrolls at the finger's pace).
        float moved = convertToNodeSpace(world).y - convertToNodeSpace(touch_->startWorld).y;
        // Counting from the starting offset, not the last move, avoids adding up errors: from
        // -600, a finger 50 higher gives -550. After overrunning an end, the content moves again
        // only when the finger is back within range.
        setOffset(touch_->startOffset + moved);
    } else if (touch_->pressed) {
        Ref<ImageButton> pressed = touch_->pressed;
        pressed->report(TouchEventKind::Moved);
    }
}

void ScrollView::touchEnded(const Touch& touch, bool cancelled) {
    if (!touch_ || touch_->id != touch.id) return;
    Vec2 world = Director::instance().convertToScene(touch.location);
    Ref<ImageButton> pressed = std::move(touch_->pressed);
    touch_.reset();
    if (!pressed) return;
    // hitTest knows nothing of the clip, so the viewport is checked too; otherwise lifting on a
    // part of the button scrolled out of view would count as Ended.
    bool onButton =
        !cancelled && viewportWorldRect().containsPoint(world) && pressed->hitTest(world);
    pressed->report(onButton ? TouchEventKind::Ended : TouchEventKind::Cancelled);
}

// --- lifecycle and drawing ------------------------------------------------------------------

void ScrollView::onEnter() {
    Node::onEnter();
    // Registration waits until here because shared_from_this cannot be used in the constructor.
    Director::instance().eventDispatcher().addTouchListener(listener_, shared_from_this());
}

void ScrollView::onExit() {
    Director::instance().eventDispatcher().removeTouchListener(listener_);
    // Nothing of a scene that is going away may run, so the pressed button is let go
    // without a report.
    if (touch_ && touch_->pressed) touch_->pressed->letGo();
    touch_.reset();
    Node::onExit();
}

void ScrollView::visit(Canvas& canvas, const Affine& parentToWorld) const {
    if (!isVisible()) return;
    Affine toWorld = parentToWorld * nodeToParentTransform();
    Size size = contentSize();
    // The clip uses the same transform as the node's own drawing, and is popped afterwards so that
    // nodes drawn later are not cut by it.
    canvas.pushClip(toWorld.applyToRect(Rect(0, 0, size.width, size.height)));
    Node::visit(canvas, parentToWorld);
    canvas.popClip();
}

}  // namespace cradle
