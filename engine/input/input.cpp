/*
 * Keeps touch and key listeners paired with weak references to their owner nodes and hands each
 * event to them front to back. For every event the dispatcher drops entries whose owner is gone,
 * numbers the scene tree in drawing order and sorts the remaining listeners by their owner's
 * number, highest first. Touches also pass through a table of active touches, keyed by id, which
 * supplies the start and previous locations. Handlers run last, after that table is up to date.
 */
#include "engine/input/input.hpp"

#include <algorithm>
#include <unordered_map>

#include "engine/core/node.hpp"
#include "engine/trace/trace.hpp"

namespace cradle {

Ref<TouchListener> TouchListener::create() { return make<TouchListener>(); }

void TouchListener::setEnabled(bool enabled) {
    enabled_ = enabled;
    trace::emit("touch", {{"enabled", enabled}});
}

Ref<KeyListener> KeyListener::create() { return make<KeyListener>(); }

// A null listener or owner is ignored. Adding the same pair twice makes two entries, so the
// listener hears an event twice; removal erases both.
void EventDispatcher::addTouchListener(const Ref<TouchListener>& listener, const Ref<Node>& owner) {
    if (listener && owner) touchListeners_.push_back({listener, owner});
}

void EventDispatcher::addKeyListener(const Ref<KeyListener>& listener, const Ref<Node>& owner) {
    if (listener && owner) keyListeners_.push_back({listener, owner});
}

void EventDispatcher::removeTouchListener(const Ref<TouchListener>& listener) {
    std::erase_if(touchListeners_, [&](const auto& e) { return e.listener == listener; });
}

void EventDispatcher::removeKeyListener(const Ref<KeyListener>& listener) {
    std::erase_if(keyListeners_, [&](const auto& e) { return e.listener == listener; });
}

void EventDispatcher::removeAll() {
    touchListeners_.clear();
    keyListeners_.clear();
    // Forgetting the touches as well means a finger still down starts afresh at its next event.
    activeTouches_.clear();
}

namespace {
// Numbers every node of the tree in drawing order.
void numberInDrawingOrder(const Node* node, std::unordered_map<const Node*, int>& order, int& next) {
    const auto& children = node->children();
    size_t i = 0;
    // Relies on children being sorted by local z-order: the loop stops at the first child that is
    // not negative. Children with z -1, 0 and 2 give -1 the number 0, the node itself 1, then 2
    // and 3.
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        numberInDrawingOrder(children[i].get(), order, next);
    order[node] = next++;
    for (; i < children.size(); ++i) numberInDrawingOrder(children[i].get(), order, next);
}

bool isInTree(const Node* node, const Node* root) {
    for (const Node* n = node; n; n = n->parent())
        if (n == root) return true;
    return false;
}
}  // namespace

template <class L>
std::vector<EventDispatcher::Entry<L>> EventDispatcher::listenersFrontToBack(
    std::vector<Entry<L>>& entries, const Node* root) {
    // Runs before the root check, so entries of dead owners are dropped even when there is no
    // scene.
    std::erase_if(entries, [](const auto& e) { return e.owner.expired(); });
    std::vector<std::pair<int, Entry<L>>> live;
    if (!root) return {};
    std::unordered_map<const Node*, int> order;
    bool numbered = false;
    for (const auto& entry : entries) {
        auto owner = entry.owner.lock();
        if (!owner || !owner->isRunning() || !isInTree(owner.get(), root)) continue;
        // The tree is numbered at most once per event, and not at all when no listener qualifies.
        if (!numbered) {
            int next = 0;
            numberInDrawingOrder(root, order, next);
            numbered = true;
        }
        live.push_back({order[owner.get()], entry});
    }
    // A stable sort keeps listeners of the same owner in the order they were added.
    std::stable_sort(live.begin(), live.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Entry<L>> result;
    for (auto& item : live) result.push_back(item.second);
    return result;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 location, const Node* root,
                                    const std::function<bool()>& shouldStop) {
    auto record = std::find_if(activeTouches_.begin(), activeTouches_.end(),
                               [id](const TouchRecord& r) { return r.id == id; });
    Touch touch;
    touch.id = id;
    touch.location = location;
    // A repeated Began for a known id replaces its record, so the start location is the new one.
    if (phase == TouchPhase::Began || record == activeTouches_.end()) {
        // A move can come without a down (a finger that went down elsewhere): it starts
        // where it is first seen.
        if (record != activeTouches_.end()) activeTouches_.erase(record);
        activeTouches_.push_back({id, location, location});
        record = activeTouches_.end() - 1;
    }
    // Read the record before updating it. For events at (10,10), (15,12) and (20,12), the third
    // reports start (10,10) and previous (15,12).
    touch.startLocation = record->start;
    touch.previousLocation = record->previous;
    record->previous = location;
    // Erased before any handler runs, since a handler may change activeTouches_ and invalidate the
    // iterator; record is not used after this.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) activeTouches_.erase(record);

    const std::vector<Touch> touches{touch};
    // The loop walks a copy whose entries hold Refs, so handlers can add or remove listeners
    // without disturbing it. A listener added now first hears the next event.
    for (auto& entry : listenersFrontToBack(touchListeners_, root)) {
        if (shouldStop && shouldStop()) return;
        auto owner = entry.owner.lock();
        // Checked again here because an earlier handler may have disabled this listener or taken
        // its owner out of the scene.
        if (!owner || !owner->isRunning() || !entry.listener->isEnabled()) continue;
        const TouchListener& listener = *entry.listener;
        const TouchListener::Handler* handler = nullptr;
        switch (phase) {
            case TouchPhase::Began: handler = &listener.onTouchesBegan; break;
            case TouchPhase::Moved: handler = &listener.onTouchesMoved; break;
            case TouchPhase::Ended: handler = &listener.onTouchesEnded; break;
            case TouchPhase::Cancelled: handler = &listener.onTouchesCancelled; break;
        }
        // Copy the handler: it may replace itself or drop the listener while it runs.
        auto call = *handler;
        if (call) call(touches);
    }
}

void EventDispatcher::dispatchKey(int keyCode, const Node* root,
                                  const std::function<bool()>& shouldStop) {
    for (auto& entry : listenersFrontToBack(keyListeners_, root)) {
        if (shouldStop && shouldStop()) return;
        auto owner = entry.owner.lock();
        if (!owner || !owner->isRunning() || !entry.listener->isEnabled()) continue;
        auto call = entry.listener->onKeyReleased;
        if (call) call(keyCode);
    }
}

}  // namespace cradle
