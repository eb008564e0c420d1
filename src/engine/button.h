#pragma once

#include "engine/image.h"

namespace quobble {

struct ButtonLook {
    std::string_view picture;
    /// Empty for a button that looks the same when pressed.
    std::string_view pressed;
    Size size;
};

/// An image button. It consumes its touches and taps and holds the focus whether it is active or not.
class Button : public Image {
public:
    Button(Scene& scene, const ButtonLook& look, Vec2 position);

    /// The two handlers run only while this is set.
    bool isActive = true;
    Action onPress;
    /// Runs when a touch that began on the button ends inside it.
    Action onRelease;

    const std::string& picture() const override { return pushedIn_ ? pressedPicture_ : Image::picture(); }

private:
    void handle(const Touch& touch);
    void report(const Action& handler) const;

    std::string pressedPicture_;
    bool held_ = false;
    bool pushedIn_ = false;
};

} // namespace quobble
