/*
 * Walks through the tutorial by hand: read three pages, drag the cannon to the mark, shoot at the
 * arrow, then tap past the new balls. The helpers follow that order, and each one relies on the
 * step before it being done. The tests check where the tutorial leads, which input each step
 * accepts, and that a missed shot can be tried again.
 */
#include "screens/screen_test.h"

namespace quobble {
namespace {

using namespace testing;

class Tutorial : public ScreenTest {
protected:
    void readThePages() {
        for (const char* page : {"steps1.png", "steps2.png", "steps3.png"}) {
            wait(200ms);
            tapOn(page);
        }
    }

    float cannonY() const { return centreOf(find("cannon-circle-4.png")).y; }
    // The drag starts at the cannon's present height, since the cannon may have been moved before.
    void dragCannonTo(float y) { drag({70, cannonY()}, {70, y}); }

    void reachTheShot(float cannonHeight) {
        open("help");
        readThePages();
        dragCannonTo(cannonHeight);
    }

    /// Fires, and waits for the next step or for the next ball.
    bool shotWins(Vec2 target) {
        // Uses EXPECT because ASSERT cannot stand in a function that returns a value. The ball has
        // to be seen first: without it the wait below would end at once and look like a miss.
        tap(target);
        EXPECT_TRUE(has("box-boy.png"));
        EXPECT_TRUE(waitUntil([this] { return has("Try New Balls") || !has("box-boy.png"); }));
        return has("Try New Balls");
    }

    void playThrough() {
        readThePages();
        dragCannonTo(140);
        ASSERT_TRUE(shotWins({240, 173}));
        // This tap comes too early and must be ignored. The same tap 100 ms later opens the next
        // step.
        tap({20, 100});
        EXPECT_FALSE(has("steps8.png"));
        wait(100ms);
        tap({20, 100});
        EXPECT_TRUE(shows("steps8.png") && shows("bouncy-ball-active.png") && shows("cannon-stand-bouncy.png"));
        tapOn("nextButton");
        EXPECT_TRUE(shows("steps9.png") && shows("metal-ball-active.png") && shows("cannon-stand-metal.png"));
        tapOn("nextButton");
        EXPECT_TRUE(shows("tinyBomb-1.png") && shows("tiny-bomb-active.png") && shows("stand.png"));
        wait(100ms);
        tap({20, 100});
        // The second tap must not bring up another copy of the page.
        tap({20, 100});
        EXPECT_THAT(findAll("steps6.png"), SizeIs(1));
        tapOn("steps6.png");
        wait(500ms);
    }
};

TEST_F(Tutorial, FromTheMenuItEndsInTheMenuAndSpendsNothing) {
    open("menu");
    tapOn("helpButton");
    playThrough();
    EXPECT_EQ(sceneName(), "menu");
    EXPECT_THAT(stock(), ElementsAre(1, 2, 2));
}

TEST_F(Tutorial, AfterTheStoryItEndsInTheFirstLevel) {
    open("storyline");
    ASSERT_TRUE(waitUntil([this] { return sceneName() == "help"; }));
    playThrough();
    EXPECT_EQ(sceneName(), "level1");
}

TEST_F(Tutorial, TheCannonSwingsBetweenItsBoundsAndComesBack) {
    open("help");
    tapOn("steps1.png");
    tapOn("steps2.png");
    std::vector<float> heights;
    for (int tick = 0; tick < 100; ++tick) {
        wait(Ticks{1});
        heights.push_back(cannonY());
    }
    EXPECT_EQ(std::ranges::min(heights), 231 - 85);
    EXPECT_EQ(std::ranges::max(heights), 231 + 25);
    tapOn("steps3.png");
    wait(1s);
    EXPECT_EQ(cannonY(), 231);
}

TEST_F(Tutorial, TheCannonHasToBeLeftOnTheMark) {
    open("help");
    readThePages();
    tap({70, 231});
    tapOn("steps-error.png");
    // One unit short: 146 is still refused, while 145 is accepted below.
    dragCannonTo(146);
    tapOn("steps-error.png");
    EXPECT_EQ(cannonY(), 146);

    // The cannon takes the finger's height and not the distance moved: it goes from 146 to 145,
    // though the finger went 15 up. The move on to 100 leaves it there.
    down({70, 160});
    move({70, 145});
    move({70, 100});
    up({70, 100});
    EXPECT_EQ(cannonY(), 145);
    EXPECT_TRUE(shows("steps5.png"));
}

TEST_F(Tutorial, OnlyAReleaseOnTheArrowFiresAndTheBallFliesStraightAtIt) {
    reachTheShot(140);
    tap({240, 185});
    drag({240, 170}, {260, 170});
    EXPECT_FALSE(has("box-boy.png"));

    // The press lies far from the arrow, but the release lies on it, and that is what counts.
    drag({400, 50}, {230, 170});
    const Vec2 velocity = find("box-boy.png").body()->velocity();
    EXPECT_NEAR(length(velocity), 700, 0.01);
    // The ball leaves from (70, 140), so towards (230, 170) it goes 30 down for every 160 across.
    EXPECT_NEAR(velocity.y / velocity.x, 30.0 / 160, 1e-4);
    tap({230, 170});
    EXPECT_THAT(findAll("box-boy.png"), SizeIs(1));
}

TEST_F(Tutorial, NoShotLeavesThePlayerStuck) {
    int misses = 0;
    // Tries 2 heights, 3 columns and 24 rows, 144 shots in all. The columns and rows stop just
    // inside x 260 and y 185, where the test above sees no shot fired.
    for (const float height : {137, 145}) {
        for (const float x : {221, 240, 259}) {
            for (int y = 161; y < 185; ++y) {
                SCOPED_TRACE(Message() << "from " << height << " at " << x << ", " << y);
                reachTheShot(height);
                if (shotWins({x, y}))
                    continue;
                ++misses;
                // After a miss the devil has to be back in its place, and a shot at the middle of
                // the arrow has to win from the same cannon height.
                EXPECT_NEAR(length(find("devil-angry-1.png").position() - Vec2{336, 208}), 0, 1);
                EXPECT_TRUE(shotWins({240, 173}));
            }
        }
    }
    // Without a single miss, the checks for a second try would never have run.
    EXPECT_GT(misses, 0);
}

} // namespace
} // namespace quobble
