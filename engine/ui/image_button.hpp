// ImageButton: a picture that reports touches, for the buttons of a scroll list.
//
// The button has only its normal picture: pressing it changes nothing on screen. It reports
// each phase of a touch through `onTouch`: Began (pressed), Moved (the finger moved while it
// is pressed), Ended (lifted on the button) and Cancelled (lifted off it, the touch was
// cancelled, or the list started to scroll).
//
// Touches: a button hears touches only through the ScrollView that holds it, so the choice
// between a tap and a drag is made in one place (scroll_view.hpp). A button outside any
// scroll list hears nothing; the screens use buttons only inside lists.
//
// Its box is a sprite's box: the picture's rectangle in the parent's space.
#pragma once

#include <functional>
#include <string>

#include "engine/core/sprite.hpp"

namespace cradle {

enum class TouchEventKind { Began, Moved, Ended, Cancelled };

class ImageButton : public Sprite {
  public:
    // From a picture in the resources folder; a missing picture gives a 0 x 0 button that
    // nothing can hit, reported once.
    static Ref<ImageButton> create(const std::string& image);

    std::function<void(ImageButton& button, TouchEventKind kind)> onTouch;

    // A disabled button is not hit and reports nothing.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // True between a Began and its Ended or Cancelled.
    bool isPressed() const { return pressed_; }

    // Whether `worldPoint` (scene points) lies in the button's box (edges included).
    bool hitTest(Vec2 worldPoint) const;

    // Reports `kind` to `onTouch`; the scroll list that owns the touch calls it.
    void report(TouchEventKind kind);

    // Forgets a press without reporting it (the list left the scene).
    void letGo() { pressed_ = false; }

  protected:
    ImageButton() = default;

  private:
    bool enabled_ = true;
    bool pressed_ = false;
};

}  // namespace cradle
