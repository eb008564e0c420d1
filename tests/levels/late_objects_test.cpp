/*
 * Tests bells, glass, walls, the TNT box and moving plates in the levels that have them. Limits
 * are checked without physics: knock() hands a body's collision handler an exact force, and
 * expectHeardAbove() uses it to find the edge between silence and sound. Where real contact
 * matters, fire() supplies a ball and strike() throws it at the target. These helpers empty the
 * list of sounds before they act, so what is read afterwards belongs to that one event.
 */
#include "levels/classic_test.h"

// The objects that the last two episodes bring.
namespace quobble {
namespace {

using testing::Contains;
using testing::FloatNear;
using testing::IsEmpty;
using testing::Not;

constexpr Sound bell = "Bell.wav";
constexpr Sound shatter = "Glass Break.wav";
constexpr Sound thud = "Spongy.mp3";
constexpr Sound spring = "Bouncy Wall.wav";

class LateObjects : public ClassicTest {
protected:
    /// Fires a ball, and returns its node.
    Node& fire(BallKind kind = BallKind::Normal) {
        if (kind != BallKind::Normal) {
            // Sets the stock to one of each, whatever was owned before, so that the slot isn't
            // empty. The shot then uses up the one that was picked.
            changeItems([](Items& items) { items.bouncyBall = items.metalBall = 1; });
            pick(slotOf(kind));
        }
        wasteBall();
        // Balls are numbered from 1, so the count of fired ones is also the number of the latest.
        return *ball(field().balls.fired()).node;
    }

    /// Sends a ball at the left side of `target`, and stops just after they have met.
    void strike(const Node& target, Node& ball, Vec2 velocity = {300, 0}) {
        // Leaves a gap of 2 between the two edges, which the ball must cross within one tick. A
        // tick is a thirtieth of a second, so even the slowest throw here, at 90, moves 3.
        put(ball, target.position() - Vec2{(target.size().width + ball.size().width) / 2 + 2, 0}, velocity);
        takeSounds();
        wait(Ticks{1});
    }

    /// Reports a knock of exactly this force, and returns what was heard.
    std::vector<std::string> knock(const Node& target, Node& other, float force) {
        takeSounds();
        // Calls the handler directly, with no step of the world, so the target must have one.
        target.body()->onPostCollision({other, force});
        return takeSounds();
    }

    void expectHeardAbove(float force, Sound sound, const Node& target, Node& other) {
        // The limit itself is silent, and 0.01 more gives exactly one sound. Glass is gone after
        // the second knock, so the same pane can't be tested again.
        EXPECT_THAT(knock(target, other, force), IsEmpty()) << other.name;
        EXPECT_THAT(knock(target, other, force + 0.01F), testing::ElementsAre(sound)) << other.name;
    }
};

// ---- Bell ropes

using BellRopes = LateObjects;

TEST_F(BellRopes, HangSteadyAndSilent) {
    for (const char* scene : {"level84", "level91"}) {
        SCOPED_TRACE(scene);
        play(scene);
        std::vector<std::pair<const Node*, Vec2>> bells;
        for (const Node* cup : findAll("cup-type.png"))
            bells.emplace_back(cup, cup->position());
        // Without this check a scene with no bells would pass, as the loops below would have
        // nothing to look at.
        ASSERT_THAT(bells, Not(IsEmpty()));

        for (Duration hung{}; hung < 30s; hung += 200ms) {
            wait(200ms);
            for (const auto& [cup, start] : bells) {
                ASSERT_THAT(cup->position(), isNear(start, 4));
                ASSERT_THAT(cup->rotation(), FloatNear(0, 8));
            }
        }
        EXPECT_THAT(takeSounds(), Not(Contains(bell)));
    }
}

TEST_F(BellRopes, AStruckBellRingsSwingsAndStaysOnItsRope) {
    play("level84");
    const Node& cup = object(12);
    Node& heavy = fire(BallKind::Metal);
    strike(cup, heavy, {700, 0});
    wait(100ms);
    EXPECT_THAT(takeSounds(), Contains(bell));
    EXPECT_GT(cup.x(), 365);

    wait(30s);
    // The rope hangs from x 355 at the top, with the cup about 120 away. The bell may still be
    // swinging, so the distance is checked and not the place.
    const Vec2 fromAnchor = cup.position() - Vec2{355, 0};
    EXPECT_THAT(length(fromAnchor), FloatNear(120, 10));
}

TEST_F(BellRopes, TheKnockThatRingsDependsOnWhatGivesIt) {
    play("level84");
    const Node& cup = object(12);
    expectHeardAbove(1, bell, cup, fire());
    expectHeardAbove(4, bell, cup, fire(BallKind::Metal));
    expectHeardAbove(1, bell, cup, object(1));
    expectHeardAbove(1, bell, cup, devil(2));
    EXPECT_THAT(knock(cup, object(11), 100), IsEmpty()) << "a plate";
}

TEST_F(BellRopes, OnlyThoseOfLevel91FallSilentAndOnlyAtAWin) {
    play("level84");
    win();
    EXPECT_THAT(knock(object(12), devil(), 2), Contains(bell));

    play("level91");
    lose();
    EXPECT_THAT(knock(object(13), devil(), 2), Contains(bell));

    // The lost attempt above still rings at a force of 2, so the silence here comes from the win.
    play("level91");
    win();
    for (const int cup : {13, 14, 15})
        EXPECT_THAT(knock(object(cup), devil(), 2), IsEmpty());
}

// ---- Glass

using Glass = LateObjects;

TEST_F(Glass, WithoutAThresholdItBreaksAtABallsTouchAndNothingElse) {
    play("level87");
    pausePlay();
    resumePlay();
    // Kept now, because the glass is gone by the time its last picture is looked for.
    const Vec2 place = object(11).position();
    EXPECT_THAT(knock(object(11), devil(), 100), IsEmpty());

    strike(object(11), fire(), {90, 0});
    wait(3s);
    EXPECT_EQ(timesHeard(shatter), 1);
    EXPECT_FALSE(has("glass.png"));
    EXPECT_THAT(find("glass-break-16.png").position(), isNear(place, 3));
}

TEST_F(Glass, WithAThresholdAnythingBreaksItAboveThatEvenAfterTheEnd) {
    play("level98");
    expectHeardAbove(1, shatter, object(6), object(1));
    EXPECT_EQ(field().object(6), nullptr);

    play("level106");
    win();
    expectHeardAbove(5, shatter, object(10), devil());
    const Node* shards = visibleOfSize({79, 64});
    ASSERT_TRUE(shards);
    EXPECT_TRUE(isBehind(find("levelcomplete.png"), *shards)) << "the result screen covers the shards";
}

TEST_F(Glass, NothingBreaksOrGoesOffUnaided) {
    for (const char* scene : {"level87", "level97", "level97-old", "level98", "level106"}) {
        play(scene);
        wait(60s);
        // Reading the sounds empties the list, so each scene is judged by its own.
        EXPECT_THAT(takeSounds(), Not(Contains(testing::AnyOf(shatter, blastSound)))) << scene;
    }
}

TEST_F(Glass, APaperBoxThatIsOnlyCalledGlassNeverBreaks) {
    play("level101");
    const Node& box = object(15);
    ASSERT_EQ(box.name, "glass");
    // There is no handler to call, so knock() can't serve here and a real ball is thrown instead.
    EXPECT_FALSE(box.body()->onPostCollision);

    strike(box, fire(), {700, 0});
    wait(1s);
    EXPECT_EQ(field().object(15), &box);
    EXPECT_EQ(timesHeard(shatter), 0);
}

// ---- Spongy and bouncy walls

using Walls = LateObjects;

TEST_F(Walls, ASpongeLetsEveryKindOfBallOnlyFall) {
    for (const BallKind kind : {BallKind::Normal, BallKind::Bouncy, BallKind::Metal}) {
        play("level103");
        pausePlay();
        resumePlay();
        Node& ball = fire(kind);
        strike(object(13), ball, {400, -100});
        // The ball came in at 400 sideways and 100 upwards. The sponge stops the first and turns
        // the second into a fall.
        EXPECT_EQ(ball.body()->velocity().x, 0);
        EXPECT_GT(ball.body()->velocity().y, 0);
        EXPECT_THAT(takeSounds(), Contains(thud));
    }
}

TEST_F(Walls, ASpongeCanAskAHarderKnockOfTheHeavyBall) {
    play("level88");
    expectHeardAbove(4, thud, object(2), fire(BallKind::Metal));

    play("level91");
    expectHeardAbove(4, thud, object(7), fire());
    expectHeardAbove(6, thud, object(7), fire(BallKind::Metal));
}

TEST_F(Walls, ABouncyWallFlingsABallBackLevelAlsoAfterAPause) {
    struct Case {
        const char* scene;
        int wall;
        BallKind kind;
        float factor;
    };
    constexpr float speed = 300;
    // The factor multiplies the wall's own bounce: arriving at 300, a normal ball leaves at 1500
    // times that bounce and a bouncy one at 2250 times. The upright speed, 50 on arrival, must be
    // about 0 afterwards.
    for (const Case& hit : {Case{"level88", 13, BallKind::Normal, 5}, Case{"level88", 13, BallKind::Bouncy, 7.5F},
                            Case{"level93", 10, BallKind::Metal, 12}}) {
        SCOPED_TRACE(hit.factor);
        play(hit.scene);
        Node& ball = fire(hit.kind);
        pausePlay();
        resumePlay();
        const Node& wall = object(hit.wall);
        strike(wall, ball, {speed, 50});
        EXPECT_THAT(ball.body()->velocity(), isNear({-speed * wall.body()->material().bounce * hit.factor, 0}, 1));
        EXPECT_EQ(timesHeard(spring), 1);
    }
}

TEST_F(Walls, TheyLeaveOtherBodiesAlone) {
    play("level88");
    devil().body()->setVelocity({30, -20});
    for (const int wall : {2, 13})
        EXPECT_THAT(knock(object(wall), devil(), 50), IsEmpty());
    EXPECT_THAT(devil().body()->velocity(), isNear({30, -20}));
}

TEST_F(Walls, AfterTheEndOnlyTheSpongeOfLevel103StillWorks) {
    play("level88");
    lose();
    // Both the sponge and the bouncy wall of this level are silent once it has ended.
    for (const int wall : {2, 13})
        EXPECT_THAT(knock(object(wall), *ball(1).node, 50), IsEmpty());

    play("level103");
    lose();
    EXPECT_THAT(knock(object(13), *ball(1).node, 50), Contains(thud));
}

// ---- The TNT box

class TntBox : public LateObjects {
protected:
    static constexpr int crate = 20;

    void setOff() {
        // knock() takes the sounds made by the handler itself, so the blast has to come in the
        // time after it. A failed assertion here ends only this function, and the calling test
        // goes on.
        knock(object(crate), devil(), 2);
        wait(100ms);
        ASSERT_THAT(takeSounds(), Contains(blastSound).Times(1));
    }
};

TEST_F(TntBox, PushesWhatLiesToItsLeftToTheRightExceptInTheOldLevel) {
    // Newtons, for one step, on a devil of a little under 7 kg.
    for (const auto& [scene, force] : {std::pair{"level97", 3000.0F}, std::pair{"level97-old", -2000.0F}}) {
        play(scene);
        object(crate).setPosition({400, -200});
        devil().setPosition({360, -200});
        setOff();
        // Expects about 448 in the live level, towards the crate, and about -299 in the old one,
        // away from it.
        EXPECT_NEAR(devil().body()->velocity().x, force / 6.7F, 15) << scene;
    }
}

/// The live level and its earlier version, which has the crate at the same place in its list.
class EitherTntBox : public TntBox, public testing::WithParamInterface<std::string> {
protected:
    void SetUp() override { play(GetParam()); }
};

TEST_P(EitherTntBox, GoesOffOnceAboveTheLeastKnockAndLeavesTheCannonAlone) {
    knock(object(crate), devil(), 1);
    wait(1s);
    ASSERT_TRUE(has("tnt.png"));

    knock(object(crate), devil(), 1.01F);
    // The box is still there to take a second knock, which must not cause a second blast.
    knock(object(crate), devil(), 1.01F);
    wait(1s);
    EXPECT_FALSE(has("tnt.png"));
    EXPECT_THAT(takeSounds(), testing::AllOf(Contains(blastSound).Times(1), Not(Contains(cannonChangeSound))));
    EXPECT_TRUE(tryToFire());
}

TEST_P(EitherTntBox, GivesBackABombThatIsStillOnItsStand) {
    const int owned = items().tinyBomb;
    pick(BarSlot::TinyBomb);
    setOff();
    wait(slideTime);
    EXPECT_FALSE(has("tinyBomb"));
    EXPECT_EQ(items().tinyBomb, owned);
    EXPECT_TRUE(tryToFire());
}

TEST_P(EitherTntBox, LeavesADroppedBombToExplode) {
    pick(BarSlot::TinyBomb);
    dropBomb({60, 80});
    setOff();
    // With the 100 ms before, the bomb has burnt for 2.1 s of its 4 s, and the 3 s below carry it
    // past the end. The crate's blast has been taken by then, so the one counted is the bomb's.
    wait(2s);
    EXPECT_TRUE(shows("tinyBomb"));
    EXPECT_FALSE(tryToFire());

    takeSounds();
    wait(3s);
    EXPECT_EQ(timesHeard(blastSound), 1);
    EXPECT_TRUE(tryToFire());
}

TEST_P(EitherTntBox, AfterTheEndItBringsBackNeitherAimNorBar) {
    wasteBall();
    pick(BarSlot::TinyBomb);
    win();
    setOff();
    const Node* fireball = visibleOfSize({188, 188});
    ASSERT_TRUE(fireball);
    EXPECT_TRUE(isBehind(find("levelcomplete.png"), *fireball)) << "the result screen covers the blast";
    pick(BarSlot::Normal);
    EXPECT_TRUE(has("tiny-bomb-active.png"));
    EXPECT_FALSE(tryToFire());
}

INSTANTIATE_TEST_SUITE_P(Level97, EitherTntBox, testing::Values("level97", "level97-old"), sceneTestName);

// ---- Movers

using Movers = LateObjects;

TEST_F(Movers, TheLiftCarriesTheDevilUntilHeIsKnockedOutOfItsMiddle) {
    play("level86");
    const Node& lift = object(13);
    for (int tick = 0; tick < 60 * ticksPerSecond; ++tick) {
        wait(Ticks{1});
        ASSERT_THAT(devil().position(), isNear({273, lift.y() - 24}, 1)) << "tick " << tick;
    }

    // This is the top of the lift's range, where it turns down. It is met exactly, as the lift
    // moves from 136 in steps of 4.
    ASSERT_TRUE(waitUntil([&] { return lift.y() == 96; }));
    devil().setX(280);
    wait(Ticks{5});
    EXPECT_LT(devil().y(), lift.y() - 24 - 10) << "the lift sinks away from under him";
}

TEST_F(Movers, EachUprightOneSetsOffDownAndKeepsToItsOwnRange) {
    const struct {
        const char* scene;
        int plate;
        Vec2 start;
        float least;
        float most;
    } movers[] = {
        {"level81", 15, {428, 176}, 48, 224}, {"level86", 13, {275, 136}, 96, 224},
        {"level90", 11, {256, 108}, 96, 224}, {"level93", 19, {143, 134}, 98, 222},
        {"level96", 16, {408, 107}, 47, 223}, {"level99", 15, {333, 158}, 98, 222},
    };
    for (const auto& mover : movers) {
        SCOPED_TRACE(mover.scene);
        play(mover.scene);
        const Node& plate = object(mover.plate);
        std::vector<float> heights;
        // At 4 a tick the widest range, 176, takes 88 ticks there and back, so 200 ticks reach
        // both ends.
        for (int tick = 0; tick < 200; ++tick) {
            wait(Ticks{1});
            ASSERT_EQ(plate.x(), mover.start.x);
            heights.push_back(plate.y());
        }
        EXPECT_EQ(heights.front(), mover.start.y + 4);
        EXPECT_EQ(std::ranges::min(heights), mover.least);
        EXPECT_EQ(std::ranges::max(heights), mover.most);
    }
}

TEST_F(Movers, ADevilRidingTheLiftCountsAsStill) {
    play("level86");
    lose();
    // The array holds copies, so they can be compared with the places a second later.
    const std::array places{object(13).position(), devil().position()};
    wait(1s);
    EXPECT_EQ((std::array{object(13).position(), devil().position()}), places);
}

TEST_F(Movers, AStaticOneSweepsItsRangeAndShovesWhatItMeets) {
    play("level100");
    const Node& plate = object(9);
    std::vector<float> places;
    // The range of 152 makes 304 there and back, which at 4 a tick takes 76 ticks, so the plate
    // ends where it began, in the middle at 259.
    for (int tick = 0; tick < 76; ++tick) {
        wait(Ticks{1});
        places.push_back(plate.x());
    }
    EXPECT_EQ(std::ranges::min(places), 183);
    EXPECT_EQ(std::ranges::max(places), 335);
    EXPECT_EQ(places.back(), 259);

    object(1).setPosition({308, 70});
    wait(Ticks{6});
    EXPECT_GT(object(1).x(), 315);
}

} // namespace
} // namespace quobble
