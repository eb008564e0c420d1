/*
 * Derives the frame from the scene's age, so playing only notes a range and a starting tick, and
 * nothing has to step the sprite.
 */
#include "engine/sprite.h"

#include "engine/scene.h"

#include <algorithm>
#include <cassert>

namespace quobble {

Sprite::Sprite(Scene& scene, const FrameList& frames, Size size, Vec2 position)
    : Image(scene, frames.front(), size, position), frames_(frames) {
    for (const std::string& picture : frames)
        announce(picture);
}

void Sprite::play(FrameRange range) {
    assert(1 <= range.first && range.first <= range.last && range.last <= allFrames().last);
    range_ = range;
    startedAt_ = scene().age();
    looping_ = false;
}

void Sprite::playAndRemove() {
    play();
    // A tween without goals serves as the timer: eight pictures last eight ticks.
    animate({.time = Ticks{allFrames().last}, .onComplete = [this] { remove(); }});
}

void Sprite::loop() {
    play();
    // Must follow `play`, which clears it.
    looping_ = true;
}

void Sprite::stop() {
    play({frame(), frame()});
}

const std::string& Sprite::picture() const {
    return frames_[static_cast<std::size_t>(frame() - 1)];
}

int Sprite::frame() const {
    const std::int64_t played = (scene().age() - startedAt_).count();
    // For the range 3 to 5 after four ticks, a loop shows 3 + 4 % 3 = 4, and a single run rests at
    // 3 + 2 = 5.
    const std::int64_t count = range_.last - range_.first + 1;
    return range_.first + static_cast<int>(looping_ ? played % count : std::min(played, count - 1));
}

} // namespace quobble
