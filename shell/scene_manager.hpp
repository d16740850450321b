// Switching screens. Each `On...` operation drops every cached picture, builds the
// destination screen fresh, wraps it alone in a new scene named after the screen's class
// and replaces the running scene (or runs it first). A screen whose build fails yields
// no switch. The replacement takes effect at the start of the next frame; the caller's
// handler goes on running on the old screen until then.
//
// Screens are found by class name in a registry: the level menu is the shell's own, the
// activity screens register themselves (until one does, its name opens a placeholder
// activity screen).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/layer.hpp"

namespace cradle {

class SceneManager : public Layer {
public:
    using Factory = std::function<Ref<Layer>()>;

    static void OnLevelScreen();
    static void OnMomEating_Screen();
    static void OnShopping_Screen();
    static void OnDressUp_Screen();
    static void OnHospital_Screen();
    static void OnBabyCare_Screen();
    static void OnBabyBath_Screen();
    static void OnBaby_DressUp_Screen();
    static void OnBaby_Sleeping_Screen();
    // Shows an already built screen (wrap and replace, no purge).
    static void go(const Ref<Layer>& screen, const std::string& className);

    // Opens the screen of that class name; false when no such screen exists or its build
    // failed.
    static bool openByName(const std::string& className);
    // Registers (or replaces) the factory of a screen class.
    static void registerScreen(const std::string& className, Factory factory);
    // Every class name that can be opened, the level menu first.
    static std::vector<std::string> screenNames();
    static bool hasScreen(const std::string& className);

protected:
    SceneManager() = default;
};

}  // namespace cradle
