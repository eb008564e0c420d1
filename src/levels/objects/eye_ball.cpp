/*
 * Places an animated sprite with a body, optionally has the watchdog wait for it, and runs the
 * draw that makes staring eyes blink.
 */
#include "levels/objects/eye_ball.h"

#include "engine/scene.h"
#include "levels/common/playfield.h"

namespace quobble {

LevelObject eyeBall(float x, float y, const Eye& eye) {
    return {.size = boxSize,
            .position = {x, y},
            .material = gameConstants.eyeBody,
            .place = [eye](Playfield& field, const LevelObject& object) -> Node& {
                Sprite& sprite = field.group.addSprite(GameConstants::eyeFrames(), object.size, object.position);
                if (eye.blinksAlways)
                    sprite.loop();
                if (eye.eyeWaitSpeed)
                    field.watchdog.waitFor({sprite, *eye.eyeWaitSpeed, eye.waitSparesDevil});
                // `addPiece` would make a still image, so the sprite is drawn first and given its
                // body here.
                return field.embody(sprite, object);
            }};
}

void blinkEyes(Playfield& field, std::vector<int> lots) {
    field.scene().timers().every(1s, [&field, lots = std::move(lots)] {
        // `lots` must not be empty. Repeats raise the odds: in {4, 4, 0, 6}, eye 4 has two chances
        // in four.
        const int draw = field.scene().random().between(0, static_cast<int>(lots.size()) - 1);
        // The place drawn must still hold a sprite, as the cast throws on any other node.
        if (const int eye = lots[static_cast<std::size_t>(draw)]; eye != noEye)
            dynamic_cast<Sprite&>(*field.object(eye)).play();
    });
}

} // namespace quobble
