/*
 * Stages the endings of levels with two devils: both down wins, while one out of the world, or one
 * left standing still without balls, loses. The devils are moved directly instead of being shot
 * at, and the phase, sounds, pictures and recorded time are read afterwards.
 */
#include "levels/classic_test.h"

namespace quobble {
namespace {

using testing::Contains;
using testing::Not;

class TwoDevils : public ClassicTest {
protected:
    std::array<std::string, 2> faces() const { return {devil(1).picture(), devil(2).picture()}; }
};

TEST_F(TwoDevils, BothMustLandInEitherOrderAndEachCountsOnce) {
    for (const auto& [first, second] : {std::pair{1, 2}, std::pair{2, 1}}) {
        SCOPED_TRACE(first);
        play("level90");
        wasteBall();
        // Clears the sounds so far, so that the one angry sound counted below comes from the first
        // landing.
        takeSounds();
        dropDevil(first);
        EXPECT_EQ(timesHeard(devilAngrySound), 1);

        // All that makes the floor count: a shot, a resume and a blast.
        wasteBall();
        pausePlay();
        resumePlay();
        pick(BarSlot::TinyBomb);
        dropBomb({420, 80});
        wait(6s);
        EXPECT_EQ(phase(), Phase::Playing);
        EXPECT_THAT(takeSounds(), testing::AllOf(Contains(blastSound), Not(Contains(devilAngrySound))));

        dropDevil(second);
        EXPECT_EQ(phase(), Phase::Completed);
    }
}

TEST_F(TwoDevils, LandingInTheSameStepWinsOnce) {
    play("level90");
    wait(10s);
    wasteBall();
    devil(1).setPosition({40, 268});
    devil(2).setPosition({80, 268});
    wait(5s);

    EXPECT_EQ(phase(), Phase::Completed);
    EXPECT_EQ(findAll("levelcomplete.png").size(), 1U);
    // The clock stopped with the win at 10 s, though 5 s more have gone by.
    EXPECT_EQ(recorded().levelTime, 10s);
}

TEST_F(TwoDevils, OneLeftStandingLosesTheLevelOnceHeIsStill) {
    play("level90");
    wasteBall();
    dropDevil(1);
    while (field().balls.left() > 0)
        wasteBall();
    // Pushes the devil again every 100 ms, 40 times in all, so he is never still and the level
    // goes on though no ball is left.
    for (Duration slid{}; slid < 4s; slid += 100ms) {
        put(devil(2), {344, 100}, {30, 0});
        wait(100ms);
    }
    EXPECT_EQ(phase(), Phase::Playing);

    lose();
    EXPECT_EQ(devil(1).body()->type(), BodyType::Static);
    EXPECT_EQ(devil(2).body()->type(), BodyType::Static);
}

TEST_F(TwoDevils, EitherLeavingTheWorldLosesTheLevel) {
    // The earlier version of level 97 watches both as well.
    for (const char* scene : {"level92", "level97-old"}) {
        for (const int lost : {1, 2}) {
            play(scene);
            put(devil(lost), {520, 300}, {200, 0});
            EXPECT_TRUE(waitUntil([this] { return phase() == Phase::Failed; }, 5s)) << scene << ", devil " << lost;
        }
    }
}

TEST_F(TwoDevils, NeitherWakesAfterTheWin) {
    // A win freezes each on the toss of a coin, so it takes a few to catch both.
    int bothFrozen = 0;
    for (host().seed = 1; host().seed <= 16; ++host().seed) {
        play("level90");
        win();
        const auto atWin = faces();
        std::array<bool, 2> moved{};
        const auto watch = [&](Duration time) {
            for (Duration waited{}; waited < time; waited += 100ms) {
                wait(100ms);
                // Each flag stays set once a face has changed, so equal flags after 3 s more mean
                // that no devil began to move late.
                moved = {moved[0] || faces()[0] != atWin[0], moved[1] || faces()[1] != atWin[1]};
            }
        };
        watch(700ms);
        const std::array<bool, 2> beforeWakeUp = moved;
        watch(3s);
        EXPECT_EQ(moved, beforeWakeUp) << "seed " << host().seed;
        bothFrozen += !moved[0] && !moved[1];
    }
    // Without a seed that froze both, the loop would have passed without trying that case.
    EXPECT_GT(bothFrozen, 0);
}

} // namespace
} // namespace quobble
