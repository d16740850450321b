// The browser runner: the page's canvas is the window (WebGL 1, drawn by the GL renderer
// after every frame), sound through Web Audio, the director stepped at 60 frames per
// second of the page's clock, yielding to the browser between frames (the module is
// built with Asyncify, so the same session loop as the desktop's runs in the page).
//
// Touches and the mouse are touches; Escape, Backspace and the browser's back gesture the
// back key; the page hidden sends the game to the background (its clock stops, sound is
// paused), shown brings it back. Scripts given while the game runs (the page's
// `cradle.runScript`) are played at once, then the game goes on. A test can also step the
// clock itself (`cradle.hold`, `cradle.step`) and send real input between two frames.
//
// It defines the two runners app/run.cpp chooses from: runWindow (the page) and
// runHeadless (refused in a page, status 2: there is no headless run in a browser).
#pragma once

#include "app/headless_runner.hpp"
#include "app/window_runner.hpp"
