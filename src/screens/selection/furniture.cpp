/*
 * Lays out the small pictures shared by the selection screens, adding each row or chain to the
 * caller's group at a fixed pitch from its first place.
 */
#include "screens/selection/furniture.h"

namespace quobble {
namespace {

constexpr float linkPitch = 20;
constexpr float ornamentPitch = 32;
constexpr float ornamentBottomY = 171;

void addOrnamentRow(Group& card, const OrnamentStack::Row& row, Vec2 place) {
    for (const auto& [picture, side] : row) {
        card.addImage(picture, {side, side}, place);
        place.x += ornamentPitch;
    }
}

} // namespace

void addRivet(Group& group, Vec2 position) {
    group.addImage("circle-select-level.jpg", {17, 17}, position);
}

void addChain(Group& group, Vec2 firstLink, int links) {
    // Links are 23 high but 20 apart, so neighbours overlap by 3.
    for (int link = 0; link < links; ++link)
        group.addImage("chain-level.png", {20, 23}, firstLink + Vec2{0, linkPitch * link});
}

void addStarRow(Group& group, const StarRowLook& look, Vec2 first, int earned) {
    for (int index = 0; index < starsPerLevel; ++index) {
        // With 2 earned, indexes 0 and 1 take the earned look and index 2 the missing one.
        const StarLook& star = index < earned ? look.earned : look.missing;
        group.addImage(star.picture, star.size, first + Vec2{look.pitch * index, 0});
    }
}

void addOrnaments(Group& card, const OrnamentStack& stack, float left) {
    addOrnamentRow(card, stack.bottom, {left, ornamentBottomY});
    addOrnamentRow(card, stack.top, {left, stack.topY});
}

} // namespace quobble
