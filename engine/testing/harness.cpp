#include "engine/testing/harness.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/core/layer.hpp"

namespace cradle {

Harness::Harness(Size window, std::ostream* traceOut) {
    Director::instance().reset();
    Director::instance().setWinSize(window);
    Audio::instance().reset();
    trace::start(traceOut);
}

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

void Harness::drag(Vec2 from, Vec2 to, double seconds) {
    down(from.x, from.y);
    int frames = std::max(1, static_cast<int>(std::lround(seconds / director().animationInterval())));
    for (int i = 1; i <= frames; ++i) {
        float t = static_cast<float>(i) / frames;
        move(from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t);
        frame();
    }
    up(to.x, to.y);
}

void Harness::key(int keyCode) { director().queueKey(keyCode); }

void Harness::frame() { director().stepFrame(); }

void Harness::wait(double seconds) { director().advance(seconds); }

void Harness::flushInput() { frame(); }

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
