// The harness that drives the engine without a window: tests and the script runner use
// it alike. It sets the window size, resets the director, the audio history and the
// trace, and then sends input in window points (origin bottom-left) between frames and
// steps the clock in frames of 1/60 s. A runner that must do something after every frame
// (draw and present a window, pace to the wall clock, read platform events) installs a
// frame hook; every frame the harness steps, including those of `wait`, `drag` and `rub`,
// is followed by one call of it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/director.hpp"
#include "engine/trace/trace.hpp"

namespace cradle {

class Harness {
public:
    // Starts from a clean engine with the trace recording (also to `traceOut` if given).
    explicit Harness(Size window = {640, 1136}, std::ostream* traceOut = nullptr);
    // Tears the running scene down and stops the trace.
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director() { return Director::instance(); }

    // Input, delivered at the start of the next frame, in order.
    void down(float x, float y, int id = 0);
    void move(float x, float y, int id = 0);
    void up(float x, float y, int id = 0);
    void cancel(float x, float y, int id = 0);
    void tap(float x, float y, int id = 0);
    // Down at the start, one move per frame along the line for `seconds`, up at the end.
    void drag(Vec2 from, Vec2 to, double seconds = 0.5);
    // Down at `from`; `passes` times from `from` to `to` and back, one move per frame,
    // `secondsPerPass` each; up where the finger ended (at `from`).
    void rub(Vec2 from, Vec2 to, int passes, double secondsPerPass = 0.3);
    void key(int keyCode);
    void backKey() { key(kBackKeyCode); }

    // One frame; then whole frames for `seconds` of game time (rounded to the nearest
    // frame; none once the run has ended).
    void frame();
    void wait(double seconds);
    // Called after every frame the harness steps (empty: nothing).
    void setFrameHook(std::function<void()> afterFrame) { afterFrame_ = std::move(afterFrame); }
    // Frames until nothing more is queued (at least one).
    void flushInput();

    // The recorded trace.
    const std::vector<trace::Event>& events() const { return trace::events(); }
    // The events named `ev`, optionally only those since event number `from`.
    std::vector<trace::Event> eventsOf(const std::string& ev, size_t from = 0) const;
    // The `file` fields of the `sound` events, in order.
    std::vector<std::string> sounds(size_t from = 0) const;
    // The `method` fields of the `host` events, in order.
    std::vector<std::string> hostCalls(size_t from = 0) const;
    size_t mark() const { return events().size(); }
    // The name of the running scene ("" for none).
    std::string sceneName() const;

private:
    int framesFor(double seconds) const;
    std::function<void()> afterFrame_;
};

}  // namespace cradle
