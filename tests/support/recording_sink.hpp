// A PlatformEventSink that writes each call as one short line ("down 0 10,20", "back"), so
// a whole exchange with a platform input layer reads as a list.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/platform_events.hpp"

namespace cradle::testing {

class RecordingSink : public PlatformEventSink {
public:
    void touch(TouchPhase phase, int id, Vec2 at) override {
        const char* names[] = {"down", "move", "up", "cancel"};
        std::ostringstream line;
        line << names[static_cast<int>(phase)] << " " << id << " " << at.x << "," << at.y;
        calls.push_back(line.str());
    }
    void backKey() override { calls.push_back("back"); }
    void enterBackground() override { calls.push_back("background"); }
    void enterForeground() override { calls.push_back("foreground"); }
    void closeRequested() override { calls.push_back("close"); }
    std::vector<std::string> calls;
};

}  // namespace cradle::testing
