// The director runs the game: the running scene, the frame clock, input delivery and the
// per-frame advance of every running node's timers and actions.
//
// One frame (`stepFrame`): a requested end of the run takes effect; a requested scene
// replacement takes effect (the old scene's actions, timers and listeners stop for good
// and it is released); queued input is delivered; the clock advances by one frame
// interval and timers and actions advance by it. Drawing is the runner's business,
// after the frame.
//
// Time is injected: nothing reads the wall clock. Runners call `stepFrame` at 60 frames
// per second, tests and headless runs as fast as they like. While paused (the application
// is in the background) frames do nothing at all.
//
// There is one director; `reset()` returns it to its first state (tests, runners).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/layer.hpp"
#include "engine/core/math.hpp"
#include "engine/input/input.hpp"

namespace cradle {

class Canvas;

class Director {
public:
    static Director& instance();

    // --- window ---------------------------------------------------------------------
    void setWinSize(Size size) { winSize_ = size; }
    Size winSize() const { return winSize_; }
    // Window points (origin bottom-left) to scene points. The scene covers the window
    // one to one.
    Vec2 convertToScene(Vec2 windowPoint) const { return windowPoint; }

    // --- scenes ---------------------------------------------------------------------
    // Shows the first scene at once.
    void runWithScene(const Ref<Scene>& scene);
    // Replaces the running scene at the start of the next frame. A later request in the
    // same frame wins.
    void replaceScene(const Ref<Scene>& scene);
    const Ref<Scene>& runningScene() const { return running_; }
    bool hasPendingScene() const { return pending_ != nullptr; }

    // --- the run --------------------------------------------------------------------
    // Ends the run at the start of the next frame.
    void end() { endRequested_ = true; }
    bool hasEnded() const { return ended_; }
    bool isEndRequested() const { return endRequested_; }

    // The background and foreground hooks: nothing advances while paused.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void setAnimationInterval(double seconds) { interval_ = seconds > 0 ? seconds : interval_; }
    double animationInterval() const { return interval_; }
    void setDisplayStats(bool shown) { displayStats_ = shown; }
    bool displayStats() const { return displayStats_; }

    // --- frames ---------------------------------------------------------------------
    void stepFrame();
    // Steps whole frames until `seconds` more of game time have passed (rounded to the
    // nearest frame).
    void advance(double seconds);
    // Game seconds since the start of the run, and the number of the current frame.
    double time() const { return time_; }
    std::uint64_t frame() const { return frame_; }

    // Draws the running scene (the runner calls this after a frame).
    void draw(Canvas& canvas) const;

    // --- input ----------------------------------------------------------------------
    void queueTouch(TouchPhase phase, int id, Vec2 windowPoint);
    void queueKey(int keyCode);
    // True while input waits for a frame to deliver it.
    bool hasQueuedInput() const { return !input_.empty(); }
    size_t queuedInputCount() const { return input_.size(); }
    EventDispatcher& eventDispatcher() { return dispatcher_; }

    // Back to the first state: no scene, clock at 0, no input, not paused, not ended.
    void reset();

    // True while timers and actions are being advanced (so things started now join the
    // time line from the next frame).
    bool isAdvancing() const { return advancing_; }

private:
    friend class Node;
    Director();
    void applyPendingScene();
    // Leaves the running scene and cleans up a pending one (the end of the run, a reset);
    // no node ticks afterwards.
    void dropScenes();
    void deliverInput();
    void advanceNodes(double dt);
    void registerNode(const Ref<Node>& node);
    template <typename ShouldDrop>
    void dropTickingNodes(const ShouldDrop& shouldDrop);
    void enterScene(const Ref<Scene>& scene);
    void leaveScene(const Ref<Scene>& scene);
    // Notes an action begun during this frame's advance, so that the node's pass skips it
    // and `runStartedThisFrame` starts it.
    void startDuringAdvance(const Ref<Node>& node, const Ref<Action>& action);
    // Starts actions begun during this frame's advance: their leading instant steps run
    // now, their timed steps from the next frame.
    void runStartedThisFrame();

    Size winSize_{640, 1136};
    Ref<Scene> running_;
    Ref<Scene> pending_;
    bool endRequested_ = false;
    bool ended_ = false;
    bool paused_ = false;
    bool displayStats_ = false;
    double interval_ = 1.0 / 60.0;
    double time_ = 0;
    std::uint64_t frame_ = 0;
    bool advancing_ = false;

    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 location;
        int keyCode;
    };
    std::deque<InputEvent> input_;
    EventDispatcher dispatcher_;

    std::vector<Ref<Node>> tickingNodes_;
    std::vector<std::pair<Ref<Node>, Ref<Action>>> startedThisFrame_;
};

}  // namespace cradle
