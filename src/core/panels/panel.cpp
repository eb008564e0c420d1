/*
 * Turns a group's buttons into a set of choices: a tap switches all of them off before its own
 * action runs, so that action may switch them on again.
 */
#include "core/panels/panel.h"

#include "engine/stage.h"

namespace quobble {

Button& Panel::addChoice(const ButtonLook& look, Vec2 position, Action onChosen) {
    return *choices_.emplace_back(&group_.addButton(look, position, [this, onChosen = std::move(onChosen)] {
        setActive(false);
        onChosen();
    }));
}

void Panel::setActive(bool active) {
    for (Button* choice : choices_)
        choice->isActive = active;
}

Group& addPanelGroup(Group& parent) {
    parent.scene().stage().cancelFocus();
    return parent.addGroup();
}

} // namespace quobble
