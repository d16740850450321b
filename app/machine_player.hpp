// Machine players: `--autoplay` plays the whole story by touches as a child would, and
// `--monkey N` makes N random touches over whatever screen runs; together, random touches
// are mixed into the story.
//
// The autoplayer follows the hand: where it points at one place it taps, where it
// shuttles between two it drags along the path (and, if that did nothing, rubs there or
// taps its end). Where the hand shows nothing, a small policy per screen chooses
// (app/autoplay_policies.cpp). The story runs from the level menu through the meal, the
// shopping, the mother's dress-up, the hospital, the baby care, the bath and the baby
// dress-up, back to the level menu, then the bedtime, which leads back to the level menu,
// where the run ends. A screen not written yet (a placeholder) is passed over.
//
// Both report a screen that stops answering: the autoplayer a step that has made no
// progress for 15 s of game time, the monkey a deaf screen (touch off with nothing
// pending for 15 s). Time is game time throughout; nothing reads the wall clock.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/testing/harness.hpp"

namespace cradle::app {

struct MachinePlay {
    bool autoplay = false;
    long long monkeyTouches = 0;  // random touches (0: none)
    std::uint64_t seed = 1;       // varies free choices and the monkey's touches
};

struct MachinePlayHooks {
    // Writes a screenshot named `name` (autoplay's one per step); an error when it cannot.
    std::function<std::optional<std::string>(const std::string& name)> shot;
    std::function<void()> background;
    std::function<void()> foreground;
};

// Plays until done or stuck; the failure message, or nothing when the play ended well.
// The run has not been ended when it returns.
std::optional<std::string> playByMachine(Harness& harness, const MachinePlay& play,
                                         const MachinePlayHooks& hooks);

}  // namespace cradle::app
