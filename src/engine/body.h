#pragma once

#include "engine/geometry.h"

#include <functional>
#include <span>
#include <vector>

class b2Body;

namespace quobble {

class Node;
class Physics;

enum class BodyType { Static, Kinematic, Dynamic };

struct Material {
    /// Kilograms a square metre.
    float density = 1;
    float friction = 0.3F;
    float bounce = 0.2F;
    /// Makes the body a circle of this many pixels.
    float radius = 0;

    constexpr bool operator==(const Material&) const = default;
};

/// A convex outline of at most eight corners, relative to the node's position.
using Polygon = std::vector<Vec2>;

/// Without a radius or parts, the body is the node's drawn rectangle.
struct BodyDef {
    BodyType type = BodyType::Dynamic;
    Material material;
    std::span<const Polygon> parts;
    /// Reports what overlaps it and stops nothing.
    bool sensor = false;
    /// Is swept against moving bodies too, so that it can't pass through them between two steps.
    bool bullet = false;
    float gravityScale = 1;
    /// The solver wraps a polygon in a thin skin. A rectangle is shrunk by as much, so that a 32 px box fits a 32 px
    /// gap, unless this is set.
    bool fullRectangle = false;
};

enum class CollisionPhase { Began, Ended };

struct Collision {
    CollisionPhase phase;
    Node& other;
};

struct PostCollision {
    Node& other;
    /// The contact's largest normal impulse in this step, in newton seconds.
    float force;
};

/// The rigid body of a node, which owns it. Lengths are pixels, velocities pixels a second.
class Body {
public:
    Body(Physics& physics, Node& node, const BodyDef& definition);
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body();

    // The listeners run after the step, so they may change or remove anything, but not replace themselves.
    /// Two bodies start or cease to touch or overlap.
    std::function<void(const Collision&)> onCollision;
    /// Comes in every step that solves a contact of this body, and never from a sensor.
    std::function<void(const PostCollision&)> onPostCollision;

    BodyType type() const;
    void setType(BodyType type);
    const Material& material() const { return material_; }
    void makeSensor();

    Vec2 velocity() const;
    void setVelocity(Vec2 velocity);
    /// Newtons, acting at `point` for the next step only.
    void applyForce(Vec2 force, Vec2 point);
    void wake();
    /// Whether the two were in contact in the last step, or still are while they sleep.
    bool touches(const Body& other) const;

    // Two joined bodies don't collide. A joint ends with either of them.
    void pivotTo(Body& other, Vec2 point);
    void weldTo(Body& other, Vec2 point);
    /// Its centre may come nearer to that point of the other, but never get farther from it than it is now.
    void tetherTo(Body& other, Vec2 point);

private:
    friend class Node;
    friend class Physics;

    void addFixtures(const BodyDef& definition);
    /// The game has moved the node.
    void followNode();
    /// The simulation has moved the body.
    void moveNode();
    void wakeTouching();
    void wakeOverlapping();

    Node& node_;
    Material material_;
    b2Body* body_;
    /// The body's place, in the simulation's own units, when it last agreed with the node.
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
};

} // namespace quobble
