// Registering a screen class: the one place where a screen becomes known by name.
//
// A screen class declares, once, its class name and (when they differ from the plain
// activity screen's) its traits:
//
//     static constexpr const char* kClassName = "Hospital_Screen";
//     static ScreenTraits classTraits();   // optional
//
// and builds its base from them (`ScreenBase(traitsOf<Hospital_Screen>())`). One line
// `registerScreenClass<Hospital_Screen>();` in `registerScreens()` then gives the scene
// manager its factory (so `SceneManager::OnHospital_Screen` and `openByName` build it),
// the `--screen` list its name and `traitsFor` its traits.
#pragma once

#include "shell/scene_manager.hpp"
#include "shell/screen_base.hpp"

namespace cradle {

template <class S>
void registerScreenClass() {
    registerTraits(traitsOf<S>());
    SceneManager::registerScreen(S::kClassName,
                                 [] { return Ref<Layer>(ScreenBase::createScreen<S>()); });
}

}  // namespace cradle
