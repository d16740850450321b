#include "engine/core/director.hpp"

#include <cmath>

#include "engine/actions/action.hpp"
#include "engine/core/log.hpp"
#include "engine/trace/trace.hpp"

namespace cradle {

Director& Director::instance() {
    static Director director;
    return director;
}

Director::Director() {
    trace::setClock({[] { return Director::instance().time(); },
                     [] { return Director::instance().frame(); }});
}

void Director::reset() {
    dropScenes();
    endRequested_ = ended_ = paused_ = false;
    displayStats_ = false;
    interval_ = 1.0 / 60.0;
    time_ = 0;
    frame_ = 0;
    advancing_ = false;
    input_.clear();
    dispatcher_.removeAll();
    startedThisFrame_.clear();
}

void Director::dropScenes() {
    if (running_) leaveScene(running_);
    if (pending_) pending_->cleanup();
    running_.reset();
    pending_.reset();
    dropTickingNodes([](const Node&) { return true; });
}

void Director::enterScene(const Ref<Scene>& scene) {
    running_ = scene;
    scene->onEnter();
    trace::emit("scene", {{"name", scene->name()}});
}

void Director::leaveScene(const Ref<Scene>& scene) {
    scene->onExit();
    scene->cleanup();
}

void Director::runWithScene(const Ref<Scene>& scene) {
    if (!scene) return;
    if (running_) {
        replaceScene(scene);
        return;
    }
    enterScene(scene);
}

void Director::replaceScene(const Ref<Scene>& scene) {
    if (!scene) return;
    if (!running_) {
        enterScene(scene);
        return;
    }
    if (pending_ && pending_ != scene) pending_->cleanup();
    pending_ = scene;
}

void Director::applyPendingScene() {
    if (!pending_) return;
    Ref<Scene> old = std::move(running_);
    Ref<Scene> next = std::move(pending_);
    if (old) leaveScene(old);
    // Drop the old scene's nodes from the ticking list now, so nothing of it advances.
    dropTickingNodes([](const Node& n) { return !n.isRunning(); });
    enterScene(next);
}

void Director::stepFrame() {
    if (paused_ || ended_) return;
    ++frame_;
    if (endRequested_) {
        ended_ = true;
        trace::emit("end");
        dropScenes();
        return;
    }
    applyPendingScene();
    deliverInput();
    time_ += interval_;
    advanceNodes(interval_);
}

void Director::advance(double seconds) {
    auto frames = static_cast<long long>(std::llround(seconds / interval_));
    for (long long i = 0; i < frames && !ended_; ++i) stepFrame();
}

void Director::draw(Canvas& canvas) const {
    if (running_) running_->visit(canvas, Affine::identity());
}

void Director::queueTouch(TouchPhase phase, int id, Vec2 windowPoint) {
    // After the end nothing is delivered; keeping it would only grow the queue.
    if (ended_) return;
    input_.push_back({false, phase, id, windowPoint, 0});
}

void Director::queueKey(int keyCode) { input_.push_back({true, TouchPhase::Began, 0, {}, keyCode}); }

void Director::deliverInput() {
    // A handler that asks for another scene, or for the end of the run, is the last one
    // the old scene hears: what is still queued waits for the next frame.
    auto interrupted = [this] { return pending_ != nullptr || endRequested_; };
    while (!input_.empty() && !interrupted()) {
        InputEvent event = input_.front();
        input_.pop_front();
        Ref<Scene> scene = running_;
        if (!scene) continue;
        if (event.isKey)
            dispatcher_.dispatchKey(event.keyCode, scene.get(), interrupted);
        else
            dispatcher_.dispatchTouch(event.phase, event.id, event.location, scene.get(),
                                      interrupted);
    }
}

void Director::registerNode(const Ref<Node>& node) { tickingNodes_.push_back(node); }

void Director::advanceNodes(double dt) {
    advancing_ = true;
    // The pass owns the list: it keeps every node of it alive whatever the call-backs do,
    // and what registers during the pass goes on a fresh list and waits for the next
    // frame. Moving the list costs nothing, where a copy would touch every node's count.
    std::vector<Ref<Node>> nodes = std::move(tickingNodes_);
    tickingNodes_.clear();
    for (const auto& node : nodes)
        if (!node->actions_.empty() && node->isRunning() && node->registeredForTicks_)
            node->advanceActions(dt);
    for (const auto& node : nodes)
        if (!node->timers_.empty() && node->isRunning() && node->registeredForTicks_)
            node->advanceTimers(dt);
    runStartedThisFrame();
    advancing_ = false;
    // The nodes of the pass first, then those that registered during it.
    if (!tickingNodes_.empty()) {
        nodes.insert(nodes.end(), std::make_move_iterator(tickingNodes_.begin()),
                     std::make_move_iterator(tickingNodes_.end()));
        tickingNodes_.clear();
    }
    tickingNodes_.swap(nodes);
    dropTickingNodes([](const Node& n) { return !n.isRunning() || !n.hasWork(); });
}

template <typename ShouldDrop>
void Director::dropTickingNodes(const ShouldDrop& shouldDrop) {
    std::erase_if(tickingNodes_, [&](const Ref<Node>& n) {
        if (!shouldDrop(*n)) return false;
        n->registeredForTicks_ = false;
        return true;
    });
}

void Director::startDuringAdvance(const Ref<Node>& node, const Ref<Action>& action) {
    action->startedThisFrame_ = true;
    startedThisFrame_.push_back({node, action});
}

void Director::runStartedThisFrame() {
    // Bounded: a chain of call-backs that keeps starting instant actions must not hang
    // the frame.
    for (int round = 0; round < 1000 && !startedThisFrame_.empty(); ++round) {
        auto started = std::move(startedThisFrame_);
        startedThisFrame_.clear();
        for (auto& [node, action] : started) {
            action->startedThisFrame_ = false;
            if (!node->isRunning() || !node->isLive(*action)) continue;
            action->step(0);
        }
    }
    if (!startedThisFrame_.empty()) {
        log::warn("actions kept starting each other within one frame; the rest wait");
        for (auto& [node, action] : startedThisFrame_) action->startedThisFrame_ = false;
        startedThisFrame_.clear();
    }
}

}  // namespace cradle
