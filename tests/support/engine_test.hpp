// A fresh engine with a running scene for each test, and a timeline that records in which
// frame things happen, so timing tests can assert in game frames.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/actions/actions.hpp"
#include "engine/core/layer.hpp"
#include "engine/testing/harness.hpp"

namespace cradle::testing {

// Named moments, each with the frame number and game time at which it happened.
class Timeline {
public:
    struct Entry {
        std::string name;
        long long frame;
        double time;
    };

    void mark(const std::string& name) {
        const Director& director = Director::instance();
        entries_.push_back({name, static_cast<long long>(director.frame()), director.time()});
    }
    // A call-back action that marks `name` when it runs.
    Ref<Action> markAction(const std::string& name) {
        return act::call([this, name] { mark(name); });
    }

    std::vector<long long> framesOf(const std::string& name) const {
        std::vector<long long> frames;
        for (const auto& e : entries_)
            if (e.name == name) frames.push_back(e.frame);
        return frames;
    }
    // The frame of the first mark called `name`, or -1 when there is none.
    long long frameOf(const std::string& name) const {
        auto frames = framesOf(name);
        return frames.empty() ? -1 : frames.front();
    }
    int count(const std::string& name) const { return static_cast<int>(framesOf(name).size()); }
    std::vector<std::string> names() const {
        std::vector<std::string> all;
        for (const auto& e : entries_) all.push_back(e.name);
        return all;
    }
    const std::vector<Entry>& entries() const { return entries_; }
    void clear() { entries_.clear(); }

private:
    std::vector<Entry> entries_;
};

// The number of the first 1/60 s frame at or after `seconds` of game time, for something
// set up before frame 1: nothing set up between frames can happen before the next frame.
inline long long firstFrameAt(double seconds) {
    return std::max<long long>(1, static_cast<long long>(std::ceil(seconds * 60 - 1e-6)));
}

class EngineTest : public ::testing::Test {
protected:
    EngineTest() { Director::instance().runWithScene(scene); }

    Director& director() { return Director::instance(); }
    Ref<Node> addNode(Vec2 position = {}) {
        auto node = Node::create();
        node->setPosition(position);
        scene->addChild(node);
        return node;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) harness.frame();
    }
    // Steps frames until the timeline has a mark called `name`, at most `limit` frames.
    void framesUntil(const std::string& name, int limit = 100000) {
        for (int i = 0; i < limit && timeline.frameOf(name) < 0; ++i) harness.frame();
    }

    // Declared first so it outlives the scene's call-backs, which record into it.
    Timeline timeline;
    Harness harness;
    Ref<Scene> scene = Scene::create();
};

template <class Param>
class EngineTestWithParam : public EngineTest, public ::testing::WithParamInterface<Param> {};

}  // namespace cradle::testing
