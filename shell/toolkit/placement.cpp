/*
 * Turns an idle-loop description into an endless action: the alternative held by the variant picks
 * the builder, and an empty variant gives null, so the caller tests the result before running it.
 */
#include "shell/toolkit/placement.hpp"

#include "engine/actions/actions.hpp"
#include "engine/core/node.hpp"

namespace cradle {

namespace {
Ref<Action> pulseForever(const Pulse& pulse, const Node& node) {
    // Read once, because the steps scale to absolute values: a node built at 0.5 with factor 0.9
    // goes to 0.45 and returns to exactly 0.5, so repeats do not drift.
    float x = node.scaleX(), y = node.scaleY();
    std::vector<Ref<Action>> steps;
    for (int i = 0; i < pulse.times; ++i) {
        steps.push_back(act::scaleTo(pulse.seconds, pulse.factor.x * x, pulse.factor.y * y));
        steps.push_back(act::scaleTo(pulse.backSeconds, x, y));
    }
    if (pulse.restSeconds > 0) steps.push_back(act::delay(pulse.restSeconds));
    return act::repeatForever(act::sequence(std::move(steps)));
}

Ref<Action> blinkForever(const Blink& blink) {
    return act::repeatForever(act::sequence({act::hide(), act::delay(blink.hiddenSeconds),
                                             act::show(), act::delay(blink.shownSeconds)}));
}
}  // namespace

Ref<Action> idleAction(const IdleLoop& loop, const Node& node) {
    if (const auto* swing = std::get_if<Swing>(&loop)) return swingForever(*swing);
    if (const auto* pulse = std::get_if<Pulse>(&loop)) return pulseForever(*pulse, node);
    if (const auto* blink = std::get_if<Blink>(&loop)) return blinkForever(*blink);
    return nullptr;
}

}  // namespace cradle
