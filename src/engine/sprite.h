#pragma once

#include "engine/image.h"

#include <vector>

namespace quobble {

/// The pictures of an animation, one entry a tick.
using FrameList = std::vector<std::string>;

/// Entries of a frame list, counted from 1, both included.
struct FrameRange {
    int first = 1;
    int last = 1;
};

/// An image that plays a list of pictures. It shows the first until it is played, and rests where it ends.
class Sprite : public Image {
public:
    /// The list is borrowed, and must outlive the sprite.
    Sprite(Scene& scene, const FrameList& frames, Size size, Vec2 position);

    void play(FrameRange range);
    void play() { play(allFrames()); }
    void playAndRemove();
    void loop();
    /// Holds the frame that shows.
    void stop();

    const std::string& picture() const override;
    const FrameList& frames() const { return frames_; }

private:
    FrameRange allFrames() const { return {1, static_cast<int>(frames_.size())}; }
    int frame() const;

    const FrameList& frames_;
    FrameRange range_;
    Ticks startedAt_{};
    bool looping_ = false;
};

} // namespace quobble
