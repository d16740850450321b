// What the screen tests share: a clean engine with the screens registered, the screen in
// front, and touch points computed from the sprites' own boxes, so that the tests follow
// the art as it is drawn instead of guessing pixels.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/engine.hpp"
#include "engine/testing/harness.hpp"
#include "screens/screens.hpp"
#include "shell/globals.hpp"
#include "shell/scene_manager.hpp"
#include "shell/settings_keys.hpp"

namespace cradle {

// A window size as GoogleTest prints it, in failures and after a test's name: 720x1600.
inline void PrintTo(const Size& size, std::ostream* os) {
    *os << size.width << "x" << size.height;
}

}  // namespace cradle

namespace cradle::testing {

// The window shapes every screen must play to its end in.
inline const Size kPlayedWindows[] = {{640, 1136}, {720, 1600}, {768, 1024}};
// Names a window-shape case "At720x1600".
inline std::string windowCaseName(const ::testing::TestParamInfo<Size>& info) {
    return "At" + std::to_string(static_cast<int>(info.param.width)) + "x" +
           std::to_string(static_cast<int>(info.param.height));
}

// The design-size window: every mapping is the identity, so design points are window
// points.
class ScreenFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        registerScreens();
        resetGlobals();
        random::clearQueued();
        Settings::instance().close();
        // As start-up leaves it.
        Audio::instance().playBackgroundMusic("MainSound.mp3", true);
        Audio::instance().setBackgroundMusicVolume(0.1f);
    }
    void TearDown() override {
        random::clearQueued();
        Settings::instance().close();
    }

    // Opens the screen and returns it: before its first frame, or, when it replaces a
    // running screen, after the frame in which the replacement takes effect.
    template <class Screen>
    Ref<Screen> open(const std::string& className) {
        bool replacing = h.director().runningScene() != nullptr;
        EXPECT_TRUE(SceneManager::openByName(className));
        if (replacing) h.frame();
        const auto& scene = h.director().runningScene();
        if (!scene || scene->children().empty()) return nullptr;
        return std::dynamic_pointer_cast<Screen>(scene->children().front());
    }

    // The centre of a node's box, in window points.
    static Vec2 centreOf(const Ref<Node>& node) {
        Rect box = node->boundingBox();
        Vec2 centre{box.midX(), box.midY()};
        return node->parent() ? node->parent()->convertToWorldSpace(centre) : centre;
    }

    void tapAt(Vec2 point) {
        h.tap(point.x, point.y);
        h.frame();
    }
    void tapOn(const Ref<Node>& node) { tapAt(centreOf(node)); }
    // Down at `from`, one move per frame to `to`, up; then one frame for the up.
    void dragBetween(Vec2 from, Vec2 to, double seconds = 0.5) {
        h.drag(from, to, seconds);
        h.frame();
    }

    // The `sound` events of one file since `from`, with their times.
    std::vector<double> timesOfSound(const std::string& file, size_t from = 0) const {
        std::vector<double> times;
        for (const auto& event : h.eventsOf("sound", from))
            if (event.text("file") == file) times.push_back(event.time);
        return times;
    }
    // The names of the events since `from`, for checking an order.
    std::vector<std::string> eventNames(size_t from) const {
        std::vector<std::string> names;
        for (size_t i = from; i < h.events().size(); ++i) names.push_back(h.events()[i].ev);
        return names;
    }

    // What leaving a screen says, in order: music changes, stopped effects, sounds and
    // the interstitial call (the next screen's own build events left out).
    std::vector<std::string> leavingOrder(size_t from) const {
        std::vector<std::string> said;
        for (size_t i = from; i < h.events().size(); ++i) {
            const trace::Event& event = h.events()[i];
            if (event.ev == "music_stop" || event.ev == "stop_effects") said.push_back(event.ev);
            if (event.ev == "music" || event.ev == "sound")
                said.push_back(event.ev + " " + event.text("file"));
            if (event.ev == "host" && event.text("method") == "IntertialCall")
                said.push_back("IntertialCall");
        }
        return said;
    }

    Harness h;
};

// Names a parameterised case by what its PrintTo says ("Pick4", "Memory_0_1_Rolls_1"), so
// the name tells the case apart instead of the bytes of the struct. PrintTo must give
// letters, digits and underscores only.
template <class Case>
std::string printedName(const ::testing::TestParamInfo<Case>& info) {
    return ::testing::PrintToString(info.param);
}

}  // namespace cradle::testing
