/*
 * Advances a Box2D world by one tick and tells the bodies what they hit. During the step the
 * contact callbacks only collect reports. After it the bodies move their nodes, and only then do
 * the listeners run, so they find the nodes already moved for this tick.
 */
#include "engine/physics.h"

#include "engine/box2d_units.h"
#include "engine/node.h"
#include "engine/time.h"

#include <algorithm>
#include <optional>

namespace quobble {
namespace {

// The same length at every step, however much real time has passed.
constexpr float stepSeconds = 1.0F / ticksPerSecond;
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;

Body& ownerOf(b2Body& body) {
    // Every body in the world must carry a pointer to its `Body` in its user data, since it is
    // read here without a test.
    return *reinterpret_cast<Body*>(body.GetUserData().pointer); // NOLINT(performance-no-int-to-ptr)
}

} // namespace

/// Box2D forbids changes during a step, so its reports are kept until the step is over.
class Physics::Simulation : public b2ContactListener {
public:
    Simulation() { world.SetContactListener(this); }

    void deliverReports() {
        // Each report goes out twice, so that either side hears of the other.
        for (const Report& report : reports_) {
            deliver(report, *report.first, *report.second);
            deliver(report, *report.second, *report.first);
        }
        reports_.clear();
    }

    b2World world{b2Vec2_zero};

private:
    struct Report {
        Body* first;
        Body* second;
        /// None for a post-collision.
        std::optional<CollisionPhase> phase;
        float force = 0;
    };

    static Report reportOn(b2Contact& contact) {
        return {&ownerOf(*contact.GetFixtureA()->GetBody()), &ownerOf(*contact.GetFixtureB()->GetBody())};
    }

    static void deliver(const Report& report, Body& body, Body& other) {
        // An earlier listener in the same round may have removed this node, which then hears
        // nothing more. The other side still gets its own report.
        if (body.node_.isRemoved())
            return;
        if (report.phase && body.onCollision)
            body.onCollision({*report.phase, other.node_});
        else if (!report.phase && body.onPostCollision)
            body.onPostCollision({other.node_, report.force});
    }

    void BeginContact(b2Contact* contact) override { noteCollision(*contact, CollisionPhase::Began); }

    void EndContact(b2Contact* contact) override {
        // Outside a step a contact ends because a body is being destroyed or changed, which is no news to the game.
        if (world.IsLocked())
            noteCollision(*contact, CollisionPhase::Ended);
    }

    void noteCollision(b2Contact& contact, CollisionPhase phase) {
        Report report = reportOn(contact);
        report.phase = phase;
        // One listening side is enough to keep the report; `deliver` passes over a side that has
        // no listener.
        if (report.first->onCollision || report.second->onCollision)
            reports_.push_back(report);
    }

    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override {
        Report report = reportOn(*contact);
        if (!report.first->onPostCollision && !report.second->onPostCollision)
            return;
        // The strongest point counts, not the sum: impulses of 3 and 5 give a force of 5.
        for (int point = 0; point < impulse->count; ++point)
            report.force = std::max(report.force, impulse->normalImpulses[point]);

        // A fast body's contact is solved again in the step's continuous phase, and is still one hit.
        const auto earlier = std::ranges::find_if(reports_, [&](const Report& other) {
            // The match is by bodies and not by fixtures, so contacts of several fixtures between
            // the same two bodies, in the same order, also become one report with the greatest
            // force. Reports with a phase are left out, as they carry no force.
            return !other.phase && other.first == report.first && other.second == report.second;
        });
        if (earlier == reports_.end())
            reports_.push_back(report);
        else
            earlier->force = std::max(earlier->force, report.force);
    }

    std::vector<Report> reports_;
};

Physics::Physics() : simulation_(std::make_unique<Simulation>()) {}

Physics::~Physics() = default;

void Physics::step(Vec2 gravity) {
    // Set anew at each step, since the world starts without gravity and the caller may pass
    // another value every tick.
    world().SetGravity({gravity.x, gravity.y});
    world().Step(stepSeconds, velocityIterations, positionIterations);
    // All nodes move before the first report goes out; otherwise a listener would find some of
    // them where they stood a tick ago.
    for (b2Body* body = world().GetBodyList(); body; body = body->GetNext())
        ownerOf(*body).moveNode();
    simulation_->deliverReports();
}

b2World& Physics::world() {
    return simulation_->world;
}

} // namespace quobble
