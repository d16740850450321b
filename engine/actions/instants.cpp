#include "engine/actions/instants.hpp"

#include "engine/core/node.hpp"
#include "engine/core/sprite.hpp"

namespace cradle {

void Show::perform() { target()->setVisible(true); }
void Hide::perform() { target()->setVisible(false); }

void Flip::perform() {
    if (auto* sprite = dynamic_cast<Sprite*>(target())) {
        if (horizontal_)
            sprite->setFlippedX(flipped_);
        else
            sprite->setFlippedY(flipped_);
    }
}

void Place::perform() { target()->setPosition(point_); }

void CallFunc::perform() {
    // Copy first: the call may stop this action, which must not destroy the function
    // while it runs.
    auto fn = fn_;
    if (fn) fn();
}

void RemoveSelf::perform() { target()->removeFromParent(true); }

}  // namespace cradle
