/*
 * Turns touches into a pressed look and two callbacks. The constructor routes each touch to
 * handle, which tracks whether the touch is held and whether it is inside; picture follows the
 * latter, so sliding off the button and back switches the look without ending the press.
 */
#include "engine/button.h"

#include <utility>

namespace quobble {

Button::Button(Scene& scene, const ButtonLook& look, Vec2 position)
    : Image(scene, std::string(look.picture), look.size, position),
      pressedPicture_(look.pressed.empty() ? look.picture : look.pressed) {
    // The pressed picture is otherwise first named when a touch arrives.
    announce(pressedPicture_);
    onTap([](Vec2) { return true; });
    onTouch([this](const Touch& touch) {
        handle(touch);
        return true;
    });
}

void Button::handle(const Touch& touch) {
    const bool inside = placement().toFrame.covers(size(), touch.position);
    switch (touch.phase) {
    case TouchPhase::Began:
        held_ = pushedIn_ = true;
        takeFocus();
        report(onPress);
        break;
    case TouchPhase::Moved: pushedIn_ = held_ && inside; break;
    case TouchPhase::Ended:
        pushedIn_ = false;
        releaseFocus();
        // The hold is cleared before the handler runs, and an end without a beginning reports
        // nothing.
        if (std::exchange(held_, false) && inside)
            report(onRelease);
        break;
    case TouchPhase::Cancelled: held_ = pushedIn_ = false; break;
    }
}

void Button::report(const Action& handler) const {
    if (isActive && handler)
        Action{handler}(); // A copy, since a handler may replace itself.
}

} // namespace quobble
