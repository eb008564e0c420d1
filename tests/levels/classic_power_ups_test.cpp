/*
 * Picks slots on the ball bar, uses balls and bombs, and checks the icons, counts, ball kinds,
 * sounds and reported events that follow. A test opens a level, which clears the sounds and
 * events, then acts through the bar and reads the result back. The bomb's fixture builds on the
 * one for balls, so both share the same readers. Reading the sounds or events empties their list,
 * so the order of the checks matters.
 */
#include "levels/classic_test.h"

namespace quobble {
namespace {

using namespace testing;
using enum BallKind;

class BallKinds : public ClassicTest {
protected:
    std::vector<BallKind> kinds() const {
        std::vector<BallKind> all;
        for (const Ball& each : field().balls.all())
            all.push_back(each.kind);
        return all;
    }

    /// The icons that are lit.
    std::vector<std::string> chosen() const {
        std::vector<std::string> lit;
        for (const std::string name : {"normal-ball", "bouncy-ball", "metal-ball", "tiny-bomb"}) {
            if (has(name + "-active.png"))
                lit.push_back(name);
        }
        return lit;
    }

    /// The bouncy, heavy and bomb counts, which lie in front of the icons.
    std::vector<std::string> counts() const {
        const std::vector<std::string> all = texts();
        return {all.end() - 3, all.end()};
    }

    /// Throws the first ball at the floor, and returns how fast it comes back up.
    float bounce() {
        // Starts each fall at the same place and speed, so that two results can be compared. As y
        // grows downwards, a negative speed is the rebound. Ball 1 must have been fired before.
        put(*ball(1).node, {150, 240}, {0, 300});
        EXPECT_TRUE(waitUntil([&] { return ball(1).body().velocity().y < 0; }, 1s));
        return -ball(1).body().velocity().y;
    }
};

TEST_F(BallKinds, TheBarPicksByWhereTheFingerIsLifted) {
    // Neighbouring values bracket the edges: 90 to 119 picks the bouncy ball, 131 to 162 the metal
    // one, and 164 onwards the bomb. In the gaps, as at 120 or 163, the fresh level's normal ball
    // stays lit.
    const std::pair<float, const char*> releases[] = {
        {89, "normal-ball"}, {90, "bouncy-ball"}, {119, "bouncy-ball"}, {120, "normal-ball"}, {130, "normal-ball"},
        {131, "metal-ball"}, {162, "metal-ball"}, {163, "normal-ball"}, {164, "tiny-bomb"},   {400, "tiny-bomb"}};
    for (const auto& [x, icon] : releases) {
        begin();
        drag({30, 22}, {x, 150});
        EXPECT_THAT(chosen(), ElementsAre(icon)) << x;
        EXPECT_EQ(field().balls.fired(), 0);
    }
}

TEST_F(BallKinds, NothingHappensForTheChosenSlotAnEmptyOneOrWithoutABall) {
    // Leaves the bouncy and bomb slots empty, while Normal is chosen already. The metal slot,
    // tapped later at x 146, has a ball to offer, but after three shots there is none left to
    // convert.
    beginOwning(0, 1, 0);
    for (const BarSlot slot : {BarSlot::Normal, BarSlot::Bouncy, BarSlot::TinyBomb})
        pick(slot);
    for (int shot = 0; shot < 3; ++shot)
        wasteBall();
    tap({146, 22});
    EXPECT_THAT(chosen(), ElementsAre("normal-ball"));
    EXPECT_EQ(timesHeard(cannonChangeSound), 0);
}

TEST_F(BallKinds, ASwapConvertsOnlyAsManyUnfiredBallsAsAreOwned) {
    beginOwning(5, 1, 0);
    wasteBall();
    pick(BarSlot::Bouncy);
    EXPECT_THAT(kinds(), ElementsAre(Normal, Bouncy, Bouncy));
    EXPECT_TRUE(shows("cannon-stand-bouncy.png"));
    EXPECT_FALSE(has("cannon-circle-1.png"));

    pick(BarSlot::Metal);
    // The single metal ball owned converts the next ball only, and the one behind it stays bouncy.
    EXPECT_THAT(kinds(), ElementsAre(Normal, Metal, Bouncy));
    EXPECT_EQ(ball(2).body().material(), gameConstants.metalBallBody);

    pick(BarSlot::Normal);
    EXPECT_THAT(kinds(), Each(Normal));
    EXPECT_THAT(counts(), ElementsAre("5", "1", "0")) << "choosing costs nothing";
}

TEST_F(BallKinds, EachShotIsPaidForAndTheLastBringsTheNormalCannonBack) {
    // Two bouncy balls less one shot leave 1, so that cannon stays. The only metal ball leaves 0,
    // which brings the normal cannon back.
    beginOwning(2, 1, 7);
    pick(BarSlot::Bouncy);
    fireAt(openAir);
    EXPECT_NEAR(length(ball(1).body().velocity()), 1050, 0.1);
    put(*ball(1).node, {-100, 2000});
    EXPECT_THAT(counts(), ElementsAre("1", "1", "7"));
    EXPECT_THAT(chosen(), ElementsAre("bouncy-ball"));

    pick(BarSlot::Metal);
    wasteBall();
    EXPECT_THAT(chosen(), ElementsAre("normal-ball"));
    wait(slideTime);
    EXPECT_THAT(kinds(), ElementsAre(Bouncy, Metal, Normal));
    EXPECT_TRUE(shows("cannon-circle-1.png"));

    wasteBall();
    EXPECT_THAT(counts(), ElementsAre("1", "0", "7"));
    EXPECT_THAT(items(), AllOf(Field(&Items::bouncyBall, 1), Field(&Items::metalBall, 0)));
    EXPECT_THAT(takeEvents(), ElementsAre("Bouncy Ball Power Used", "Heavy Ball Power Used"));
}

TEST_F(BallKinds, DuringASwapTheOldCannonFiresAndTheBarIsDeaf) {
    beginOwning(1, 2, 1);
    pick(BarSlot::Bouncy);
    // These taps fall in the metal and bomb slots. The first starts a swap, and the second comes
    // during it, so it is ignored and the bomb stays in stock.
    tap({146, 22});
    tap({185, 22});
    wasteBall(); // The last bouncy ball, which would call for the normal cannon.
    wait(2s);

    EXPECT_THAT(kinds(), ElementsAre(Bouncy, Metal, Metal));
    EXPECT_THAT(chosen(), ElementsAre("metal-ball"));
    EXPECT_TRUE(shows("cannon-stand-metal.png"));
    EXPECT_THAT(counts(), ElementsAre("0", "2", "1"));
}

TEST_F(BallKinds, EachCannonIsBuiltAtItsOwnHeight) {
    begin();
    drag({70, 231}, {70, 200});
    const std::pair<BarSlot, float> swaps[] = {{BarSlot::Bouncy, 200}, {BarSlot::Normal, 190}, {BarSlot::Metal, 190}};
    for (const auto& [slot, height] : swaps) {
        pick(slot);
        EXPECT_EQ(barrel()->y(), height);
    }
    drag({70, 190}, {70, 250});
    EXPECT_EQ(barrel()->y(), 240);
    wasteBall();
    wait(slideTime);
    EXPECT_EQ(find("cannon-circle-1.png").y(), 240);
}

TEST_F(BallKinds, ABouncyBallGainsAtEveryHitAndBurstsAtTheSeventhEvenAfterAPause) {
    begin();
    wasteBall();
    const float normalRebound = bounce();

    begin();
    pick(BarSlot::Bouncy);
    pausePlay();
    resumePlay();
    wasteBall();
    // Each throw starts afresh at the same speed, so the factor of 1.5 applies to each hit and
    // doesn't build up. The seventh hit still rebounds, and the ball is out of sight only after
    // it.
    for (int hit = 1; hit <= 7; ++hit) {
        EXPECT_TRUE(ball(1).node->visible);
        EXPECT_NEAR(bounce(), normalRebound * 1.5, 1) << "hit " << hit;
    }
    EXPECT_FALSE(ball(1).node->visible);
    EXPECT_EQ(timesHeard(ballHitSound), 7);
    EXPECT_TRUE(waitUntil([&] { return ball(1).node->y() > 400; })) << "it falls through the floor";
}

TEST_F(BallKinds, Level1SpendsPowerUpsWithoutReportingThem) {
    begin("level1");
    for (const BarSlot slot : {BarSlot::Bouncy, BarSlot::Metal}) {
        pick(slot);
        wasteBall();
        wait(slideTime);
    }
    pick(BarSlot::TinyBomb);
    dropBomb(openAir);
    EXPECT_THAT(counts(), ElementsAre("1", "0", "1"));
    EXPECT_THAT(takeEvents(), IsEmpty());
}

class Bomb : public BallKinds {
protected:
    void armAndDrop(Vec2 position) {
        pick(BarSlot::TinyBomb);
        dropBomb(position);
    }

    // Each poll empties the sound list, so a blast is found only once. One that was heard before
    // the call but not yet taken counts too.
    bool explodesWithin(Duration limit) {
        return waitUntil([&] { return timesHeard(blastSound) > 0; }, limit);
    }
};

TEST_F(Bomb, CountsDownWhereItIsDroppedAndGivesTheSameCannonBack) {
    begin();
    pick(BarSlot::Bouncy);
    pick(BarSlot::TinyBomb);
    EXPECT_EQ(barrel(), nullptr);
    EXPECT_FALSE(tryToFire());

    dropBomb(openAir);
    EXPECT_EQ(items().tinyBomb, 1);
    EXPECT_THAT(takeEvents(), ElementsAre("TinyBomb Power Used"));
    drag(openAir, {400, 100});
    EXPECT_THAT(find("tinyBomb").position(), isNear(openAir));
    for (const char* digit : {"blast3.png", "blast2.png", "blast1.png"}) {
        wait(1s);
        EXPECT_TRUE(shows(digit));
    }
    // Three waits of a second and these 900 ms make 3.9 s without a blast. The next 200 ms must
    // bring it, about 4 s after the drop.
    EXPECT_FALSE(explodesWithin(900ms));
    EXPECT_TRUE(explodesWithin(200ms));
    EXPECT_FALSE(has("tinyBomb") || has("blast1.png"));
    EXPECT_FALSE(tryToFire()) << "there is no barrel yet";

    // The blast has touched nothing.
    wait(slideTime);
    EXPECT_THAT(chosen(), ElementsAre("bouncy-ball"));
    EXPECT_FALSE(has("stand.png"));
    EXPECT_TRUE(tryToFire());
    EXPECT_EQ(field().balls.left(), 2);
}

TEST_F(Bomb, CanBePutBackForNothingUntilItIsDropped) {
    begin();
    pick(BarSlot::TinyBomb);
    tap({66, 22});
    dropBomb(openAir); // It is still there while the stand fades.
    wait(slideTime);
    EXPECT_FALSE(has("tinyBomb") || has("tiny-bomb-instructions.png"));
    EXPECT_EQ(items().tinyBomb, 2);
    EXPECT_TRUE(tryToFire());
}

TEST_F(Bomb, PushesWhatItTouchesAwayFromItself) {
    for (const float side : {-1.0F, 1.0F}) {
        begin("level39");
        // The bomb stands at 362 for side -1 and at 262 for side 1. Multiplying by side makes a
        // push away from it positive in both cases.
        armAndDrop({312 - 50 * side, 25});
        ASSERT_TRUE(explodesWithin(5s));
        wait(100ms);
        EXPECT_GT(devil().body()->velocity().x * side, 50);
    }
}

TEST_F(Bomb, ABlastInEmptyAirWaitsForOneBody) {
    begin("level13");
    wait(2s);
    armAndDrop({304, 110});
    ASSERT_TRUE(explodesWithin(5s));
    wait(1s);
    put(object(4), {330, 110});
    put(object(8), {278, 110});
    wait(100ms);
    // Both bodies are 26 from the blast, on opposite sides. Each comparison adds 0 or 1, so
    // exactly one of them must have been pushed.
    EXPECT_EQ((object(4).body()->velocity().x > 100) + (object(8).body()->velocity().x < -100), 1);
}

TEST_F(Bomb, CanWinALevelWithoutAShot) {
    begin("level28");
    armAndDrop({320, 210});
    ASSERT_TRUE(waitUntil([&] { return phase() == Phase::Completed; }));
    EXPECT_EQ(field().balls.fired(), 0);
    EXPECT_EQ(recorded().totalStar, 3);
}

TEST_F(Bomb, ExplodesAfterFourSecondsOfPlayWhereverAPauseFalls) {
    for (const Ticks beforePause : {Ticks{0}, Ticks{45}, Ticks{119}}) {
        SCOPED_TRACE(beforePause.count());
        begin();
        armAndDrop(openAir);
        wait(beforePause);
        pausePlay();
        EXPECT_FALSE(explodesWithin(10s));

        tapOn("resume-but.png");
        tap({66, 22});
        EXPECT_THAT(chosen(), ElementsAre("tiny-bomb")) << "the bar stays off";
        // With a pause after 45 ticks, 74 more stay silent and the next one explodes it, which
        // makes 120. An extra tick of play in between would spoil the count.
        EXPECT_FALSE(explodesWithin(Ticks{119} - beforePause));
        EXPECT_TRUE(explodesWithin(Ticks{1}));
        // Replaces the bomb just dropped, as the two owned at first wouldn't last for three
        // rounds.
        changeItems([](Items& owned) { ++owned.tinyBomb; });
    }
}

TEST_F(Bomb, StillAnswersAfterASlipOffPauseOrAnInterruptedDrag) {
    begin();
    pick(BarSlot::TinyBomb);
    drag(pauseButton, {300, 150});
    down({81, 210});
    // The app is suspended in the middle of this drag. The bomb stays where the finger had brought
    // it, and can't be moved again until resumePlay().
    move({120, 100});
    suspend();
    resume();
    wait(slideTime);
    drag({120, 100}, {30, 100});
    EXPECT_THAT(find("tinyBomb").position(), isNear({120, 100}));
    EXPECT_EQ(items().tinyBomb, 2);

    resumePlay();
    dropBomb(openAir);
    EXPECT_TRUE(explodesWithin(5s));
}

TEST_F(Bomb, IsNotSpentOnceTheLevelIsOver) {
    begin();
    wasteBall();
    pick(BarSlot::TinyBomb);
    down({81, 210});
    move(openAir);
    win();
    up(openAir);
    dropBomb({400, 100});
    pick(BarSlot::Normal);
    EXPECT_EQ(items().tinyBomb, 2);
    EXPECT_THAT(chosen(), ElementsAre("tiny-bomb"));
}

TEST_F(Bomb, DoesNotExplodeOverTheResult) {
    begin();
    wasteBall();
    armAndDrop(openAir);
    win();
    EXPECT_FALSE(explodesWithin(10s));
}

TEST_F(Bomb, ComesWithInstructionsForTheFirstThreeDropsOfARun) {
    beginOwning(0, 0, 9);
    for (const bool explained : {true, true, true, false, false}) {
        pick(BarSlot::TinyBomb);
        EXPECT_EQ(shows("tiny-bomb-instructions.png"), explained);
        dropBomb(openAir);
        EXPECT_FALSE(has("tiny-bomb-instructions.png"));
        // Opening the level again doesn't reset the count of explained drops, so the fourth and
        // fifth bombs come without instructions.
        open("level6");
    }
}

} // namespace
} // namespace quobble
