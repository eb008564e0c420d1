/*
 * Puts a picture of instructions and a tap prompt into a group of their own, so that the whole
 * overlay can be removed at once. Tapping the prompt only calls onContinue; the group stays until
 * the caller removes it. An optional further picture blinks on a scene timer.
 */
#include "levels/classic/instructions.h"

#include "engine/scene.h"

namespace quobble {

Group& addInstructions(Group& parent, const InstructionOverlay& overlay, Action onContinue) {
    Group& group = parent.addGroup();
    group.addImage(overlay.instructionPicture, {255, 65}, {250, 85});

    Node& tapToContinue = group.addImage("taptocont-img.png", {159, 38}, {258, 265});
    // The touch under the tap would otherwise aim and fire.
    tapToContinue.swallowTouches();
    // The callback is moved into the handler, which then owns it, so the tap can come long after
    // this function has returned.
    tapToContinue.onTap([onContinue = std::move(onContinue)](Vec2) {
        onContinue();
        return true;
    });

    // An empty name means no blinking picture, and then no timer is started either.
    if (!overlay.blinkPicture.empty()) {
        // Nothing here stops this timer, so it can tick after the overlay has gone. It therefore
        // holds a NodeRef and tests it at each tick instead of keeping a plain reference. The
        // picture flips every 500 ms, so a full blink takes one second.
        parent.scene().timers().every(500ms, [picture = NodeRef<>(group.addBackdrop(overlay.blinkPicture))] {
            if (picture)
                picture->visible = !picture->visible;
        });
    }
    return group;
}

} // namespace quobble
