/*
 * Plays seasonal levels and checks how crates, blasts, bones, eyes, the ghost and the spider
 * behave. Crate tests share one path: the scene settles, bodies are placed without speed, a crate
 * is set off through its own collision handler, and the speed gained is read back as a force.
 * Bodies are placed just before the blast, since they begin to fall at once. The later tests
 * compare positions, angles or counted ticks.
 */
#include "support/level_test.h"

#include <map>

namespace quobble {
namespace {

class SeasonalTntTest : public LevelTest {
protected:
    /// Opens a level and lets it settle.
    void settle(const std::string& scene) {
        play(scene);
        wait(3s);
    }

    bool hasExploded(int crate) const { return !field().object(crate); }

    /// Tells a crate of a knock, which disturbs nothing else.
    void knock(int crate, float force, Node& by) { object(crate).body()->onPostCollision({by, force}); }
    void setOff(int crate) { knock(crate, 100, devil()); }

    /// The one that can be seen, or null.
    const Node* fireball() const { return visibleOfSize({188, 188}); }

    /// Leaves a loose body falling freely, so that its speed shows the pushes it has had and nothing else.
    static void hangInTheAir(Node& node, Vec2 position) {
        node.setPosition(position);
        node.body()->setVelocity({});
    }

    /// The sideways force that would give a box of this density its speed in one step.
    static float pushOn(const Node& box) {
        const float side = 32 / 30.0F - 0.02F;
        // Density times the area, about 1.0955, stands for the mass: at density 1 a sideways speed
        // of 100 reads as about 109.6. The sign is kept, so a push to the left comes out negative.
        return box.body()->velocity().x * box.body()->material().density * side * side;
    }

    /// The blast appears in the first tick and finds its bodies, and they feel it in the second.
    static constexpr Ticks pushTime{2};
};

TEST_F(SeasonalTntTest, ACrateGoesOffAboveItsForceOrAtAnyTouchOfItsTrigger) {
    // Rows in pairs close in on a limit: a force of 2 leaves crate 8 of level2-2 whole and 2.01
    // sets it off, so the limit itself is not enough. Rows that explode at force 0 name the
    // trigger, which needs no force.
    const struct {
        const char* scene;
        int crate;
        std::string_view by;
        float force;
        bool explodes;
    } cases[]{
        {"level2-2", 8, "box1", 2, false},       {"level2-2", 8, "box1", 2.01F, true},
        {"level2-2", 8, "ball1", 1, false},      {"level2-2", 8, "rotatingobj", 0, true},
        {"level3-3", 19, "chain.png", 4, false}, {"level3-3", 19, "chain.png", 4.01F, true},
        {"level3-3", 19, "ball2", 0, true},      {"level7-2", 4, "left-wall.png", 1, false},
    };
    for (const auto& each : cases) {
        play(each.scene);
        knock(each.crate, each.force, const_cast<Node&>(find(each.by)));
        wait(Ticks{1});
        EXPECT_EQ(hasExploded(each.crate), each.explodes) << each.scene << ", " << each.by << ", " << each.force;
    }
}

TEST_F(SeasonalTntTest, ABallSetsOffACrateWhichIsHeardOnceAndLeavesNothingBehind) {
    settle("level2-2");
    wasteBall();
    ball(1).node->setPosition({306, 100});
    ball(1).body().setVelocity({0, 500});
    ASSERT_TRUE(waitUntil([this] { return fireball(); }, 1s));
    EXPECT_TRUE(hasExploded(8));

    wait(500ms);
    EXPECT_EQ(fireball(), nullptr);
    EXPECT_EQ(std::ranges::count(takeSounds(), "Shotgun_Blast.mp3"), 1);
}

TEST_F(SeasonalTntTest, ARadialPushThrowsWhatItReachesAwayFromWhereTheCrateNowIs) {
    // Offsets run from the crate to the body. At 44 to either side the push is 968 away from the
    // crate, and at 60 nothing is felt. A body only 2 to the side but 44 along y still gets 1010
    // sideways.
    for (const auto& [offset, force] : {std::pair{Vec2{44, 0}, 968}, {{-44, 0}, -968}, {{2, 44}, 1010}, {{60, 0}, 0}}) {
        SCOPED_TRACE(offset);
        settle("level7-2");
        const Vec2 centre{250, 100};
        // The crate is moved before it goes off, so the expected pushes hold only if the blast
        // starts from here and not from the place the scene gave it.
        hangInTheAir(object(4), centre);
        hangInTheAir(object(1), centre + offset);
        setOff(4);
        wait(Ticks{4});
        EXPECT_NEAR(pushOn(object(1)), force, 1);
    }
}

TEST_F(SeasonalTntTest, ALateComerIsPushedOnlyWhileTheBlastLasts) {
    // The blast still pushes after 300 ms and is over by 600 ms. The body enters 30 to the right
    // of it, so a push shows as a speed above zero.
    for (const auto& [delay, pushed] : {std::pair{300ms, true}, {600ms, false}}) {
        settle("level10-3-old");
        hangInTheAir(object(8), {300, 80});
        setOff(8);
        wait(delay);
        hangInTheAir(object(1), {330, 80});
        wait(Ticks{3});
        EXPECT_EQ(pushOn(object(1)) > 0, pushed) << delay.count();
    }
}

TEST_F(SeasonalTntTest, AScriptedPushMovesItsTargetOnceForEachBodyInTheBlast) {
    for (const int bodies : {0, 1, 2}) {
        SCOPED_TRACE(bodies);
        settle("level10-3");
        hangInTheAir(object(8), {260, 80});
        hangInTheAir(devil(2), {400, 80});
        // Box 1 comes to x 220 and box 2 to 300, each 40 from the crate at 260, while the devil
        // waits at 400, outside the blast.
        for (int box = 1; box <= bodies; ++box)
            hangInTheAir(object(box), {140 + 80 * box, 80});
        setOff(8);
        wait(Ticks{4});

        // The pushes add up: no body gives 0, one gives 80 and two give 160.
        EXPECT_NEAR(pushOn(devil(2)), 80 * bodies, 1);
        EXPECT_NEAR(pushOn(object(1)), 0, 1);
    }
}

TEST_F(SeasonalTntTest, EachCrateOfALevelHasItsOwnTarget) {
    settle("level13-2");
    setOff(6);
    wait(pushTime);
    EXPECT_GT(object(1).body()->velocity().x, 20);
    EXPECT_NEAR(devil().body()->velocity().x, 0, 1);

    setOff(7);
    wait(pushTime);
    EXPECT_LT(devil().body()->velocity().x, -20);
}

TEST_F(SeasonalTntTest, ABlastWaitsOutAPauseWheneverItComes) {
    // Without a lead the pause comes before the blast has appeared, and with one tick it falls
    // between its appearance and the push.
    for (const Ticks lead : {Ticks{0}, Ticks{1}}) {
        settle("level7-2");
        setOff(4);
        wait(lead);
        pausePlay();
        tapOn("resume-but.png");
        EXPECT_TRUE(waitUntil([this] { return std::abs(devil().body()->velocity().x) > 20; }, 100ms)) << lead.count();
    }
}

TEST_F(SeasonalTntTest, AFireballComesToTheFrontUnlessItsLevelKeepsItBehindAllTheCrates) {
    settle("level7-2");
    setOff(4);
    wait(Ticks{1});
    ASSERT_TRUE(fireball());
    EXPECT_TRUE(isBehind(devil(), *fireball()));

    settle("level10-2");
    setOff(14);
    wait(Ticks{1});
    ASSERT_TRUE(fireball());
    EXPECT_TRUE(isBehind(object(11), *fireball()));
    EXPECT_TRUE(isBehind(*fireball(), object(12)));
}

TEST_F(SeasonalTntTest, ACrateStillGoesOffAfterTheEndButChangesNothing) {
    settle("level3-3");
    lose();
    setOff(19);
    wait(Ticks{1});
    ASSERT_TRUE(fireball());
    EXPECT_TRUE(isBehind(find("level-failed-head.png"), *fireball()));
    wait(5s);
    EXPECT_EQ(phase(), Phase::Failed);
}

using HalloweenTest = LevelTest;

TEST_F(HalloweenTest, ABoneKeepsItsTiltUntilItIsStruckAndThenSpinsOnItsPin) {
    play("level11-2");
    wait(5s);
    const Node& bone = object(3);
    EXPECT_NEAR(bone.rotation(), 55, 0.1);

    wasteBall();
    // The ball comes down 35 to the right of the pin at x 260, so the blow turns the bone.
    ball(1).node->setPosition({295, 10});
    ball(1).body().setVelocity({0, 500});
    wait(1s);
    EXPECT_GT(bone.rotation(), 80);
    EXPECT_THAT(bone.position(), isNear({260, 70}, 0.5F));
}

TEST_F(HalloweenTest, AnEyeNudgedOffTheSlopeRollsDownToTheDevil) {
    play("level9-2");
    wait(3s);
    ASSERT_THAT(object(3).position(), isNear({400, 128}, 1));
    object(3).body()->setVelocity({-60, 0});
    EXPECT_TRUE(waitUntil([this] { return object(3).body()->touches(*devil().body()); }, 5s));
}

TEST_F(HalloweenTest, TheEyeOnTheTowerStaysThereUntilThePlanksPropIsGone) {
    play("level12-2");
    wait(120s);
    ASSERT_THAT(object(5).position(), isNear({420, 127}, 15));
    object(4).setPosition({400, 272});
    EXPECT_TRUE(waitUntil([this] { return object(5).x() < 330; }, 5s));
}

TEST_F(HalloweenTest, EyesBlinkSteadilyOrAtRandomEvenInAPause) {
    const auto countBlinks = [this](const std::string& scene) {
        play(scene);
        pausePlay();
        std::map<std::string, int> ticksShut;
        for (Ticks tick{}; tick < 230s; ++tick) {
            wait(Ticks{1});
            for (const Node* eye : findAll("eye-7.png"))
                ++ticksShut[eye->name];
        }
        // A blink shows this picture for 7 ticks, so 700 ticks shut count as 100 blinks, one in
        // every 2.3 s of the 230.
        for (auto& [name, ticks] : ticksShut)
            ticks /= 7;
        return ticksShut;
    };
    EXPECT_THAT(countBlinks("level8-2"), testing::ElementsAre(testing::Pair("box3", 100)));

    // One second in five, give or take.
    const auto nowAndThen = testing::AllOf(testing::Gt(20), testing::Lt(75));
    EXPECT_THAT(countBlinks("level15-2"),
                testing::AllOf(testing::SizeIs(3), testing::Each(testing::Pair(testing::_, nowAndThen))));
}

TEST_F(HalloweenTest, TheGhostAndTheSpiderSwayTogetherThroughAPauseWithoutDrifting) {
    play("level1-2");
    tapOn("tumbrel-pause.png");
    const auto expectSway = [this](int offset) {
        EXPECT_THAT(find("spider.png").position(), isNear({38 + offset, -40}));
        EXPECT_THAT(find("ghost.png").position(), isNear({310 + offset, 75 + offset}));
    };
    wait(2s);
    expectSway(0);
    wait(1s);
    expectSway(10);
    // The waits now add up to 104 s, an even number like the first 2 s, so a sway that gained or
    // lost a little each time would be out of place by now.
    wait(101s);
    expectSway(0);
}

TEST_F(HalloweenTest, WithoutAGhostTheSpiderTwitchesAndRests) {
    play("level2-2");
    // The looks fall at 1.2, 1.7, 2.2, 2.4 and 2.9 s: out and back within a second, a rest, then
    // out again.
    for (const auto& [time, x] : {std::pair{1200ms, 38}, {500ms, 48}, {500ms, 38}, {200ms, 38}, {500ms, 48}}) {
        wait(time);
        EXPECT_NEAR(find("spider.png").x(), x, 0.01);
    }
}

} // namespace
} // namespace quobble
