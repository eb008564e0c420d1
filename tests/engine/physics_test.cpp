/*
 * Drops, pushes and joins simple bodies over a static floor and checks where they come to rest and
 * what their handlers hear. The fixture starts the physics and lays the floor before each test,
 * and the tests then add bodies, let time pass and compare. Nodes are placed in pixels with y
 * pointing down, while the physics works in metres of 30 pixels and steps 30 times a second. Many
 * tests let bodies fall asleep first, since a sleeper has to be woken before it reacts to a
 * change.
 */
#include "support/stage_test.h"

#include <cmath>

namespace quobble {
namespace {

constexpr float floorTop = 300;
/// Where a 32 px box stands on the floor.
constexpr Vec2 onFloor{100, floorTop - 16};

class PhysicsTest : public StageTest {
protected:
    // The floor is a member with an initializer, so it already exists when this body runs.
    PhysicsTest() {
        stage.setGravity({0, 7});
        stage.startPhysics();
        floor.name = "floor";
        floor.addBody({.type = BodyType::Static});
    }

    Node& addBox(Vec2 position, const BodyDef& definition = {}) {
        Node& box = addSquare(position);
        box.name = "box";
        box.addBody(definition);
        return box;
    }

    void logCollisions(Node& node) {
        // The name is that of the other body, so a handler on a sensor logs what entered it. This
        // replaces a handler that was set before.
        node.body()->onCollision = [this](const Collision& collision) {
            log.push_back(collision.other.name + (collision.phase == CollisionPhase::Began ? " began" : " ended"));
        };
    }

    /// Long enough for what has come to rest to fall asleep.
    void settle() { host.wait(4s); }

    // The position is the centre, so half of the height, 10, is added to bring the top edge to
    // floorTop.
    Node& floor = root().addRectangle({2000, 20}, {240, floorTop + 10});
};

TEST_F(PhysicsTest, GravityIsInMetresVelocityInPixelsAndBothOutliveTheScene) {
    stage.dispatch([&] { stage.changeScene("second"); });
    const Node& box = addBox({0, 0});
    box.body()->setVelocity({60, 0});
    host.wait(1s);
    EXPECT_THAT(box.body()->velocity(), isNear({60, 7 * 30}));
    // The velocity grows before the position in each step, so 30 steps give 210 / 900 * (1 + 2 +
    // ... + 30) = 108.5 and not the 105 of the smooth formula.
    EXPECT_THAT(box.position(), isNear({60, 108.5}));
}

TEST_F(PhysicsTest, AForceIsInNewtonsWakesItsBodyAndActsForOneStep) {
    stage.setGravity({});
    // A square of 30 pixels is one square metre, provided that the full rectangle is used, so
    // density 2 makes it 2 kg. 10 N over a thirtieth of a second add 10 / 2 / 30 m/s, which is 5
    // pixels a second. A force that lasted for all three ticks would give 15.
    Node& box = addSquare({0, 0}, 30);
    Body& body = box.addBody({.material = {.density = 2}, .fullRectangle = true});
    settle();
    body.applyForce({10, 0}, box.position());
    tick(3);
    EXPECT_THAT(body.velocity(), isNear({5, 0}));
}

TEST_F(PhysicsTest, BothBodiesHearOfTheImpulseOnceAStep) {
    stage.setGravity({});
    // One kilogram at 20 m/s, which doesn't bounce.
    floor.addBody({.type = BodyType::Static, .material = {.bounce = 0}});
    // The radius of 30 pixels is a metre, so the area is pi and the density of 1 / pi gives one
    // kilogram. Stopping it from 20 m/s takes an impulse of 20.
    Node& ball =
        addBox({100, 250}, {.material = {.density = 1 / std::numbers::pi_v<float>, .bounce = 0, .radius = 30}});
    ball.body()->setVelocity({0, 600});
    std::vector<float> forces;
    for (Node* node : {&ball, &floor})
        node->body()->onPostCollision = [&](const PostCollision& hit) { forces.push_back(hit.force); };
    // Ends with the first step that reports a hit, so a body that heard twice in it would add a
    // third entry. The age keeps a miss from looping forever.
    while (forces.empty() && scene().age() < 1s)
        tick();
    EXPECT_THAT(forces, testing::ElementsAre(testing::FloatNear(20, 0.01F), testing::FloatNear(20, 0.01F)));
}

TEST_F(PhysicsTest, ASensorReportsWhatPassesAndStopsNothing) {
    Node& sensor = addBox({100, 100}, {.type = BodyType::Static, .sensor = true});
    logCollisions(sensor);
    sensor.body()->onPostCollision = [&](const PostCollision&) { log.emplace_back("solved"); };
    // Hiding a node must not take its body away: the box still lands on the floor.
    floor.visible = false;
    const Node& box = addBox({100, 0});
    settle();
    EXPECT_EQ(log, (Log{"box began", "box ended"}));
    EXPECT_THAT(box.position(), isNear(onFloor, 0.5F));
}

TEST_F(PhysicsTest, ANewSensorReportsASleepingBodyInTheCornerOfItsSquare) {
    addBox(onFloor);
    settle();
    // The box's nearest corner is 44 away on both axes, about 62 from the centre. That is outside
    // the circle of 50 but inside the square around it, which is the shape that the body gets.
    Node& blast = root().addCircle(50, onFloor + Vec2{60, -60});
    blast.addBody({.type = BodyType::Static, .sensor = true});
    logCollisions(blast);
    tick();
    EXPECT_EQ(log, Log{"box began"});
}

TEST_F(PhysicsTest, ABoxFitsAGapOfItsOwnWidthUnlessItAsksForItsFullRectangle) {
    // The two posts leave a gap of exactly 32, the width of the box, which starts one pixel above
    // them. The default shape is a little smaller than its node and slides down to the floor. The
    // full one stays on top of the posts, 32 higher.
    for (const float side : {-32.0F, 32.0F})
        addBox(onFloor + Vec2{side, 0}, {.type = BodyType::Static});
    for (const bool full : {false, true}) {
        SCOPED_TRACE(full ? "full" : "shrunk");
        Node& box = addBox(onFloor - Vec2{0, 33}, {.fullRectangle = full});
        settle();
        EXPECT_THAT(box.position(), isNear(full ? onFloor - Vec2{0, 32} : onFloor, 1));
        box.remove();
    }
}

// A shape without area has no mass to divide by, which could turn the position into NaN. Such a
// node must still fall and come to rest on the floor.
TEST_F(PhysicsTest, ARectangleWithoutWidthOrHeightIsStillABody) {
    for (const Size size : {Size{0, 0}, Size{10, 0}}) {
        for (const bool full : {false, true}) {
            Node& sliver = root().addRectangle(size, {100, 200});
            sliver.addBody({.fullRectangle = full});
            settle();
            SCOPED_TRACE(testing::Message() << size.width << (full ? " full" : " shrunk"));
            EXPECT_TRUE(std::isfinite(sliver.x()));
            EXPECT_NEAR(sliver.y(), floorTop, 0.5F);
            sliver.remove();
        }
    }
}

TEST_F(PhysicsTest, AHandlerMayRemoveAndAddBodies) {
    const NodeRef<> box = addBox({100, 250});
    box->body()->onPostCollision = [&](const PostCollision&) { log.emplace_back("heard after its removal"); };
    // Runs while the contact is being reported. The removed box must not hear of the solved
    // collision afterwards, and the new one stands clear of the floor, so "hit" is logged once.
    floor.body()->onCollision = [&](const Collision& collision) {
        collision.other.remove();
        addBox({300, 100}, {.type = BodyType::Static});
        log.emplace_back("hit");
    };
    settle();
    EXPECT_FALSE(box);
    EXPECT_EQ(log, Log{"hit"});
}

TEST_F(PhysicsTest, ASleeperFallsWhenItsSupportIsMovedRemovedOrLetGo) {
    // Each way takes the support from under a box that is already asleep. If the change didn't
    // wake it, the box would go on hanging at 168.
    const std::vector<std::function<void(Node&)>> withdrawals{
        [](Node& support) { support.setX(-200); },
        [](Node& support) { support.remove(); },
        [](Node& support) { support.body()->makeSensor(); },
    };
    for (const auto& withdraw : withdrawals) {
        Node& support = addBox({100, 200}, {.type = BodyType::Static});
        Node& box = addBox({100, 168});
        settle();
        EXPECT_NEAR(box.y(), 168, 0.5F);
        withdraw(support);
        settle();
        EXPECT_NEAR(box.y(), onFloor.y, 0.5F);
        box.remove();
    }
}

TEST_F(PhysicsTest, AMovedNodeGainsNoVelocityAndPushesASleeperAside) {
    const Node& box = addBox(onFloor);
    Node& plate = addBox({300, 100}, {.type = BodyType::Static});
    settle();
    // The centres are now 22 apart where two boxes need 32, so the sleeper is pushed 10 to the
    // left. The plate was placed and not driven, so its jump must not count as speed.
    plate.setPosition(onFloor + Vec2{22, 0});
    settle();
    EXPECT_EQ(plate.body()->velocity(), Vec2{});
    EXPECT_NEAR(box.x(), onFloor.x - 10, 1);
}

TEST_F(PhysicsTest, ABodyLivesInItsGroupsCoordinatesAndCanChangeItsType) {
    Group& group = root().addGroup();
    // The group's offset must not reach the physics. The plank lands on the floor at 300 in its
    // own coordinates, though it is drawn 1000 lower.
    group.setPosition({0, 1000});
    Node& plank = group.addRectangle({10, 100}, {100, 200});
    plank.setRotation(90);
    Body& body = plank.addBody({.type = BodyType::Static});
    settle();
    EXPECT_EQ(plank.position(), Vec2(100, 200));
    body.setType(BodyType::Dynamic);
    settle();
    // Turned on its side the plank is 10 high, so its centre rests 5 above the floor.
    EXPECT_THAT(plank.position(), isNear({100, floorTop - 5}, 0.5F));
}

TEST_F(PhysicsTest, APivotLetsABodySwingAndAWeldDoesNot) {
    const Vec2 nail{100, 100};
    Body& anchor = root().addRectangle({0, 0}, nail).addBody({.type = BodyType::Static});
    Node& swinging = addBox(nail + Vec2{10, 0});
    // The box overlaps the anchor from the start, which would count as a collision if the joint
    // didn't switch that off.
    swinging.body()->pivotTo(anchor, nail);
    logCollisions(swinging);
    const Node& welded = addBox(nail + Vec2{0, 80});
    welded.body()->weldTo(anchor, nail);

    host.wait(500ms);
    EXPECT_NEAR(length(swinging.position() - nail), 10, 0.5F);
    EXPECT_GT(swinging.rotation(), 30);
    EXPECT_THAT(welded.position(), isNear(nail + Vec2{0, 80}, 0.5F));
    EXPECT_EQ(log, Log{}) << "joined bodies don't collide";
}

TEST_F(PhysicsTest, OnlyABulletCannotPassThroughAThinMovableBody) {
    for (const bool bullet : {false, true}) {
        Node& sheet = root().addRectangle({2, 100}, {125, 100});
        sheet.addBody({.gravityScale = 0});
        Node& ball = addBox({0, 100}, {.material = {.radius = 4}, .bullet = bullet, .gravityScale = 0});
        // At 50 pixels a step the ball goes from 100 to 150 and is never found touching the sheet
        // at 125. Only a bullet is also checked along its way against a body that can move.
        ball.body()->setVelocity({1500, 0});
        tick(5);
        EXPECT_EQ(sheet.position() != Vec2(125, 100), bullet);
        sheet.remove();
        ball.remove();
    }
}

TEST_F(PhysicsTest, AShapeOfPartsIsSolidOnlyWhereTheyAre) {
    // Corners are relative to the node, so the posts cover x from 40 to 80 and from 120 to 160,
    // with their tops at 200. The box at 140 rests on one at 200 - 16 = 184, and the box at 100
    // falls through the gap of 40.
    const std::vector<Polygon> posts{{{-60, 0}, {-20, 0}, {-20, 9}, {-60, 9}}, {{20, 0}, {60, 0}, {60, 9}, {20, 9}}};
    addBox({100, 200}, {.type = BodyType::Static, .parts = posts});
    const Node& held = addBox({140, 150});
    const Node& dropped = addBox({100, 150});
    settle();
    EXPECT_NEAR(held.y(), 184, 0.5F);
    EXPECT_NEAR(dropped.y(), onFloor.y, 0.5F);
}

} // namespace
} // namespace quobble
