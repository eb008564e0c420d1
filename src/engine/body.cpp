/*
 * Gives a node a Box2D body and keeps the two poses in agreement. Lengths are converted between
 * pixels and metres on the way in and out. After the game moves a node, followNode pushes its pose
 * into the simulation; after the simulation moves the body, moveNode brings the pose back. Both
 * record the last agreed pose in the synced fields, by which moveNode tells whether there is
 * anything to copy. Changes that could leave sleeping neighbours in a stale state wake them as
 * well.
 */
#include "engine/body.h"

#include "engine/box2d_units.h"
#include "engine/node.h"
#include "engine/physics.h"

#include <algorithm>
#include <cmath>

namespace quobble {
namespace {

// The casts between the two enums, in the constructor, type and setType, rely on these equal
// values.
static_assert(static_cast<int>(BodyType::Static) == b2_staticBody &&
              static_cast<int>(BodyType::Kinematic) == b2_kinematicBody &&
              static_cast<int>(BodyType::Dynamic) == b2_dynamicBody);

b2PolygonShape rectangleShape(Size size, float inset) {
    const auto half = [inset](float side) {
        // SetAsBox takes half extents: 32 px become 32 / 2 / 30 = 0.533 m, less the inset. The
        // lower bound keeps a side of zero, or one smaller than the inset, from making a
        // degenerate box.
        return std::max(std::abs(side) / 2 / pixelsPerMetre - inset, b2_linearSlop);
    };
    b2PolygonShape shape;
    shape.SetAsBox(half(size.width), half(size.height));
    return shape;
}

b2PolygonShape polygonShape(const Polygon& outline) {
    std::vector<b2Vec2> corners(outline.size());
    std::ranges::transform(outline, corners.begin(), toMetres);
    b2PolygonShape shape;
    shape.Set(corners.data(), static_cast<int32>(corners.size()));
    return shape;
}

// Wakes sleeping dynamic bodies that really overlap the fixture. The world's query compares
// bounding boxes alone, so each candidate still needs the exact shape test. Child index 0
// suffices, as circles and polygons have a single child.
class OverlapWaker : public b2QueryCallback {
public:
    explicit OverlapWaker(const b2Fixture& fixture) : fixture_(fixture) {}

    bool ReportFixture(b2Fixture* other) override {
        b2Body& body = *other->GetBody();
        if (body.GetType() == b2_dynamicBody && !body.IsAwake() &&
            b2TestOverlap(fixture_.GetShape(), 0, other->GetShape(), 0, fixture_.GetBody()->GetTransform(),
                          body.GetTransform()))
            body.SetAwake(true);
        // True carries the query on to the next fixture; false would end it at the first.
        return true;
    }

private:
    const b2Fixture& fixture_;
};

// Initialize derives the local anchors from where the bodies are now, so both must be in place
// before they are joined. The point is in the frame's pixels, not relative to either body.
template <class JointDef>
void join(b2Body& first, b2Body& second, Vec2 point) {
    JointDef joint;
    joint.Initialize(&first, &second, toMetres(point));
    first.GetWorld()->CreateJoint(&joint);
}

} // namespace

Body::Body(Physics& physics, Node& node, const BodyDef& definition) : node_(node), material_(definition.material) {
    b2BodyDef body;
    body.type = static_cast<b2BodyType>(definition.type);
    body.position = toMetres(node.position());
    body.angle = toRadians(node.rotation());
    body.bullet = definition.bullet;
    body.gravityScale = definition.gravityScale;
    // Leads from the simulation's body back to this object, whose address must therefore stay the
    // same; the deleted copying sees to that.
    body.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = physics.world().CreateBody(&body);
    // The poses agree from the start, so moveNode leaves the node alone until a step moves the
    // body.
    syncedPosition_ = {body.position.x, body.position.y};
    syncedAngle_ = body.angle;

    addFixtures(definition);
    // Sleeping bodies make no contacts, and a sensor has to report those inside it too.
    if (definition.sensor)
        wakeOverlapping();
}

// Box2D destroys the body's fixtures, contacts and joints along with it. The world must still
// exist, and must not be in the middle of a step.
Body::~Body() {
    body_->GetWorld()->DestroyBody(body_);
}

// Parts take precedence over a radius, and a radius over the node's rectangle. With several parts,
// each becomes a fixture of the same material on the one body.
void Body::addFixtures(const BodyDef& definition) {
    const auto add = [&](const b2Shape& shape) {
        b2FixtureDef fixture;
        fixture.shape = &shape;
        fixture.density = material_.density;
        fixture.friction = material_.friction;
        fixture.restitution = material_.bounce;
        fixture.isSensor = definition.sensor;
        // The shape is cloned here, so the caller's may be a temporary.
        body_->CreateFixture(&fixture);
    };

    if (!definition.parts.empty()) {
        for (const Polygon& part : definition.parts)
            add(polygonShape(part));
    } else if (material_.radius > 0) {
        b2CircleShape circle;
        circle.m_radius = material_.radius / pixelsPerMetre;
        add(circle);
    } else {
        add(rectangleShape(node_.size(), definition.fullRectangle ? 0 : b2_polygonRadius));
    }
}

BodyType Body::type() const {
    return static_cast<BodyType>(body_->GetType());
}

void Body::setType(BodyType type) {
    body_->SetType(static_cast<b2BodyType>(type));
}

void Body::makeSensor() {
    wakeTouching();
    for (b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext())
        fixture->SetSensor(true);
}

Vec2 Body::velocity() const {
    return toPixels(body_->GetLinearVelocity());
}

void Body::setVelocity(Vec2 velocity) {
    body_->SetLinearVelocity(toMetres(velocity));
}

// The force is already in newtons and is not scaled; the point alone goes from pixels to metres.
// The last argument wakes a sleeping body, which would otherwise ignore the force.
void Body::applyForce(Vec2 force, Vec2 point) {
    body_->ApplyForce({force.x, force.y}, toMetres(point), true);
}

void Body::wake() {
    body_->SetAwake(true);
}

bool Body::touches(const Body& other) const {
    for (const b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        // A contact exists as soon as the bounding boxes overlap, so its presence in the list
        // doesn't yet mean that the shapes meet.
        if (edge->other == other.body_ && edge->contact->IsTouching())
            return true;
    }
    return false;
}

void Body::pivotTo(Body& other, Vec2 point) {
    join<b2RevoluteJointDef>(*other.body_, *body_, point);
}

void Body::weldTo(Body& other, Vec2 point) {
    join<b2WeldJointDef>(*other.body_, *body_, point);
}

void Body::tetherTo(Body& other, Vec2 point) {
    b2DistanceJointDef joint;
    joint.Initialize(other.body_, body_, toMetres(point), body_->GetPosition());
    // Initialize sets the shortest and longest length to the present distance, which makes a rigid
    // rod. With the minimum at zero it acts as a rope: a point 60 px away allows anything from 0
    // to 2 m.
    joint.minLength = 0;
    body_->GetWorld()->CreateJoint(&joint);
}

void Body::followNode() {
    // This has to come before the move, while the contacts still name the neighbours at the old
    // place. Those at the new place are found by the overlap query, which needs the moved fixtures
    // and so comes last.
    wakeTouching();
    const b2Vec2 position = toMetres(node_.position());
    syncedPosition_ = {position.x, position.y};
    syncedAngle_ = toRadians(node_.rotation());
    body_->SetTransform(position, syncedAngle_);
    // SetTransform does not wake the body by itself.
    wake();
    wakeOverlapping();
}

void Body::moveNode() {
    const b2Vec2 position = body_->GetPosition();
    const float angle = body_->GetAngle();
    // A node that the step left alone keeps its exact coordinates, which the trip through metres would round.
    if (syncedPosition_ == Vec2{position.x, position.y} && syncedAngle_ == angle)
        return;
    syncedPosition_ = {position.x, position.y};
    syncedAngle_ = angle;
    // Comes before the pose is overwritten, while the node still holds the old one.
    node_.rememberPose();
    node_.pose_.position = toPixels(position);
    node_.pose_.rotation = toDegrees(angle);
}

// What slept on it would otherwise be left hanging in the air.
void Body::wakeTouching() {
    for (b2ContactEdge* edge = body_->GetContactList(); edge; edge = edge->next) {
        if (edge->contact->IsTouching())
            edge->other->SetAwake(true);
    }
}

void Body::wakeOverlapping() {
    for (const b2Fixture* fixture = body_->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        OverlapWaker waker(*fixture);
        body_->GetWorld()->QueryAABB(&waker, fixture->GetAABB(0));
    }
}

} // namespace quobble
