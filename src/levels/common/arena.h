#pragma once

#include "engine/group.h"

namespace quobble {

/// The name of the floor, by which a devil knows that he has lost.
inline constexpr std::string_view floorName = "floorLine";

/// A body that has fallen past this height missed the floor and will never come back.
inline constexpr float outOfWorldY = 600;

struct ArenaPlan {
    std::string_view floorPicture = "platform.png";
    float rightWallX = 472;
    /// See `BodyDef::fullRectangle`.
    bool fullRectangles = false;
};

/// Adds the floor and the two walls.
void addArena(Group& group, const ArenaPlan& plan = {});

} // namespace quobble
