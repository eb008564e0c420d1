/*
 * Builds everything in a level that has a body and keeps it findable by its place in the level's
 * list. The arena comes first, since it settles the shape of the bodies and makes the group for
 * objects behind the floor. The objects follow in list order, then the devils, and last the
 * scoring boxes, which look up their nodes in the list just filled. Floor counts work from those
 * boxes and carry the previous tally forward.
 */
#include "levels/common/playfield.h"

#include "engine/stage.h"

namespace quobble {

Playfield::Playfield(Group& group, SoundModel& sound, const Phase& phase, int ballCount)
    : group(group), sound(sound), phase(phase), balls(sound, phase, ballCount), watchdog(balls, devils) {}

void Playfield::addArena(const ArenaPlan& plan) {
    fullRectangles_ = plan.fullRectangles;
    behindFloor_ = &group.addGroup();
    quobble::addArena(group, plan);
}

const FloorTally& Playfield::tallyFloor() {
    floorTally_ = anim::boxFloorScore(scoringBoxes_, floorTally_);
    return floorTally_;
}

void Playfield::loadSound(Sound effect) const {
    scene().stage().platform().audio.load(effect);
}

Group& Playfield::foreground() const {
    // The level's panels lie in front of the playfield, in the same scene.
    return hasEnded(phase) ? scene().root() : group;
}

Group& Playfield::underlay() {
    if (!underlay_)
        underlay_ = &group.addGroup();
    return *underlay_;
}

Node& Playfield::addPiece(const LevelObject& object) {
    // An object without a picture must have a furnishing, because the member pointer is followed
    // unchecked.
    const std::string_view picture = object.picture.empty() ? furnishings_.*object.furnishing : object.picture;
    return embody(group.addImage(picture, object.size, object.position), object);
}

Node& Playfield::embody(Node& node, const LevelObject& object, std::span<const Polygon> parts) const {
    node.name = object.name.value_or("");
    node.setRotation(object.rotation);
    node.addBody(
        {.type = object.bodyType, .material = object.material, .parts = parts, .fullRectangle = fullRectangles_});
    return node;
}

void Playfield::addObjects(std::span<const LevelObject> objects, std::span<const DevilPlace> devilPlaces) {
    std::vector<Node*> aboveDevils;
    int boxes = 0;
    for (const LevelObject& object : objects) {
        Node& node = object.place ? object.place(*this, object) : addPiece(object);
        // One entry for each object, in list order: `object()` and the scoring boxes rely on the
        // index.
        objects_.emplace_back(node);
        // `value_or` evaluates its argument even when there is a name, so named boxes advance the
        // count too. With the second of three named, the others are "box1" and "box3".
        if (object.boxType)
            node.name = object.name.value_or("box" + std::to_string(++boxes));
        if (object.depth == Depth::BehindFloor)
            behindFloor_->insert(node);
        else if (object.depth == Depth::AboveDevils)
            aboveDevils.push_back(&node);
    }
    for (const DevilPlace& place : devilPlaces)
        devils.add(group, place, fullRectangles_);
    // Raised only once the devils are in the group, and in list order, so the last one ends up on
    // top.
    for (Node* node : aboveDevils)
        node->toFront();
}

void Playfield::listScoringBoxes(std::span<const LevelObject> objects, std::span<const int> numbers) {
    for (const int number : numbers) {
        // Added before the check, so that `noBox` leaves an empty entry and later boxes keep their
        // place in the order: {3, 0, 5} gives three entries.
        ScoringBox& box = scoringBoxes_.emplace_back();
        if (number == noBox)
            continue;
        // Number 3 is index 2. `at` throws on a number outside the list before the unchecked
        // lookups beside it run.
        const auto index = static_cast<std::size_t>(number - 1);
        box = {.node = objects_.at(index), .boxType = objects[index].boxType, .floorFlag = objects[index].floorFlag};
    }
}

} // namespace quobble
