/*
 * Builds a static hook and hangs a row of links below it, each pivoting on the one before. The
 * hook is the main node; the links are extra pieces outside the level's list.
 */
#include "levels/objects/hook_chain.h"

#include "levels/common/playfield.h"

namespace quobble {
namespace {

constexpr float linkPitch = 17;

void hangLinks(Playfield& field, const Node& hook, const Chain& chain) {
    const Node* prevLink = &hook;
    for (int number = 1; number <= chain.linkCount; ++number) {
        // With a `linkBase` of 50 the links are centred at 67, 84, 101 and so on. Being 23 high
        // and 17 apart, they overlap by 6.
        Node& link = field.addPiece({.picture = "chain.png",
                                     .size = {14, 23},
                                     .position = {hook.x(), chain.linkBase + linkPitch * static_cast<float>(number)},
                                     .material = gameConstants.chainLinkBody});
        // Of 8 links with 2 hidden, numbers 7 and 8 qualify. As sensors they touch nothing, yet
        // they keep their bodies and so their weight.
        if (number > chain.linkCount - chain.hiddenLinks) {
            link.visible = false;
            link.body()->makeSensor();
        }
        link.body()->pivotTo(*prevLink->body(), link.position());
        prevLink = &link;
    }
}

} // namespace

LevelObject hookChain(float x, float y, const Chain& chain) {
    return {.picture = "hook.png",
            .size = {25, 33},
            .position = {x, y},
            .bodyType = BodyType::Static,
            .material = {.friction = 0.5F},
            .place = [chain](Playfield& field, const LevelObject& object) -> Node& {
                Node& hook = field.addPiece(object);
                hangLinks(field, hook, chain);
                return hook;
            }};
}

} // namespace quobble
