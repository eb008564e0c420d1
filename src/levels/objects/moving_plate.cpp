/*
 * Slides a plate back and forth between two bounds, one step per tick, and can take the first
 * devil along. The mover acts only in `Phase::Playing`, so the plate stands still behind the
 * instructions, during a pause and after the end.
 */
#include "levels/objects/moving_plate.h"

#include "engine/scene.h"
#include "levels/common/playfield.h"

namespace quobble {
namespace {

class PlateMover {
public:
    PlateMover(Playfield& field, Node& plate, const PlateMotion& motion)
        : field_(field), plate_(plate), motion_(motion) {}

    void operator()() {
        if (field_.phase == Phase::Playing)
            movePlate();
    }

private:
    void movePlate() {
        const float place = motion_.axis == Axis::X ? plate_.x() : plate_.y();
        // The plate turns only once it is past a bound: with a `maxBound` of 200, one at exactly
        // 200 still takes another step outwards. Between the bounds the direction is kept.
        if (place > motion_.maxBound)
            plateDirection_ = -1;
        else if (place < motion_.minBound)
            plateDirection_ = 1;

        const Vec2 step = (motion_.axis == Axis::X ? Vec2{1, 0} : Vec2{0, 1}) * (motion_.speed * plateDirection_);
        plate_.glideBy(step);
        // The band is measured on the devil's x whichever way the plate moves, and its edges don't
        // count. Getting the same step keeps the devil in place on the plate.
        if (const auto& band = motion_.devilCarryBand) {
            Node& devil = *field_.devils.sprite(1);
            if (band->left < devil.x() && devil.x() < band->right)
                devil.glideBy(step);
        }
    }

    Playfield& field_;
    Node& plate_;
    PlateMotion motion_;
    float plateDirection_ = 1;
};

} // namespace

LevelObject movingPlate(float x, float y, const PlateMotion& motion) {
    return {.furnishing = &Furnishings::movingPlate,
            .size = shortPlateSize,
            .position = {x, y},
            .bodyType = BodyType::Kinematic,
            .place = [motion](Playfield& field, const LevelObject& object) -> Node& {
                Node& plate = field.addPiece(object);
                // The timer holds a mover with its own copy of `motion` but plain references to
                // the field and plate, so both must outlast it.
                field.scene().timers().everyTick(PlateMover(field, plate, motion));
                return plate;
            }};
}

} // namespace quobble
