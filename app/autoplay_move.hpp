// What a machine player (the `--autoplay` and `--monkey` runs) asks a screen for when its
// hand shows nothing: a move of a child's finger, in the screen's space.
//
// Most steps show a hint and the player just follows it; free choices (an outfit, a shop
// product, a diaper, the boy or the girl) and the level menu's buttons show none, so each
// such screen has a small policy (app/autoplay_policies.cpp) that offers one move at a
// time.
#pragma once

#include <random>
#include <string>

#include "engine/core/math.hpp"

namespace cradle {

struct AutoplayMove {
    enum class Kind { Tap, Drag, Rub };
    Kind kind = Kind::Tap;
    Vec2 from;
    Vec2 to;            // drag and rub
    int passes = 1;     // rub
    double seconds = 0.5;  // drag; rub per pass
};

struct AutoplayContext {
    // The screen the story wants next (the level menu opens it), or "" for none.
    std::string wantedScreen;
    // Moves made on this screen so far.
    int movesHere = 0;
    // Varies the free choices from run to run with the run's seed.
    std::mt19937* random = nullptr;
    int pick(int count) const {
        if (count <= 0) return 0;
        return random ? static_cast<int>((*random)() % static_cast<unsigned>(count)) : 0;
    }
};

}  // namespace cradle
