#pragma once

#include "engine/group.h"

// Each builder puts a new sprite in front of the group's other children, at a default position.
namespace quobble::anim {

inline constexpr FrameRange devilAngryFrames{1, 50};
inline constexpr FrameRange devilLaughFrames{51, 99};

/// Named "devilBox". The level gives it its body.
Sprite& devilAnim(Group& group);
/// The menu's smiley.
Sprite& smiley3(Group& group);
Sprite& tinyBombAnim(Group& group);

// The barrels come with a kinematic sensor body, which stops no ball.
Sprite& cannonAnim(Group& group);
Sprite& cannonBouncyAnim(Group& group);
Sprite& cannonMetalAnim(Group& group);

/// Each devil laughs, or doesn't, on the toss of its own coin.
void devilLaugh(Sprite& devil, Sprite* secondDevil = nullptr);

} // namespace quobble::anim
