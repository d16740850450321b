/*
 * Queues scripted touches and keys on the director, steps it frame by frame and reads the outcome
 * back from the recorded trace. Input waits in the queue until a frame runs, and the gestures and
 * waits all step through `frame()`, so the hook sees each of their frames. The director, the audio
 * and the trace are shared by the whole process, so building a second harness resets the state the
 * first one was using.
 */
#include "engine/testing/harness.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/core/layer.hpp"

namespace cradle {

// `trace::start` comes last and clears the kept events, so nothing the resets emit shows up in
// this recording.
Harness::Harness(Size window, std::ostream* traceOut) {
    Director::instance().reset();
    Director::instance().setWinSize(window);
    Audio::instance().reset();
    trace::start(traceOut);
}

// The director is reset while the trace is still on, so teardown events can reach the output
// stream. Stopping then empties the list behind `events()`: copy results out before the harness
// goes.
Harness::~Harness() {
    Director::instance().reset();
    trace::stop();
}

void Harness::down(float x, float y, int id) { director().queueTouch(TouchPhase::Began, id, {x, y}); }
void Harness::move(float x, float y, int id) { director().queueTouch(TouchPhase::Moved, id, {x, y}); }
void Harness::up(float x, float y, int id) { director().queueTouch(TouchPhase::Ended, id, {x, y}); }
void Harness::cancel(float x, float y, int id) {
    director().queueTouch(TouchPhase::Cancelled, id, {x, y});
}

void Harness::tap(float x, float y, int id) {
    down(x, y, id);
    up(x, y, id);
}

// At 1/60 s per frame, 0.3 s gives 18 frames and 0.005 s gives 0, which is why `drag` and `rub`
// set a minimum of their own.
int Harness::framesFor(double seconds) const {
    return static_cast<int>(std::lround(seconds / Director::instance().animationInterval()));
}

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    if (director().hasEnded()) return;
    down(from.x, from.y);
    int frames = std::max(1, framesFor(seconds));
    // Once the run has ended nothing delivers input: stop making it.
    for (int i = 1; i <= frames && !director().hasEnded(); ++i) {
        float t = static_cast<float>(i) / frames;
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frame();
    }
    // This is queued after the last frame of the drag, so the release is delivered only when the
    // caller steps another frame.
    up(to.x, to.y);
}

void Harness::rub(Vec2 from, Vec2 to, int passes, double secondsPerPass) {
    if (director().hasEnded()) return;
    down(from.x, from.y);
    // A pass goes out and back, so it needs two frames at least.
    int frames = std::max(2, framesFor(secondsPerPass));
    for (int pass = 0; pass < passes && !director().hasEnded(); ++pass) {
        for (int i = 1; i <= frames && !director().hasEnded(); ++i) {
            float phase = static_cast<float>(i) / frames;
            // Rises from 0 to 1 over the first half of the pass and falls back over the second:
            // with 18 frames, frame 9 is at `to` and frame 18 is back at `from`.
            float t = phase <= 0.5f ? 2 * phase : 2 - 2 * phase;
            move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
            frame();
        }
    }
    up(from.x, from.y);
}

void Harness::key(int keyCode) { director().queueKey(keyCode); }

void Harness::frame() {
    director().stepFrame();
    if (afterFrame_) afterFrame_();
}

void Harness::wait(double seconds) {
    int frames = framesFor(seconds);
    for (int i = 0; i < frames && !director().hasEnded(); ++i) frame();
}

void Harness::flushInput() {
    // A touch that switches scenes leaves the rest of the queue for the next frame; while
    // paused or after the end, frames deliver nothing.
    do {
        frame();
    } while (director().hasQueuedInput() && !director().isPaused() && !director().hasEnded());
}

// `from` is an index into the whole trace, such as an earlier `mark()`; one past the end gives an
// empty list.
std::vector<trace::Event> Harness::eventsOf(const std::string& ev, size_t from) const {
    std::vector<trace::Event> found;
    const auto& all = events();
    for (size_t i = from; i < all.size(); ++i)
        if (all[i].ev == ev) found.push_back(all[i]);
    return found;
}

std::vector<std::string> Harness::sounds(size_t from) const {
    std::vector<std::string> files;
    for (const auto& e : eventsOf("sound", from)) files.push_back(e.text("file"));
    return files;
}

std::vector<std::string> Harness::hostCalls(size_t from) const {
    std::vector<std::string> methods;
    for (const auto& e : eventsOf("host", from)) methods.push_back(e.text("method"));
    return methods;
}

std::string Harness::sceneName() const {
    const auto& scene = Director::instance().runningScene();
    return scene ? scene->name() : std::string();
}

}  // namespace cradle
