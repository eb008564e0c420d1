#include "support/level_test.h"

#include <algorithm>

namespace quobble {
namespace {

using namespace testing;

class MovingPlate : public LevelTest {
protected:
    const Node& plate() const { return find("metal-plate-2.png"); }

    /// How far down the plate goes in that time.
    float travelIn(Duration time) {
        const float from = plate().y();
        wait(time);
        return plate().y() - from;
    }
};

TEST_F(MovingPlate, TurnsOnlyOncePastABound) {
    const struct {
        const char* scene;
        const char* picture;
        Vec2 firstStep;
        Vec2 least;
        Vec2 most;
    } cases[] = {
        {"level43", "metal-plate-2.png", {209, 161}, {209, 97}, {209, 221}},
        // Starts above its range, and lands exactly on its lower bound.
        {"level70", "metal-plate-2.png", {360, 68}, {360, 64}, {360, 224}},
        // Starts above its range too, and comes back up to where it began.
        {"level50", "metal-plate-2.png", {160, 68}, {160, 64}, {160, 204}},
        // Starts inside its range, and turns a step past each bound.
        {"level75", "metal-plate-2.png", {160, 161}, {160, 65}, {160, 221}},
        // Starts below its range.
        {"level5-2", "broom.png", {194, 243}, {194, 75}, {194, 243}},
        {"level10-2", "broom.png", {212, 196}, {184, 196}, {338, 196}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.scene);
        play(each.scene);
        std::vector<Vec2> path;
        while (path.size() < 100) {
            wait(Ticks{1});
            path.push_back(find(each.picture).position());
        }
        const auto [least, most] = std::ranges::minmax(path, {}, [](Vec2 place) { return place.x + place.y; });
        EXPECT_THAT(path.front(), isNear(each.firstStep));
        EXPECT_THAT(least, isNear(each.least));
        EXPECT_THAT(most, isNear(each.most));
    }
}

TEST_F(MovingPlate, StandsStillInAPauseAndGoesOnTheSameWay) {
    play("level43");
    wait(Ticks{20});
    ASSERT_EQ(travelIn(Ticks{1}), -4);
    const Vec2 place = plate().position();

    suspend();
    resume();
    wait(1s);
    EXPECT_THAT(plate().position(), isNear(place));
    tapOn("resume-but.png");
    EXPECT_EQ(travelIn(Ticks{1}), -4);
}

TEST_F(MovingPlate, StopsAtEitherEndOfTheLevel) {
    play("level43");
    win();
    EXPECT_EQ(travelIn(Ticks{1}), 0);

    play("level43");
    lose();
    EXPECT_EQ(travelIn(Ticks{1}), 0);
}

TEST_F(MovingPlate, TurnsABallBackAndKeepsItsCourse) {
    play("level43");
    wasteBall();
    ball(1).node->setPosition(plate().position() + Vec2{-50, 10});
    ball(1).body().setVelocity({700, 0});

    EXPECT_EQ(travelIn(Ticks{5}), 20);
    EXPECT_EQ(plate().x(), 209);
    EXPECT_LT(ball(1).body().velocity().x, 0);
}

} // namespace
} // namespace quobble
