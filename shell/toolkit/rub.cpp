/*
 * Counts touch-moves whose proxy box meets the area's box, testing the zone first, so a touch
 * outside it reports OutsideZone even after the rub is finished.
 */
#include "shell/toolkit/rub.hpp"

#include <algorithm>

#include "shell/screen_base.hpp"
#include "shell/toolkit/points.hpp"

namespace cradle {

void RubHelper::start(RubArea area) {
    area_ = std::move(area);
    passes_ = 0;
}

bool RubHelper::inZone() const {
    if (!area_.zone) return true;
    const Rect& zone = *area_.zone;
    Vec2 p = screen_.touchPoint;
    // An open rectangle: a touch on its edge is outside.
    return p.x > zone.minX() && p.x < zone.maxX() && p.y > zone.minY() && p.y < zone.maxY();
}

RubMove RubHelper::move() {
    if (!inZone()) return RubMove::OutsideZone;
    // Tested before counting, so passes_ stops at passesNeeded; until start() gives an area, moves
    // are Missed.
    if (finished() || !area_.area || !proxy_) return RubMove::Missed;
    if (!boxIn(*proxy_, &screen_).intersectsRect(boxIn(*area_.area, &screen_))) return RubMove::Missed;
    ++passes_;
    return finished() ? RubMove::Finished : RubMove::Counted;
}

float RubHelper::progress() const {
    // Avoids dividing by zero: a rub needing no passes is already complete.
    if (area_.passesNeeded <= 0) return 1;
    return std::min(1.0f, static_cast<float>(passes_) / static_cast<float>(area_.passesNeeded));
}

}  // namespace cradle
