/*
 * Builds the sprites for the devils, the menu's smiley, the tiny bomb and the cannon barrels, each
 * with its own picture list, size and default position. Each builder keeps its list in a static,
 * so the list is put together on the first call and serves every later sprite of that kind.
 * devilLaugh then plays one range of the devil's list on sprites that already stand in a scene.
 */
#include "core/anim/sprites.h"

#include "core/anim/frame_runs.h"
#include "engine/scene.h"

namespace quobble::anim {
namespace {

/// Each face rises through its pictures, shakes between the last two, and falls back.
FrameList devilFrames() {
    // The third number is how many frames each picture lasts, and a run may count downwards. The
    // first list adds up to 10+8+4+10+8+10 = 50 frames and the second to 20+2+6+1+20 = 49, which
    // is what devilAngryFrames (1 to 50) and devilLaughFrames (51 to 99) rely on. A changed
    // duration here needs those ranges changed too.
    constexpr FrameRun fume{5, 6, 1};
    constexpr FrameRun cackle{7, 6, 1};
    return joined({
        framesOf("devil-angry", {{1, 2, 5}, {3, 4, 4}, {5, 6, 2}, fume, fume, fume, fume, fume, {4, 3, 4}, {2, 1, 5}}),
        framesOf("devil-laugh", {{1, 5, 4}, hold(6, 2), cackle, cackle, cackle, hold(7, 1), {5, 1, 4}}),
    });
}

// Ends on picture 1 again, the barrel at rest. With 6 pictures the list has 2+4+8+1 = 15 frames,
// with 3 it has 9.
FrameList firingFrames(std::string_view stem, int pictures) {
    return framesOf(stem, {hold(1, 2), hold(2, 4), {3, pictures, 2}, hold(1, 1)});
}

Sprite& addBarrel(Group& group, const FrameList& frames, Size size, Vec2 position) {
    Sprite& barrel = group.addSprite(frames, size, position);
    barrel.addBody({.type = BodyType::Kinematic, .sensor = true});
    return barrel;
}

} // namespace

Sprite& devilAnim(Group& group) {
    static const FrameList frames = devilFrames();
    Sprite& devil = group.addSprite(frames, {32, 32}, {304, 239});
    devil.name = "devilBox";
    return devil;
}

Sprite& smiley3(Group& group) {
    static const FrameList frames =
        framesOf("smiley-3", {hold(0, 1), hold(1, 5), hold(2, 3), hold(3, 4), {4, 11, 3}, hold(12, 5), hold(0, 1)});
    return group.addSprite(frames, {25, 59}, {32, 221});
}

Sprite& tinyBombAnim(Group& group) {
    static const FrameList frames = framesOf("tinyBomb", {hold(1, 2), hold(2, 4), hold(1, 1)});
    return group.addSprite(frames, {32, 32}, {82, 219});
}

Sprite& cannonAnim(Group& group) {
    static const FrameList frames = firingFrames("cannon", 6);
    return addBarrel(group, frames, {80, 80}, {70, 231});
}

Sprite& cannonBouncyAnim(Group& group) {
    static const FrameList frames = firingFrames("bouncy-fire", 3);
    return addBarrel(group, frames, {91, 91}, {70, 231});
}

Sprite& cannonMetalAnim(Group& group) {
    static const FrameList frames = firingFrames("metal", 3);
    return addBarrel(group, frames, {87, 87}, {70, 219});
}

void devilLaugh(Sprite& devil, Sprite* secondDevil) {
    for (Sprite* each : {&devil, secondDevil}) {
        // The null test comes first, so a missing second devil tosses no coin.
        if (each && each->scene().random().coinFlip())
            each->play(devilLaughFrames);
    }
}

} // namespace quobble::anim
