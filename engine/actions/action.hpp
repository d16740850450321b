// Timed actions: the base classes.
//
// An action is started on a target node and then stepped by the frame's time. `step`
// returns the time it did not use: zero while the action runs, and the leftover of the
// frame in the step that finishes it, so a sequence hands that leftover to its next step
// in the same frame and long chains do not drift. Instant actions use no time at all.
//
// Ownership: the node that runs an action holds it; composites hold their children. The
// target is a plain pointer valid between `start` and the end of the action; the node
// is kept alive by the director while its actions are stepped.
//
// Units: seconds.
#pragma once

#include <limits>

#include "engine/core/ref.hpp"

namespace cradle {

class Node;

// Time comparisons allow for the rounding of summed frame steps (1/60 is not exact).
constexpr double kTimeEpsilon = 1e-7;

class Action {
public:
    virtual ~Action() = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    // Total length in seconds; infinity for actions that never end.
    virtual double duration() const = 0;

    // Binds the action to `target` and fixes its start values (a move-to starts from
    // wherever the node is now). Restarting an action starts it over.
    void start(Node* target);
    // Advances by `dt` seconds; returns the part of `dt` not used.
    double step(double dt) { return done_ || stopped_ ? dt : onStep(dt); }

    bool isDone() const { return done_; }
    // Stops the action and everything inside it; a stopped action never steps again.
    virtual void stop();
    bool isStopped() const { return stopped_; }

    void setTag(int tag) { tag_ = tag; }
    int tag() const { return tag_; }

    Node* target() const { return target_; }

protected:
    Action() = default;
    virtual void onStart() {}
    // Advances a started, unfinished action; returns the unused time and calls
    // `finish()` when done.
    virtual double onStep(double dt) = 0;
    void finish() { done_ = true; }

private:
    friend class Node;
    friend class Director;
    Node* target_ = nullptr;
    // The node whose list runs this action. Only compared, never followed: an action run
    // again on another node belongs to that node alone from then on.
    const Node* runner_ = nullptr;
    bool done_ = false;
    bool stopped_ = false;
    // Set for an action started while the frame's actions were being stepped: it joins
    // the time line from the next frame on (its leading instant steps still run now).
    bool startedThisFrame_ = false;
    int tag_ = -1;
};

// An action with a length: subclasses describe their state at each fraction 0..1 of it.
class IntervalAction : public Action {
public:
    double duration() const final { return duration_; }
    // Sets the state at fraction `t` (0 = start, 1 = end). Easing wrappers call it.
    virtual void update(float t) = 0;

protected:
    explicit IntervalAction(double seconds) : duration_(seconds < 0 ? 0 : seconds) {}
    double onStep(double dt) override;
    void onStart() override { elapsed_ = 0; }
    double elapsed() const { return elapsed_; }

private:
    double duration_;
    double elapsed_ = 0;
};

// An action that does all its work at once, in the step it is reached.
class InstantAction : public Action {
public:
    double duration() const override { return 0; }

protected:
    InstantAction() = default;
    virtual void perform() = 0;
    double onStep(double dt) override {
        finish();
        perform();
        return dt;
    }
};

}  // namespace cradle
