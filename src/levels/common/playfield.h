#pragma once

#include "core/anim/floor_tally.h"
#include "levels/common/arena.h"
#include "levels/common/watchdog.h"

namespace quobble {

/// Everything in a level that has a body, and all that a special object may know of the level it stands in.
class Playfield {
public:
    Playfield(Group& group, SoundModel& sound, const Phase& phase, int ballCount);

    Group& group;
    SoundModel& sound;
    const Phase& phase;
    Balls balls;
    Devils devils;
    Watchdog watchdog;
    /// Tells the level that one of its objects has exploded.
    Action onExplosion;

    // ---- For the level, in this order

    void addArena(const ArenaPlan& plan);

    template <class Variations>
    void addObjects(const LevelRecord<Variations>& record, const Furnishings& furnishings) {
        furnishings_ = furnishings;
        addObjects(record.levelObjects, record.devils);
        listScoringBoxes(record.levelObjects, record.scoringBoxes);
    }

    /// Counts the boxes that have reached the floor since the last call.
    const FloorTally& tallyFloor();

    // ---- For the objects

    Scene& scene() const { return group.scene(); }
    /// Makes an object's own sound ready.
    void loadSound(Sound effect) const;
    /// Where a node is drawn on top of all that the level shows now, which after the end includes the result screen.
    Group& foreground() const;
    /// A group that objects share, drawn just behind the first of them that asks for it.
    Group& underlay();
    /// A picture with a body, as the object describes it.
    Node& addPiece(const LevelObject& object);
    /// Gives a node that is already drawn the object's name, angle and body.
    Node& embody(Node& node, const LevelObject& object, std::span<const Polygon> parts = {}) const;
    /// The main node of the object at this place in the level's list, counted from 1. Null once it is gone.
    Node* object(int number) const { return objects_.at(static_cast<std::size_t>(number - 1)).get(); }
    std::span<const NodeRef<>> objects() const { return objects_; }

private:
    void addObjects(std::span<const LevelObject> objects, std::span<const DevilPlace> devilPlaces);
    void listScoringBoxes(std::span<const LevelObject> objects, std::span<const int> numbers);

    Furnishings furnishings_;
    bool fullRectangles_ = false;
    Group* behindFloor_ = nullptr;
    Group* underlay_ = nullptr;
    std::vector<NodeRef<>> objects_;
    std::vector<ScoringBox> scoringBoxes_;
    FloorTally floorTally_;
};

} // namespace quobble
