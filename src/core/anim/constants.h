/*
 * Holds the materials, launch speed and animation frames that levels share, gathered in one
 * compile-time object, `gameConstants`. The numbers are default member values, so changing one
 * here changes it for every user of that object.
 */
#pragma once

#include "engine/body.h"
#include "engine/sprite.h"

#include <array>

namespace quobble {

/// The kinds of box that score when they reach the floor.
enum class BoxType { Paper = 1, Wood = 2, Brick = 3, Metal = 4 };

/// The physical constants that all levels share.
struct GameConstants {
    /// Of a fired ball, in pixels a second.
    float launchSpeed = 700;

    // The four scoring boxes differ in density alone, which rises from paper to metal. Friction
    // and bounce are the same, so a change to one of them for a single box would make it slide or
    // rebound unlike the others.
    Material paperBoxBody{.density = 2, .friction = 0.2F, .bounce = 0.1F};
    Material woodBoxBody{.density = 6, .friction = 0.2F, .bounce = 0.1F};
    Material brickBoxBody{.density = 12, .friction = 0.2F, .bounce = 0.1F};
    Material metalBoxBody{.density = 20, .friction = 0.2F, .bounce = 0.1F};
    Material pumpkinBoxBody{.density = 10, .friction = 0.2F, .bounce = 0.1F};
    Material devilBody{.density = 6, .friction = 0.2F, .bounce = 0.1F};

    // The round bodies also give a radius, which the boxes leave at the default.
    Material ballBody{.density = 3, .friction = 0.2F, .bounce = 0.1F, .radius = 12.5F};
    Material metalBallBody{.density = 15, .friction = 0.2F, .bounce = 0.1F, .radius = 24};
    Material eyeBody{.density = 20, .friction = 0.2F, .bounce = 0.1F, .radius = 16};
    Material roundBallBody{.density = 20, .friction = 0.2F, .bounce = 0.1F, .radius = 16};

    // No density is given for the floor and these two walls, so they keep the default of
    // `Material`.
    Material floorBody{.friction = 0.5F, .bounce = 0.3F};
    Material rightWallBody{.friction = 0.5F, .bounce = 0.7F};
    Material leftWallBody{.friction = 0.5F, .bounce = 0.7F};
    Material spongyWallBody{.density = 1.5F, .friction = 0.2F, .bounce = 0.2F};
    Material bouncyWallBody{.density = 1, .friction = 0.2F, .bounce = 0.3F};

    Material metalPlateBody{.friction = 0.5F, .bounce = 0.7F};
    Material woodenPlateBody{.density = 20, .friction = 0.5F, .bounce = 0.2F};
    Material chainLinkBody{.density = 6, .friction = 0.2F, .bounce = 0};
    Material broomBody{.density = 20, .friction = 0.2F, .bounce = 0.8F};
    Material bonesBody{.density = 20, .friction = 0.5F, .bounce = 0.7F};
    Material tntBody{.density = 0.2F, .friction = 0.1F, .bounce = 0.5F};
    Material glassBody{.density = 2.5F, .friction = 0.2F, .bounce = 0.2F};

    /// The classic ball's four faces, to be played one at a time.
    static const FrameList& smileyFrames();
    // Positions in `smileyFrames`, counted from 1 with both ends included. The third face is
    // longer, 66 frames against 56, and the last range ends at the list's full length of 234.
    static constexpr std::array<FrameRange, 4> smileyFaces{{{1, 56}, {57, 112}, {113, 178}, {179, 234}}};
    /// One blink.
    static const FrameList& eyeFrames();
    static const FrameList& blastFrames();
};

namespace anim {

constexpr GameConstants gameInit() {
    return {};
}

} // namespace anim

inline constexpr GameConstants gameConstants = anim::gameInit();

} // namespace quobble
