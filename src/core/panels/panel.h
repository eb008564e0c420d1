#pragma once

#include "engine/group.h"

namespace quobble {

// Every panel is a group whose content lies one frame above the visible one. Whoever asked for it slides it between
// these two heights.
inline constexpr float panelHiddenY = 0;
inline constexpr float panelShownY = frameSize.height;
/// The middle of a panel, in its own coordinates.
inline constexpr Vec2 panelCentre{frameCentre.x, frameCentre.y - panelShownY};

/// A panel that asks the player to choose. Once one choice is made, none answers until the panel is shown again.
/// It lives as long as its scene.
class Panel {
public:
    explicit Panel(Group& group) : group_(group) {}

    Group& group() const { return group_; }

    /// Adds a button, such as the level's Resume or No, that switches all the choices off and then runs `onChosen`.
    Button& addChoice(const ButtonLook& look, Vec2 position, Action onChosen);
    /// Lets a button that is no choice, such as one that opens a pop-up, answer only while the choices do.
    void silenceOnChoice(Button& button) { choices_.push_back(&button); }
    /// Switches all the choices on or off. Switch them on whenever the panel is shown.
    void setActive(bool active);

private:
    Group& group_;
    std::vector<Button*> choices_;
};

/// A new, empty panel group in front of the other children of `parent`. It takes the focus from whoever holds it.
Group& addPanelGroup(Group& parent);

} // namespace quobble
