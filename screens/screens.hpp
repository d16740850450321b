// The activity screens of the game, for the application and the tests.
#pragma once

namespace cradle {

// Tells `SceneManager` how to build each activity screen written so far, by class name;
// the others keep their placeholders. Call it before the first screen opens.
void registerScreens();

}  // namespace cradle
