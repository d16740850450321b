#include "engine/actions/animate.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/sprite.hpp"

namespace cradle {

Animate::Animate(std::vector<std::string> frames, double secondsPerFrame)
    : IntervalAction(secondsPerFrame * static_cast<double>(frames.size())),
      frames_(std::move(frames)) {}

void Animate::onStart() {
    IntervalAction::onStart();
    shown_ = 0;
    showFrame(0);
}

void Animate::update(float t) {
    if (frames_.empty()) return;
    // Frame i shows from i/n of the way; a tiny allowance keeps summed frame steps from
    // showing a frame one frame late.
    auto index = static_cast<size_t>(std::floor(t * frames_.size() + 1e-4));
    index = std::min(index, frames_.size() - 1);
    if (index != shown_) showFrame(index);
}

void Animate::showFrame(size_t index) {
    if (index >= frames_.size()) return;
    shown_ = index;
    if (auto* sprite = dynamic_cast<Sprite*>(target())) sprite->setTexture(frames_[index]);
}

}  // namespace cradle
