/*
 * Turns finger and mouse events into one stream of touches for the sink, with IDs drawn from a
 * single pool. A touch must begin here before its moves and its end are passed on, and it keeps
 * its ID until then. Finger events also stamp the time that decides whether a later mouse press is
 * believed.
 */
#include "engine/platform/pointer_tracker.hpp"

namespace cradle {

int PointerTracker::touchesDown() const {
    return static_cast<int>(fingers_.size()) + (mouseDown_ ? 1 : 0);
}

int PointerTracker::lowestFreeId() const {
    for (int id = 0;; ++id) {
        // `mouse_` keeps its old ID after release, so it counts only while the button is down.
        // With IDs 0 and 2 held, the result is 1.
        bool used = mouseDown_ && mouse_.id == id;
        for (const auto& [identifier, held] : fingers_) used = used || held.id == id;
        if (!used) return id;
    }
}

bool PointerTracker::mouseLooksMadeUp(double timeMs) const {
    // After a finger event at 5000 ms, a press at 5999 is ignored and one at 6000 accepted. The
    // hugely negative initial time lets a first press through.
    return !fingers_.empty() || timeMs - lastTouchMs_ < kMouseAfterTouchMs;
}

void PointerTracker::touch(TouchPhase phase, long identifier, Vec2 point, double timeMs,
                           PlatformEventSink& sink) {
    lastTouchMs_ = timeMs;
    auto found = fingers_.find(identifier);
    if (phase == TouchPhase::Began) {
        // A second start of a finger already down (a browser that lost its end): it goes
        // on as the same touch.
        if (found != fingers_.end()) return;
        Held held{lowestFreeId(), point};
        fingers_[identifier] = held;
        sink.touch(TouchPhase::Began, held.id, point);
        return;
    }
    if (found == fingers_.end()) return;
    int id = found->second.id;
    if (phase == TouchPhase::Moved) {
        found->second.last = point;
        sink.touch(TouchPhase::Moved, id, point);
        return;
    }
    // Erased before the sink is told, so `touchesDown` no longer counts this finger during the
    // call; `id` was copied out beforehand.
    fingers_.erase(found);
    sink.touch(phase, id, point);
}

void PointerTracker::mouse(MousePhase phase, Vec2 point, double timeMs, PlatformEventSink& sink) {
    switch (phase) {
        case MousePhase::Down:
            if (mouseDown_ || mouseLooksMadeUp(timeMs)) return;
            mouse_ = Held{lowestFreeId(), point};
            mouseDown_ = true;
            sink.touch(TouchPhase::Began, mouse_.id, point);
            return;
        case MousePhase::Move:
            if (!mouseDown_) return;
            mouse_.last = point;
            sink.touch(TouchPhase::Moved, mouse_.id, point);
            return;
        case MousePhase::Up:
            if (!mouseDown_) return;
            mouseDown_ = false;
            sink.touch(TouchPhase::Ended, mouse_.id, point);
            return;
    }
}

void PointerTracker::cancelAll(PlatformEventSink& sink) {
    // The loop runs over a local map, so a sink that calls back into the tracker cannot invalidate
    // the iteration.
    auto fingers = std::move(fingers_);
    fingers_.clear();
    for (const auto& [identifier, held] : fingers)
        sink.touch(TouchPhase::Cancelled, held.id, held.last);
    if (mouseDown_) {
        mouseDown_ = false;
        sink.touch(TouchPhase::Cancelled, mouse_.id, mouse_.last);
    }
}

}  // namespace cradle
