// Plays a parsed script against the game through the test harness, the way the tests
// drive it: input commands are queued for the start of the next frame, in order; `wait`
// and the timed `drag` and `rub` step whole frames of 1/60 s.
//
// The player stops early when the run has ended (the back key on a screen that ends the
// run, the window closed, the time limit); the rest of the script is not played.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "app/script.hpp"
#include "engine/testing/harness.hpp"

namespace cradle::app {

struct ScriptHooks {
    // The application leaves / comes back to the foreground.
    std::function<void()> background;
    std::function<void()> foreground;
    // Writes the current frame as `name`; an error message when it cannot.
    std::function<std::optional<std::string>(const std::string& name)> shot;
};

class ScriptPlayer {
  public:
    ScriptPlayer(Harness& harness, ScriptHooks hooks)
        : harness_(harness), hooks_(std::move(hooks)) {}

    // Plays the commands; an error naming the line when one cannot be carried out.
    std::optional<std::string> play(const Script& script);

    // Whether input was queued after the last frame stepped (so no frame delivered it yet).
    bool inputPending() const;

  private:
    void queued();

    Harness& harness_;
    ScriptHooks hooks_;
    bool queuedInput_ = false;
    std::uint64_t queuedAtFrame_ = 0;
};

}  // namespace cradle::app
