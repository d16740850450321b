// The application object the platform starts. It holds no state of its own: launching
// writes the start-up settings, starts the looping background music, sets the shared
// globals and the frame rate, and runs the level menu as the first scene.
#pragma once

#include <string>

namespace cradle {

class GameApp {
public:
    static GameApp& instance();

    // The start-up sequence; true when the first scene runs. The first scene is the
    // level menu, or the screen of class `firstScreen` when one is named (runners that
    // open a screen directly, so the level menu is never built). `childIndex` is the
    // baby chosen before the first screen (1 boy, 2 girl).
    bool applicationDidFinishLaunching(const std::string& firstScreen = "", int childIndex = 1);
    // The application left the foreground: nothing advances. Sound is left alone.
    void applicationDidEnterBackground();
    // The application is back: everything resumes where it stopped.
    void applicationWillEnterForeground();

private:
    GameApp() = default;
};

}  // namespace cradle
