/*
 * Feeds hand-built SDL events to SdlInput and compares the calls that reach a recording sink with
 * a list of expected strings. Small builders fill in the event type and the few fields a case
 * depends on. The table test gives each case its own input and sink, because held buttons, touch
 * IDs and the background state carry over from one event to the next. A second test asks the input
 * object for its background state between events.
 */
#include "engine/platform/sdl_input.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/support/recording_sink.hpp"

namespace cradle {
namespace {

using testing::RecordingSink;

// The defaults describe the left button of an ordinary mouse. Passing SDL_TOUCH_MOUSEID as the
// source marks an event that SDL derived from a finger.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event event{};
    event.type = type;
    event.button.which = which;
    event.button.button = button;
    event.button.x = x;
    event.button.y = y;
    return event;
}

SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.which = which;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// SDL gives finger positions as fractions of the window, not points. In the 100 x 200 window,
// (0.5, 0.25) is 50 points across and 50 down, which the game sees as 50,150.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.fingerId = id;
    event.tfinger.x = x;
    event.tfinger.y = y;
    return event;
}

SDL_Event keyUp(SDL_Keycode key) {
    SDL_Event event{};
    event.type = SDL_KEYUP;
    event.key.keysym.sym = key;
    return event;
}

// SDL reports window changes under one event type, so the kind of change goes into a second field.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    return event;
}

// For events whose type alone carries the meaning, such as SDL_QUIT.
SDL_Event plain(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

// Order matters within a case. With two fingers, 1000 takes ID 0 and 2000 takes ID 1; lifting 1000
// frees 0, which 3000 then gets, while 2000 keeps 1 for its later move.
TEST(SdlInput, PlatformEventsBecomeGameEvents) {
    struct Case {
        const char* what;
        std::vector<SDL_Event> events;
        std::vector<std::string> calls;
    };
    // The window is 100 x 200 points: y = 0 at the top for SDL is 200 for the game.
    const Case cases[] = {
        {"a mouse click is a touch with the origin at the bottom left",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), mouseMotion(15, 30),
          mouseButton(SDL_MOUSEBUTTONUP, 20, 40)},
         {"down 0 10,180", "move 0 15,170", "up 0 20,160"}},
        {"moving the mouse without a button pressed is no touch",
         {mouseMotion(5, 5), mouseButton(SDL_MOUSEBUTTONUP, 5, 5)},
         {}},
        {"other buttons are no touch",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT),
          mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT)},
         {}},
        {"mouse events SDL makes from a finger are ignored: one finger is one touch",
         {finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f),
          mouseButton(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          mouseMotion(60, 60, SDL_TOUCH_MOUSEID), finger(SDL_FINGERMOTION, 77, 0.6f, 0.3f),
          mouseButton(SDL_MOUSEBUTTONUP, 60, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID),
          finger(SDL_FINGERUP, 77, 0.6f, 0.3f)},
         {"down 0 50,150", "move 0 60,140", "up 0 60,140"}},
        {"two fingers get their own IDs, and a freed ID is used again",
         {finger(SDL_FINGERDOWN, 1000, 0.1f, 0.5f), finger(SDL_FINGERDOWN, 2000, 0.9f, 0.5f),
          finger(SDL_FINGERUP, 1000, 0.1f, 0.5f), finger(SDL_FINGERDOWN, 3000, 0.5f, 0.0f),
          finger(SDL_FINGERMOTION, 2000, 0.8f, 1.0f)},
         {"down 0 10,100", "down 1 90,100", "up 0 10,100", "down 0 50,200", "move 1 80,0"}},
        {"the mouse and a finger at once are two touches",
         {mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f),
          mouseButton(SDL_MOUSEBUTTONUP, 10, 10)},
         {"down 0 10,190", "down 1 50,100", "up 0 10,190"}},
        {"a finger that went down before the window saw it is ignored",
         {finger(SDL_FINGERMOTION, 9, 0.5f, 0.5f), finger(SDL_FINGERUP, 9, 0.5f, 0.5f)},
         {}},
        {"Escape, Backspace and the Android back key are the back key",
         {keyUp(SDLK_ESCAPE), keyUp(SDLK_BACKSPACE), keyUp(SDLK_AC_BACK), keyUp(SDLK_a),
          keyUp(SDLK_RETURN)},
         {"back", "back", "back"}},
        {"minimising and restoring are the background and foreground hooks, once each",
         {windowEvent(SDL_WINDOWEVENT_MINIMIZED), plain(SDL_APP_WILLENTERBACKGROUND),
          windowEvent(SDL_WINDOWEVENT_RESTORED), plain(SDL_APP_DIDENTERFOREGROUND)},
         {"background", "foreground"}},
        {"restoring a window that was not minimised changes nothing",
         {windowEvent(SDL_WINDOWEVENT_RESTORED), windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)},
         {}},
        {"closing the window asks for the end", {plain(SDL_QUIT)}, {"close"}},
    };
    for (const auto& c : cases) {
        // A new input per case, so a touch still down at the end of one case cannot hold an ID in
        // the next.
        SdlInput input({100, 200});
        RecordingSink sink;
        for (const auto& event : c.events) input.handle(event, sink);
        // Whole lists are compared, so an extra, missing or reordered call fails, and an empty
        // list demands that nothing was reported.
        EXPECT_EQ(sink.calls, c.calls) << c.what;
    }
}

// The state is read after each event, as it has to follow the event at once; what the sink
// receives is left to the table above.
TEST(SdlInput, KnowsWhetherTheApplicationIsInTheBackground) {
    SdlInput input({100, 200});
    RecordingSink sink;
    EXPECT_FALSE(input.inBackground());
    input.handle(windowEvent(SDL_WINDOWEVENT_MINIMIZED), sink);
    EXPECT_TRUE(input.inBackground());
    input.handle(windowEvent(SDL_WINDOWEVENT_RESTORED), sink);
    EXPECT_FALSE(input.inBackground());
}

}  // namespace
}  // namespace cradle
