/*
 * Checks when timers fire, in what order, and what stops them. Time moves in ticks of a thirtieth
 * of a second, but due times are kept finer than that, so several timers may fire within one tick
 * in the order of their due times. The scene's timers, its physics timers and the stage's timers
 * differ in what pauses or ends them.
 */
#include "support/stage_test.h"

namespace quobble {
namespace {

using TimersTest = StageTest;

TEST_F(TimersTest, KeepTheirScheduleWithoutDrift) {
    int slow = 0;
    int fast = 0;
    int counted = 0;
    scene().timers().every(50ms, [&] { ++slow; });
    scene().timers().every(10ms, [&] { ++fast; });
    const Timer limited = scene().timers().every(
        100ms, [&] { ++counted; }, 3);

    // 50 ms is a tick and a half. Rounded up to two ticks each time, the slow timer would fire 900
    // times and not 60 000 / 50 = 1200. The fast one has to fire several times in a tick.
    host.wait(60s);
    EXPECT_EQ(slow, 1200);
    EXPECT_EQ(fast, 6000);
    EXPECT_EQ(counted, 3);
    EXPECT_FALSE(limited.isLive());
}

TEST_F(TimersTest, AChainOfThemDoesNotDriftEither) {
    int links = 0;
    Action link = [&] {
        ++links;
        // Counts from the moment at which the link was due, not from the tick that ran it, or
        // there would be 150 links and not 200. The lambda refers to the variable itself, which
        // must outlive the waiting.
        scene().timers().after(50ms, link);
    };
    scene().timers().after(50ms, link);
    host.wait(10s);
    EXPECT_EQ(links, 200);
}

TEST_F(TimersTest, FireEarliestFirstAndMayCancelEachOther) {
    Timers& timers = scene().timers();
    timers.after(30ms, note("last"));
    Timer doomed = timers.after(25ms, note("cancelled"));
    timers.after(20ms, [&] { doomed.cancel(); });
    timers.after(10ms, note("first"));
    timers.after(10ms, note("second"));
    // All five are due within this tick of 33 ms. The cancelling at 20 ms must still stop the one
    // due at 25, and two with the same time keep the order in which they were added.
    tick();
    EXPECT_EQ(log, (Log{"first", "second", "last"}));
}

TEST_F(TimersTest, APauseKeepsTheTimeThatIsLeft) {
    Timer timer = scene().timers().after(1s, note("fired"));
    host.wait(400ms);
    timer.pause();
    host.wait(5s);
    // Pausing twice must not change what is left, which is 600 ms. The timer is silent one tick
    // before that and fires on it.
    timer.pause();
    timer.resume();
    host.wait(600ms - Ticks{1});
    EXPECT_EQ(log, Log{});
    tick();
    EXPECT_EQ(log, Log{"fired"});
}

TEST_F(TimersTest, OneOfAMillisecondFiresBeforeTheNextStep) {
    stage.startPhysics();
    Node& box = addSquare({100, 100});
    Body& body = box.addBody({});
    scene().timers().after(Ticks{1}, [&] { scene().timers().after(1ms, [&] { body.setVelocity({30, 0}); }); });
    tick();
    // 30 pixels a second are one pixel a step, so 101 after a single tick means that the velocity
    // was set before the step.
    EXPECT_THAT(box.position(), isNear({101, 100}));
}

TEST_F(TimersTest, OnlyThePhysicsOwnStopWithIt) {
    scene().timers().after(100ms, note("scene"));
    scene().physicsTimers().after(100ms, note("physics"));
    root().animate({.x = 1, .onComplete = note("tween")});
    stage.pausePhysics();
    host.wait(1s);
    EXPECT_EQ(takeLog(), (Log{"scene", "tween"}));
    // No physics time has passed yet, so the timer still has its whole 100 ms to run.
    stage.startPhysics();
    host.wait(100ms);
    EXPECT_EQ(log, Log{"physics"});
}

TEST_F(TimersTest, EndWithTheirSceneUnlessTheyAreTheStages) {
    Timer stale = scene().timers().after(1s, note("scene's"));
    stage.timers().after(1s, note("stage's"));
    stage.dispatch([&] { stage.changeScene("second"); });
    log.clear();
    // The handle outlives its scene. Resuming it must neither fail nor bring the timer back.
    stale.resume();
    host.wait(2s);
    EXPECT_EQ(log, Log{"stage's"});
    EXPECT_FALSE(stale.isLive());
}

} // namespace
} // namespace quobble
