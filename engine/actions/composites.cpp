/*
 * Combines actions into chains, groups and loops that act as one action on one target. Each
 * `onStep` passes time down through the children's `step`; chains and loops feed the unused part
 * to the next child or pass, so several can finish in one frame. A call-back inside a child may
 * stop the composite, which is why `isStopped` is checked after each child's turn, before anything
 * else is started.
 */
#include "engine/actions/composites.hpp"

#include <algorithm>
#include <stdexcept>

namespace cradle {

// --- Sequence ---------------------------------------------------------------------------

Sequence::Sequence(std::vector<Ref<Action>> steps) {
    for (auto& step : steps)
        if (step) steps_.push_back(std::move(step));
}

double Sequence::duration() const {
    double total = 0;
    for (const auto& step : steps_) total += step->duration();
    return total;
}

void Sequence::stop() {
    Action::stop();
    for (auto& step : steps_) step->stop();
}

void Sequence::onStart() {
    current_ = 0;
    if (!steps_.empty()) steps_[0]->start(target());
}

double Sequence::onStep(double dt) {
    double remaining = dt;
    while (current_ < steps_.size()) {
        // The list never changes after construction, so it holds the step through its
        // call-backs whatever they drop.
        Action* step = steps_[current_].get();
        // With a 0.1 s delay, a call and a move, a step of 0.15 leaves 0.05 after the delay; the
        // call passes it on and the move advances by 0.05.
        remaining = step->step(remaining);
        if (isStopped()) return 0;
        if (!step->isDone()) return 0;
        ++current_;
        // Each step starts only when reached, so it takes its start values from where the previous
        // one left the node.
        if (current_ < steps_.size()) steps_[current_]->start(target());
    }
    finish();
    return remaining;
}

// --- Spawn ------------------------------------------------------------------------------

Spawn::Spawn(std::vector<Ref<Action>> actions) {
    for (auto& action : actions)
        if (action) actions_.push_back(std::move(action));
}

double Spawn::duration() const {
    double longest = 0;
    for (const auto& action : actions_) longest = std::max(longest, action->duration());
    return longest;
}

void Spawn::stop() {
    Action::stop();
    for (auto& action : actions_) action->stop();
}

void Spawn::onStart() {
    elapsed_ = 0;
    for (auto& action : actions_) action->start(target());
}

double Spawn::onStep(double dt) {
    elapsed_ += dt;
    bool allDone = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        Action* action = actions_[i].get();
        // The children run side by side, so each gets the whole `dt` and its own leftover is
        // ignored.
        if (!action->isDone()) action->step(dt);
        if (isStopped()) return 0;
        allDone = allDone && action->isDone();
    }
    if (!allDone) return 0;
    finish();
    // The leftover is measured against the longest child: at 0.48 of 0.5 s, a step of 0.05 returns
    // 0.03. The clamp covers a finish within `kTimeEpsilon` before the end.
    return std::max(0.0, elapsed_ - duration());
}

// --- Repeat -----------------------------------------------------------------------------

Repeat::Repeat(Ref<Action> body, int times) : body_(std::move(body)), times_(std::max(0, times)) {
    if (!body_) throw std::invalid_argument("repeat needs a body");
}

double Repeat::duration() const { return body_->duration() * times_; }

void Repeat::stop() {
    Action::stop();
    body_->stop();
}

void Repeat::onStart() {
    completed_ = 0;
    // With zero `times` the body never starts, and `onStep` finishes at once and returns all its
    // time.
    if (times_ > 0) body_->start(target());
}

double Repeat::onStep(double dt) {
    double remaining = dt;
    while (completed_ < times_) {
        Action* body = body_.get();
        remaining = body->step(remaining);
        if (isStopped()) return 0;
        if (!body->isDone()) return 0;
        ++completed_;
        if (completed_ < times_) body->start(target());
    }
    finish();
    return remaining;
}

// --- RepeatForever ----------------------------------------------------------------------

RepeatForever::RepeatForever(Ref<Action> body) : body_(std::move(body)) {
    if (!body_) throw std::invalid_argument("repeat-forever needs a body");
    // A body that uses no time would leave `remaining` unchanged on every pass. Written as a
    // negated comparison, the test also refuses a NaN length.
    if (!(body_->duration() > kTimeEpsilon))
        throw std::invalid_argument("repeat-forever refuses a body of zero length");
}

void RepeatForever::stop() {
    Action::stop();
    body_->stop();
}

void RepeatForever::onStart() { body_->start(target()); }

double RepeatForever::onStep(double dt) {
    double remaining = dt;
    // The body takes time, so each pass uses some of `remaining`; the bound only guards
    // against a body whose length lies.
    for (int pass = 0; pass < 100000; ++pass) {
        Action* body = body_.get();
        // With a 0.2 s body, a step of 0.5 completes two passes and leaves the third 0.1 s in.
        remaining = body->step(remaining);
        if (isStopped()) return 0;
        if (!body->isDone()) return 0;
        // Start the next pass at once, even with no time left, so its leading instant
        // steps run in this frame.
        body->start(target());
    }
    return 0;
}

}  // namespace cradle
