/*
 * Draws the hold from back to front: the view through the windows, then optional bubbles, then the
 * backdrop that frames them. The bubbles have their own group, which keeps their place in that
 * order although a timer goes on adding to it after the backdrop is in place.
 */
#include "levels/classic/ships_hold.h"

#include "engine/stage.h"

namespace quobble {
namespace {

constexpr const char* bubblePicture = "bubble.png";
constexpr Size bubbleSize{8, 8};

// Each bubble gets a random size and a random x from 100 to 200, and looks after its own removal.
void generateBubble(Group& bubbles) {
    Random& random = bubbles.scene().random();
    const float scale = random.fraction();
    Node& bubble = bubbles.addImage(bubblePicture, bubbleSize, {random.between(100, 200), 180});
    // The random fraction can be 0, which would shrink the bubble to nothing; in that case it
    // keeps its full size.
    if (scale > 0)
        bubble.setScale(scale);
    bubble.setAlpha(0.7F);
    // This reorders only within the bubbles' group, so a new bubble goes behind the older ones but
    // stays in front of the windows.
    bubble.toBack();
    // The rise from y 180 to 80 takes 7.5 seconds. With a new bubble every 400 ms, about 19 exist
    // at once (7500 / 400); without the removal at the end their number would grow for as long as
    // the scene runs.
    bubble.animate({.y = 80, .time = 7500ms, .onComplete = [&bubble] { bubble.remove(); }});
}

} // namespace

Node& addShipsHold(Group& group, bool withBubbles) {
    group.addImage("windows.png", {100, 100}, {153, 133});
    if (withBubbles) {
        group.scene().stage().platform().pictures.announce(bubblePicture, bubbleSize);
        // The group is created here, once, while the capture is set up, and so before the
        // backdrop. The timer keeps a plain reference to it, so the group has to live as long as
        // the timer runs.
        group.scene().timers().every(400ms, [&bubbles = group.addGroup()] { generateBubble(bubbles); });
    }
    return group.addBackdrop("tumbrel-bkg.png");
}

} // namespace quobble
