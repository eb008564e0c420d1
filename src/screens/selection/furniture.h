#pragma once

#include "core/tuning.h"
#include "engine/group.h"

#include <array>

// The small things that the selection screens have in common.
namespace quobble {

/// The ship's hold, behind the carousel and the choosers.
inline constexpr std::string_view holdPicture = "playing-screen-bg.png";
inline constexpr ButtonLook backLook{.picture = "back-but-mainlevel.png", .size = {57, 19}};

void addRivet(Group& group, Vec2 position);
/// A chain that hangs down from its first link.
void addChain(Group& group, Vec2 firstLink, int links);

struct StarLook {
    std::string_view picture;
    Size size;
};

struct StarRowLook {
    StarLook earned;
    StarLook missing;
    float pitch = 0;
};

inline constexpr StarRowLook smallStars{
    {"slect-level-star.png", {15, 15}}, {"slect-level-star-disable.png", {15, 15}}, 14};
inline constexpr StarRowLook bigStars{{"star-big.png", {22, 21}}, {"star-big-disabled.png", {24, 23}}, 22};

/// Three stars rightward from `first`, the earned ones on the left.
void addStarRow(Group& group, const StarRowLook& look, Vec2 first, int earned);

/// One of the game's things, as an ornament on a card.
struct Ornament {
    std::string_view picture;
    float side = 32;
};

namespace ornament {
inline constexpr Ornament paper{"paper-box.png"};
inline constexpr Ornament wood{"wood-box.png"};
inline constexpr Ornament bricks{"bricks.png"};
inline constexpr Ornament metal{"metal-box.png"};
inline constexpr Ornament smiley{"smiley-1-5.png", 30};
} // namespace ornament

struct OrnamentStack {
    using Row = std::array<Ornament, 3>;

    Row bottom;
    Row top;
    float topY = 138;
};

/// `left` is the x of its first column.
void addOrnaments(Group& card, const OrnamentStack& stack, float left);

} // namespace quobble
