// The platform's input and life-cycle events as the game takes them, for the runners with
// a window (the desktop's and the page's): touches and the back key queued for the next
// frame, background / foreground through the session's hooks, closing as the run's end.
#pragma once

#include "app/session.hpp"
#include "engine/core/director.hpp"
#include "engine/platform/platform_events.hpp"

namespace cradle::app {

class DirectorEvents : public PlatformEventSink {
public:
    void touch(TouchPhase phase, int id, Vec2 windowPoint) override {
        Director::instance().queueTouch(phase, id, windowPoint);
    }
    void backKey() override { Director::instance().queueKey(kBackKeyCode); }
    void enterBackground() override { applicationToBackground(); }
    void enterForeground() override { applicationToForeground(); }
    void closeRequested() override { Director::instance().end(); }
};

}  // namespace cradle::app
