/*
 * Sends touches to one Halloween level, started afresh for each test, and checks how they are told
 * apart: on the cannon they drag it, on a button they press it, and in the open they aim and fire
 * on release. The level gives four balls, and several tests count on that number. A touch cut
 * short by a suspension or by the watchdog must not block the buttons afterwards.
 */
#include "core/sounds.h"
#include "support/level_test.h"

namespace quobble {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::Not;

class SeasonalControlsTest : public LevelTest {
protected:
    static constexpr Vec2 cannonStart{70, 231};

    void SetUp() override { play("level1-2"); }

    float cannonY() const { return find("cannon-circle-4.png").y(); }

    /// The pictures that stand for the waiting balls, from left to right, as far as they are in the frame.
    std::vector<Vec2> queue() const {
        std::vector<Vec2> places;
        for (const Node* icon : findAll("box-boy-halloween.png")) {
            // Only pictures under the cannon's own parent count, and those still left of the frame
            // are passed over.
            if (icon->parent() == find("cannon-circle-4.png").parent() && icon->x() > 0)
                places.push_back(icon->position());
        }
        std::ranges::sort(places, {}, &Vec2::x);
        return places;
    }
};

TEST_F(SeasonalControlsTest, ADragCarriesTheCannonAndItsBallsWithinItsReachAndFiresNothing) {
    down(cannonStart);
    move({70, 200});
    // These heights are beyond the cannon's reach and are ignored, not cut down to its limit, so
    // it stays at 200.
    for (const int y : {146, 268, 20})
        move({300, y});
    up({300, 20});

    EXPECT_EQ(cannonY(), 200);
    EXPECT_THAT(ball(1).node->position(), isNear({70, 200}));
    EXPECT_THAT(queue(), ElementsAre(isNear({32, 208})));
    EXPECT_EQ(find("ball-stand-s1.png").y(), 221);
    EXPECT_EQ(find("ball-stand-2.png").y(), 212);
    EXPECT_EQ(field().balls.fired(), 0);
    EXPECT_FALSE(shows("target-image.png"));
}

TEST_F(SeasonalControlsTest, TheCannonIsLockedForAMomentAfterAShot) {
    wasteBall();
    wait(200ms);
    drag(cannonStart, {70, 160});
    EXPECT_EQ(cannonY(), 231);
    EXPECT_EQ(field().balls.fired(), 1);

    // This makes 350ms since the shot: the drag that was refused at 200ms now works.
    wait(150ms);
    drag(cannonStart, {70, 160});
    EXPECT_EQ(cannonY(), 160);
}

TEST_F(SeasonalControlsTest, TheCrosshairFollowsTheFingerEvenOverTheGhostAndLettingGoFires) {
    down({310, 75});
    EXPECT_THAT(find("target-image.png").position(), isNear({290, 55}));
    // The crosshair stands 20 left of the finger and 20 above it, so this puts it at 231, level
    // with the cannon, and the shot flies flat.
    move({190, 251});
    wait(100ms);
    EXPECT_THAT(find("target-image.png").position(), isNear({170, 231}));
    EXPECT_EQ(field().balls.fired(), 0);

    up({190, 251});
    EXPECT_THAT(ball(1).body().velocity(), isNear({700, 0}));
    EXPECT_EQ(find("target-image.png").alpha(), 0.5F);
    EXPECT_THAT(takeSounds(), Contains(canonFireSound));
    EXPECT_TRUE(shows(": 3"));
}

TEST_F(SeasonalControlsTest, ALongerShotIsSentHigherFromWhereverTheCannonStands) {
    drag(cannonStart, {70, 180});
    // The offset grows by 10 with each further 100 of range, and the bound itself still belongs to
    // the lower step: 200 gives 20 and 201 gives 30. Only the sideways distance counts, since the
    // first touch is about 215 away in a straight line and still gets 20.
    const struct {
        float range;
        float offset;
    } shots[]{{200, 20}, {201, 30}, {300, 30}, {301, 40}};

    int number = 0;
    for (const auto [range, offset] : shots) {
        SCOPED_TRACE(range);
        tap({70 + range, 100.0F});
        EXPECT_THAT(ball(++number).node->position(), isNear({70, 180}));
        EXPECT_THAT(ball(number).body().velocity(), isNear(direction(angleOf({range - offset, -80 - offset})) * 700));
    }
    // A fifth tap finds no ball, and the counter stays at 0.
    tap({200, 100});
    EXPECT_TRUE(shows(": 0"));
}

TEST_F(SeasonalControlsTest, APressThatSlidesOffAButtonCostsTheNextTouchItsShot) {
    drag({395, 17}, {300, 100});
    EXPECT_EQ(phase(), Phase::Playing);
    fireAt({200, 100});
    EXPECT_EQ(field().balls.fired(), 0);
    fireAt({200, 100});
    EXPECT_EQ(field().balls.fired(), 1);
}

TEST_F(SeasonalControlsTest, TheQueueRollsUpAfterEachShotUntilItIsEmpty) {
    const Vec2 onShelf{32, 239};
    const Vec2 inCannon{70, 239};
    // After the first shot three balls are left, but only two of them are in the frame.
    for (const std::vector<Vec2>& expected :
         {std::vector{onShelf, inCannon}, {onShelf, inCannon}, {inCannon}, std::vector<Vec2>{}}) {
        wasteBall();
        wait(500ms);
        EXPECT_EQ(queue(), expected) << field().balls.left() << " left";
    }
}

TEST_F(SeasonalControlsTest, QuickShotsLeaveNoBallInTheQueueThatIsGone) {
    while (field().balls.left() > 0) {
        wasteBall();
        wait(100ms);
    }
    wait(500ms);
    EXPECT_THAT(queue(), testing::IsEmpty());
}

TEST_F(SeasonalControlsTest, BallsAreStillHeardAfterAPauseOrTheSkipScreenButNotAfterTheEnd) {
    const auto soundsOfAHardHit = [this] {
        takeSounds();
        ball(1).node->setPosition({440, 260});
        ball(1).body().setVelocity({700, 0});
        wait(100ms);
        return takeSounds();
    };
    wasteBall();

    pausePlay();
    resumePlay();
    EXPECT_THAT(soundsOfAHardHit(), Contains(ballHitSound));

    tapOn("gameplay-skip-option.png");
    wait(slideTime);
    tapOn("skip-nobut.png");
    EXPECT_THAT(soundsOfAHardHit(), Contains(ballHitSound));

    win();
    EXPECT_THAT(soundsOfAHardHit(), Not(Contains(ballHitSound)));
}

TEST_F(SeasonalControlsTest, ASuspensionInTheMiddleOfATouchPausesAndLeavesTheButtonsAlive) {
    for (const Vec2 start : {cannonStart, Vec2{200, 150}}) {
        SCOPED_TRACE(start);
        down(start);
        // No release is sent, so the suspension itself has to end the drag or the aim.
        move(start + Vec2{0, -10});
        suspend();
        resume();
        wait(slideTime);
        ASSERT_EQ(phase(), Phase::Paused);
        resumePlay();
        EXPECT_EQ(field().balls.fired(), 0);
    }
}

TEST_F(SeasonalControlsTest, TheWatchdogEndsAnAimWithNothingToFireAndLeavesTheButtonsAlive) {
    while (field().balls.left() > 0)
        wasteBall();
    // A ball still rolling puts off the loss, so the aim is ended while the level goes on.
    ball(1).node->setPosition({200, 275});
    ball(1).body().setVelocity({60, 0});
    down({200, 150});
    move({220, 150});
    wait(1100ms);

    move({260, 150});
    // This is the place for the finger at 220; had the aim gone on, the crosshair would be at 240.
    EXPECT_THAT(find("target-image.png").position(), isNear({200, 130}));
    up({260, 150});
    pausePlay();
}

} // namespace
} // namespace quobble
