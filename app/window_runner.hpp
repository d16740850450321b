// The desktop window runner: an SDL2 window with an OpenGL ES 2.0 context drawn by the GL
// renderer after every frame, sound through SDL_mixer, the director stepped at 60 frames
// per second of wall-clock time (the platform boundary: the game itself reads no clock).
//
// Mouse and fingers are touches, Escape, Backspace and the Android back key the back key;
// minimising the window sends the game to the background and pauses all sound, restoring
// it resumes both; closing the window ends the run.
#pragma once

#include <memory>
#include <ostream>

#include "app/options.hpp"
#include "app/session.hpp"

namespace cradle::app {

// Runs a session in a window; the exit status (1 when no window can be opened).
int runWindow(const Options& options, const SessionSetup& setup, std::ostream& err);

}  // namespace cradle::app
