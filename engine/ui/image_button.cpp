/*
 * Hit-tests a picture in its parent's space and passes touch phases to a handler, updating the
 * pressed state before the handler runs.
 */
#include "engine/ui/image_button.hpp"

namespace cradle {

Ref<ImageButton> ImageButton::create(const std::string& image) {
    auto button = make<ImageButton>();
    button->setTexture(image);
    return button;
}

bool ImageButton::hitTest(Vec2 worldPoint) const {
    if (!enabled_) return false;
    Vec2 inParent = parent() ? parent()->convertToNodeSpace(worldPoint) : worldPoint;
    return boundingBox().containsPoint(inParent);
}

void ImageButton::report(TouchEventKind kind) {
    pressed_ = kind == TouchEventKind::Began || kind == TouchEventKind::Moved;
    // The handler may drop the last other reference to the button.
    auto keep = shared_from_this();
    // Calling a copy lets the handler replace or clear `onTouch` while it is still running.
    auto handler = onTouch;
    if (handler) handler(*this, kind);
}

}  // namespace cradle
