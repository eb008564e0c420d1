/*
 * Plays levels with a finger on the cannon's controls and checks how the barrel is dragged, how
 * shots are aimed and counted, and what is heard and drawn meanwhile. begin() starts a level anew,
 * level6 if none is named, with the barrel at (70, 231). A touch that starts on the barrel drags
 * it, and one that starts in the field aims and fires when lifted. The tests then read the field,
 * the nodes and the sounds back.
 */
#include "levels/classic_test.h"

#include <set>

namespace quobble {
namespace {

using namespace testing;

class ClassicCannon : public ClassicTest {
protected:
    /// The pictures that a node goes through in this time.
    std::set<std::string> picturesOf(const Node& node, Duration time) {
        // Looks once a tick, so that a picture shown for a single tick isn't missed. The set drops
        // repeats, so its size is the number of different pictures. The node must have a picture,
        // as the pointer is followed unchecked.
        std::set<std::string> seen;
        for (Ticks passed{}; passed < time; ++passed) {
            seen.insert(*pictureOf(node));
            wait(Ticks{1});
        }
        return seen;
    }
};

TEST_F(ClassicCannon, FollowsADragWithinItsReachAndFiresFromThere) {
    begin();
    down({70, 231});
    // Only the finger's height counts: 230 too far to the right, it still takes the barrel
    // straight up from 231 to 180. The wheel and the stands are checked because they have to go
    // along.
    move({300, 180});
    EXPECT_THAT(barrel()->position(), isNear({70, 180}));
    EXPECT_THAT(find("cannon-circle-3.png").position(), isNear({51, 170}));
    EXPECT_THAT(find("ball-stand.png").position(), isNear({40, 201}));
    EXPECT_THAT(find("ball-stand-2.png").position(), isNear({69, 212}));

    // A height out of reach is ignored, not brought to the nearest limit: the barrel stays at 180.
    for (const float beyond : {146.0F, 268.0F}) {
        move({300, beyond});
        EXPECT_EQ(barrel()->y(), 180);
    }
    up({300, 268});
    EXPECT_EQ(field().balls.fired(), 0) << "letting go of the cannon is not a shot";

    fireAt(openAir);
    EXPECT_THAT(ball(1).node->position(), isNear({70, 180}));
}

TEST_F(ClassicCannon, RattlesWhileItMovesUntilTheNextSecondIsUp) {
    begin();
    down({70, 231});
    move({70, 200});
    // Comes while the rattle still sounds, so it doesn't start it a second time.
    move({70, 190});
    EXPECT_EQ(timesHeard(cannonMoveSound), 1);
    // Out of reach, so the barrel stands still and the rattle stops before its second is up.
    move({70, 100});
    EXPECT_FALSE(isRattling());

    move({70, 200});
    EXPECT_TRUE(isRattling());
    wait(1s);
    move({70, 210});
    EXPECT_FALSE(isRattling());
    up({70, 210});
    EXPECT_EQ(timesHeard(cannonReleaseSound), 1);

    down({70, 210});
    move({70, 200});
    EXPECT_TRUE(isRattling());
    suspend();
    EXPECT_FALSE(isRattling());
}

TEST_F(ClassicCannon, ShootsAtTheCrosshairAndAllowsForTheDropOfALongShot) {
    // The crosshair lies up and to the left of the finger, by more the further right the finger
    // is: by 20 each way at x 270, by 30 at 271 and 370, and by 40 at 371.
    const struct {
        Vec2 finger;
        Vec2 towards;
    } shots[] = {{{270, 120}, {250, 100}}, {{271, 120}, {241, 90}}, {{370, 120}, {340, 90}},
                 {{371, 120}, {331, 80}},  {{30, 100}, {10, 80}},   {{200, 310}, {180, 290}}};
    for (const auto& [finger, towards] : shots) {
        SCOPED_TRACE(finger);
        begin();
        tap(finger);
        // The speed is 700 at any distance. For the first shot the way is (250, 100) - (70, 231) =
        // (180, -131), about 222.6 long, which gives a velocity of about (566, -412).
        const Vec2 way = towards - Vec2{70, 231};
        EXPECT_THAT(ball(1).body().velocity(), isNear(way * (700 / length(way))));
    }
}

TEST_F(ClassicCannon, TheCrosshairLeadsTheFingerAndFadesAtTheShot) {
    begin();
    EXPECT_FALSE(shows("target-image.png"));
    down({300, 100});
    move({190, 151});
    wait(100ms);
    const Node& crosshair = find("target-image.png");
    // 20 up and left of the finger at (190, 151). From the cannon at (70, 231) that is 100 right
    // and 100 up, so the aim is at 45 degrees and the barrel's picture needs no turn.
    EXPECT_THAT(crosshair.position(), isNear({170, 131}));
    EXPECT_NEAR(barrel()->rotation(), 0, 0.01) << "its picture points 45 degrees up";
    EXPECT_EQ(crosshair.alpha(), 1);

    // Over the cannon, the finger still aims.
    move({70, 200});
    up({70, 200});
    // The touch began in the field, so it stays an aim: over the cannon it doesn't drag the
    // barrel, and lifting it fires.
    EXPECT_EQ(barrel()->y(), 231);
    EXPECT_EQ(crosshair.alpha(), 0.5F);
    EXPECT_EQ(timesHeard(canonFireSound), 1);
}

TEST_F(ClassicCannon, CountsItsBallsDownAndThenFallsSilent) {
    begin();
    for (const char* left : {"3", "2", "1"}) {
        EXPECT_EQ(texts().front(), left);
        wasteBall();
    }
    EXPECT_EQ(texts().front(), "0");
    // A fourth try with no ball left, which must add no sound to the three.
    fireAt(openAir);
    EXPECT_EQ(timesHeard(canonFireSound), 3);
}

TEST_F(ClassicCannon, NoStrayTouchFiresOrLeavesTheControlsDead) {
    const struct {
        const char* what;
        Vec2 from;
        Vec2 to;
    } touches[] = {{"from the top strip into the field", {300, 20}, {300, 150}},
                   {"an aim let go in the top strip", {300, 150}, {300, 30}},
                   {"between two slots", {85, 22}, {85, 22}},
                   {"on the empty bomb slot", {185, 22}, {185, 22}},
                   {"off the Pause button", pauseButton, {300, 150}},
                   {"off the Retry button", {410, 17}, {300, 150}}};
    for (const auto& [what, from, to] : touches) {
        SCOPED_TRACE(what);
        beginOwning(0, 0, 0);
        drag(from, to);
        ASSERT_EQ(sceneName(), "level6");
        EXPECT_EQ(field().balls.fired(), 0);
        EXPECT_TRUE(tryToFire());

        // The stray touch is made again so that Pause, too, is tried right after one and not after
        // a shot.
        drag(from, to);
        tap(pauseButton);
        EXPECT_EQ(phase(), Phase::Paused);
    }
}

TEST_F(ClassicCannon, Level1LocksItAfterTheLastBall) {
    for (const auto& [scene, height] : {std::pair{"level1", 231}, {"level6", 180}}) {
        begin(scene);
        wasteBall();
        wasteBall();
        fireAt({120, 40});
        wait(1s);
        // Still in play, so what holds the barrel in level1 is the last shot and not the level's
        // end.
        ASSERT_EQ(phase(), Phase::Playing);
        drag({70, 231}, {70, 180});
        EXPECT_EQ(barrel()->y(), height) << scene;
    }
}

TEST_F(ClassicCannon, ItsWheelsTurnOnlyInPlay) {
    begin();
    EXPECT_TRUE(wheelsTurn());
    pausePlay();
    EXPECT_FALSE(wheelsTurn());
    resumePlay();
    EXPECT_TRUE(wheelsTurn());

    pick(BarSlot::Bouncy);
    tap({66, 22});
    pausePlay();
    EXPECT_FALSE(wheelsTurn()) << "rebuilt during the pause";
    resumePlay();
    // Measured over half a second: 100 degrees, so 200 a second, give or take 20.
    const float before = find("cannon-circle-1.png").rotation();
    wait(500ms);
    EXPECT_NEAR(find("cannon-circle-1.png").rotation() - before, 100, 10);

    win();
    EXPECT_FALSE(wheelsTurn());
}

TEST_F(ClassicCannon, FiredSmileysPullFacesUntilTheFirstSwap) {
    begin();
    EXPECT_THAT(picturesOf(*ball(1).node, 5s), SizeIs(1));
    wasteBall();
    EXPECT_THAT(picturesOf(*ball(1).node, 5s), SizeIs(Gt(1)));
    // Ball 1 was fired long before, yet a swap of the ball in the cannon ends its faces too.
    pick(BarSlot::Metal);
    wait(3s);
    EXPECT_THAT(picturesOf(*ball(1).node, 5s), SizeIs(1));
}

} // namespace
} // namespace quobble
