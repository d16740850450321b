// The free choices of the autoplayer: for a screen whose hand shows nothing, the move a
// child might make next (an outfit, a product, the boy or the girl, the level menu's
// button for where the story goes on). Nothing when the screen has no choice to make now.
#pragma once

#include <optional>

#include "app/autoplay_move.hpp"

namespace cradle {
class ScreenBase;
}

namespace cradle::app {

std::optional<AutoplayMove> autoplayPolicy(ScreenBase& screen, const AutoplayContext& context);

}  // namespace cradle::app
