// Actions made of actions: one after another, together, repeated.
#pragma once

#include <vector>

#include "engine/actions/action.hpp"

namespace cradle {

// Runs its steps one after the other. Each step starts when it is reached, so its start
// values are those of that moment; leftover time flows into the next step and instant
// steps run in the frame they are reached.
class Sequence : public Action {
public:
    double duration() const override;
    void stop() override;
protected:
    explicit Sequence(std::vector<Ref<Action>> steps);
    void onStart() override;
    double onStep(double dt) override;
private:
    std::vector<Ref<Action>> steps_;
    size_t current_ = 0;
};

// Runs its actions together; ends when the longest ends.
class Spawn : public Action {
public:
    double duration() const override;
    void stop() override;
protected:
    explicit Spawn(std::vector<Ref<Action>> actions);
    void onStart() override;
    double onStep(double dt) override;
private:
    std::vector<Ref<Action>> actions_;
    double elapsed_ = 0;
};

// Runs its body `times` times in a row.
class Repeat : public Action {
public:
    double duration() const override;
    void stop() override;
protected:
    Repeat(Ref<Action> body, int times);
    void onStart() override;
    double onStep(double dt) override;
private:
    Ref<Action> body_;
    int times_;
    int completed_ = 0;
};

// Runs its body again and again. The body must take time: a body of zero length would
// repeat endlessly within one frame, so making one throws std::invalid_argument.
class RepeatForever : public Action {
public:
    double duration() const override { return std::numeric_limits<double>::infinity(); }
    void stop() override;
protected:
    explicit RepeatForever(Ref<Action> body);
    void onStart() override;
    double onStep(double dt) override;
private:
    Ref<Action> body_;
};

}  // namespace cradle
