// One run of the game, the part every runner shares: the harness with the trace, the
// `start` event, start-up, the first screen, then the script (or a free run) and exactly
// one `end` event however the run stops (script done, time limit, back key, window closed,
// an error).
//
// A runner supplies what differs through `RunnerPlatform`: the window size and how many
// pixels a design point covers (which pictures suit it), what happens after each frame (drawing, pacing, platform events) and how a screenshot is taken.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "app/machine_player.hpp"
#include "app/script.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/math.hpp"

namespace cradle::app {

class RunnerPlatform {
  public:
    virtual ~RunnerPlatform() = default;
    // The game's window size in points.
    virtual Size windowSize() const = 0;
    // Window pixels per point of the 640 x 1136 design canvas; from 1.5 on, pictures are
    // read from their "@2x" files (`TextureCache::setContentScale`). By default from the
    // window's size, one pixel per point.
    virtual float contentScale() const;
    // After every frame: draw, present, pace, read platform events (headless: nothing).
    virtual void afterFrame() {}
    // Writes the current frame to `file` as a PNG; an error message when it cannot.
    virtual std::optional<std::string> writeShot(const std::filesystem::path& file) = 0;
};

// Pixels per design point of a drawing `pixels` in size (the 640 x 1136 design canvas fitted
// into it).
float designContentScale(Size pixels);

struct SessionSetup {
    std::optional<Script> script;       // none: run until the run ends (window closed, limit)
    std::ostream* trace = nullptr;      // JSON Lines, or none
    std::filesystem::path shotsFolder;  // "" the current folder
    std::string screen;                 // "" stay on the level menu
    std::optional<double> maxSeconds;   // game seconds
    std::optional<MachinePlay> machine; // autoplay and/or the monkey, instead of a script
    int childIndex = 1;                 // the baby chosen before the first screen: 1 boy, 2 girl
    // Called once, when the first frame has been drawn and shown (benchmarks time start-up).
    std::function<void()> firstFrameShown;
    // Asked after each frame of a run without a script: a script to play now (the page's
    // script call), or none. Played to its end, then the free run goes on.
    std::function<std::optional<Script>()> nextScript;
};

// What a run did, for the headless runner's closing line.
struct SessionSummary {
    std::uint64_t frames = 0;  // the frame the run ended on
    double seconds = 0;        // game seconds
    int shotsWritten = 0;
};

// Runs the game; the exit status (0 normal end, 1 when the run could not go on), with the
// reason written to `err`. `summary`, when given, is filled in however the run ends.
int runSession(RunnerPlatform& platform, const SessionSetup& setup, std::ostream& err,
               SessionSummary* summary = nullptr);

// Plays the game's sound through `backend` from now on, brought to what the game asked for
// so far; without one (no device), the game goes on silent after one warning saying
// `whyNone`.
void installSound(std::unique_ptr<AudioBackend> backend, const std::string& whyNone);

// The application leaves the foreground: the game's hook, then the platform pauses all
// sound; and back: the sound resumes where it stopped, then the game's hook.
void applicationToBackground();
void applicationToForeground();

}  // namespace cradle::app
