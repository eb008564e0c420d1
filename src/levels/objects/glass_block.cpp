/*
 * Places a pane whose collision handler decides whether a knock breaks it. If so, the pane is
 * replaced by a breaking animation and a sound.
 */
#include "levels/objects/glass_block.h"

#include "levels/common/playfield.h"

namespace quobble {
namespace {

constexpr Sound glassSound = "Glass Break.wav";

const FrameList& glassBreakFrames() {
    static const FrameList frames = [] {
        FrameList list;
        for (int picture = 1; picture <= 16; ++picture)
            list.insert(list.end(), 2, "glass-break-" + std::to_string(picture) + ".png");
        return list;
    }();
    return frames;
}

bool breaks(const Playfield& field, const PostCollision& hit, std::optional<float> threshold) {
    // With a threshold, neither the striker nor the phase matters: the pane can still break after
    // the attempt has ended.
    if (threshold)
        return hit.force > *threshold;
    return !hasEnded(field.phase) && field.balls.kindOf(hit.other);
}

void shatter(Playfield& field, Node& glass) {
    field.sound.playSound(glassSound);
    // The animation takes its position from the pane, so it has to be added before the pane is
    // removed.
    field.foreground().addSprite(glassBreakFrames(), {79, 64}, glass.position()).play();
    glass.remove();
}

} // namespace

LevelObject glassBlock(float x, float y, std::optional<float> glassBreakThreshold) {
    return {.picture = "glass.png",
            .size = {25, 25},
            .position = {x, y},
            .material = gameConstants.glassBody,
            .name = "glass",
            .place = [glassBreakThreshold](Playfield& field, const LevelObject& object) -> Node& {
                field.loadSound(glassSound);
                Node& glass = field.addPiece(object);
                // The handler refers to the pane that owns it, so `shatter` must stay its last
                // step: after that the pane is gone.
                glass.body()->onPostCollision = [&field, &glass, glassBreakThreshold](const PostCollision& hit) {
                    if (breaks(field, hit, glassBreakThreshold))
                        shatter(field, glass);
                };
                return glass;
            }};
}

} // namespace quobble
