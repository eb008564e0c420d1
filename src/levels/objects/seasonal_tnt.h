#pragma once

#include "core/sounds.h"
#include "engine/time.h"
#include "levels/common/level_object.h"

namespace quobble {

/// What a seasonal blast does each time a body enters it. Forces are newtons, applied at the blast's centre.
using TntPush = std::function<void(Playfield&, Node& entered, Vec2 centre)>;

/// Throws the body away from the centre, a little less hard the farther out it is.
TntPush radialPush(float base);

/// Picks a body of the level. Both count from 1.
using PushTarget = std::function<Node*(Playfield&)>;
PushTarget objectNumber(int number);
PushTarget devilNumber(int number);

/// Pushes the target, wherever it is and whichever body entered.
TntPush scriptedPush(PushTarget target, Vec2 force);

struct Tnt {
    /// A harder knock than this sets it off.
    float triggerForce = 2;
    /// So does any touch of a body whose name contains this.
    std::string_view triggerName;
    float radius = 40;
    TntPush push;
    /// From the trigger to the end of the blast.
    Duration lasts = 500ms;
    /// Empty for a silent one.
    Sound sound;
    /// Otherwise the fireball stays behind the first such crate of the list, and all that follows that one.
    bool blastInFront = true;
};

/// A crate whose blast lasts a while and answers every body that enters it.
LevelObject seasonalTnt(float x, float y, const Tnt& tnt);

} // namespace quobble
