// Actions that act at once, in the step they are reached.
#pragma once

#include <functional>

#include "engine/actions/action.hpp"
#include "engine/core/math.hpp"

namespace cradle {

class Show : public InstantAction {
protected:
    Show() = default;
    void perform() override;
};

class Hide : public InstantAction {
protected:
    Hide() = default;
    void perform() override;
};

// Mirrors a sprite left-right (or top-bottom); no effect on other nodes.
class Flip : public InstantAction {
protected:
    Flip(bool horizontal, bool flipped) : horizontal_(horizontal), flipped_(flipped) {}
    void perform() override;
private:
    bool horizontal_, flipped_;
};

// Places the node at a point.
class Place : public InstantAction {
protected:
    explicit Place(Vec2 point) : point_(point) {}
    void perform() override;
private:
    Vec2 point_;
};

// Calls a function. The function may stop the node's actions, remove the node, or ask
// for another scene: the node and this action stay alive until the step is over.
class CallFunc : public InstantAction {
protected:
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void perform() override;
private:
    std::function<void()> fn_;
};

// Removes the node from its parent, with cleanup.
class RemoveSelf : public InstantAction {
protected:
    RemoveSelf() = default;
    void perform() override;
};

}  // namespace cradle
