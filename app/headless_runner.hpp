// The headless runner: no window and no sound device; the clock steps in frames of 1/60 s
// as fast as the machine allows. A screenshot draws the current frame with the GL
// renderer into an offscreen EGL context (made on the first shot) and writes a PNG.
#pragma once

#include <ostream>
#include <string>

#include "app/options.hpp"
#include "app/session.hpp"

namespace cradle::app {

class HeadlessPlatform : public RunnerPlatform {
  public:
    explicit HeadlessPlatform(WindowSize window) : window_(window) {}
    Size windowSize() const override {
        return {static_cast<float>(window_.width), static_cast<float>(window_.height)};
    }
    std::optional<std::string> writeShot(const std::filesystem::path& file) override;

  private:
    WindowSize window_;
};

// Runs a session headless; the exit status. Unless `--quiet`, it ends with one line on
// `err` saying what the run did: frames, game seconds, shots written and where the trace
// went, e.g. "cradle: 26 frames, 0.42 game seconds, 1 shot written to out/, the trace in
// out/trace.jsonl".
int runHeadless(const Options& options, const SessionSetup& setup, std::ostream& err);

// That line, without its newline.
std::string closingLine(const Options& options, const SessionSummary& summary);

}  // namespace cradle::app
