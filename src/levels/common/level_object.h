#pragma once

#include "core/anim/constants.h"
#include "engine/node.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace quobble {

class Playfield;

/// The pictures that differ from mode to mode.
struct Furnishings {
    std::string_view metalPlate = "metal-plate.png";
    std::string_view shortMetalPlate = "metal-plate-2.png";
    std::string_view woodenPlate = "wooden-plate.png";
    std::string_view movingPlate = "metal-plate-2.png";
    std::string_view rotatingBar = "rotate-bones.png";
};

/// Objects are drawn in the order of their list, above the arena and below the devils, unless they say otherwise.
enum class Depth { BehindFloor, Listed, AboveDevils };

/// One entry of a level's list of objects. A table starts from a kind, such as `paperBox(305, 272)`, and says what is
/// different about this one.
struct LevelObject {
    /// One or the other: a file, or the mode's picture for this kind.
    std::string_view picture;
    std::string_view Furnishings::*furnishing = nullptr;
    /// Before it is turned.
    Size size;
    Vec2 position;
    float rotation = 0;
    BodyType bodyType = BodyType::Dynamic;
    Material material;
    /// A box without one is called "box1", "box2" and so on, counting the level's boxes in order.
    std::optional<std::string_view> name;
    std::optional<BoxType> boxType;
    /// A box that starts on the floor never scores.
    bool floorFlag = false;
    Depth depth = Depth::Listed;
    /// How a special object builds itself, returning its main node. Without it, the object is a picture with a body.
    std::function<Node&(Playfield&, const LevelObject&)> place;

    LevelObject turned(float degrees) const { return with(&LevelObject::rotation, degrees); }
    /// A plate turned to lie flat.
    LevelObject flat() const { return turned(90); }
    LevelObject sized(float width, float height) const { return with(&LevelObject::size, Size{width, height}); }
    LevelObject drawnAs(std::string_view file) const { return with(&LevelObject::picture, file); }
    LevelObject fixed() const { return with(&LevelObject::bodyType, BodyType::Static); }
    LevelObject loose() const { return with(&LevelObject::bodyType, BodyType::Dynamic); }
    LevelObject madeOf(Material other) const { return with(&LevelObject::material, other); }
    LevelObject named(std::string_view label) const { return with(&LevelObject::name, label); }
    LevelObject unnamed() const { return named(""); }
    LevelObject onFloor() const { return with(&LevelObject::floorFlag, true); }
    LevelObject behindFloor() const { return with(&LevelObject::depth, Depth::BehindFloor); }
    LevelObject aboveDevils() const { return with(&LevelObject::depth, Depth::AboveDevils); }

private:
    template <class Field, class Value>
    LevelObject with(Field LevelObject::*field, Value value) const {
        LevelObject changed = *this;
        changed.*field = value;
        return changed;
    }
};

inline constexpr Size boxSize{32, 32};
inline constexpr Size longPlateSize{16, 128};
inline constexpr Size shortPlateSize{16, 64};

// The basic kinds, by their centres. Plates stand upright, and the metal ones are fixed.
LevelObject paperBox(float x, float y);
LevelObject woodBox(float x, float y);
LevelObject brickBox(float x, float y);
LevelObject metalBox(float x, float y);
LevelObject metalPlate(float x, float y);
LevelObject shortMetalPlate(float x, float y);
LevelObject woodenPlate(float x, float y);

// Kinds that never score and do nothing but get in the way.
LevelObject pumpkinBox(float x, float y);
LevelObject roundBall(float x, float y);
LevelObject metalPeg(float x, float y);

/// The same list, for a level none of whose boxes has a name.
std::vector<LevelObject> unnamedBoxes(std::vector<LevelObject> objects);

} // namespace quobble
