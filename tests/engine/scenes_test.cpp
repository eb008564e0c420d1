/*
 * Checks the order in which the stage builds and unloads scenes and pop-ups, and how it treats the
 * back key and random draws. A change asked for inside stage.dispatch() is carried out when the
 * handler has returned, so the log tells what ran during the event and what came after it.
 */
#include "support/stage_test.h"

namespace quobble {
namespace {

using ScenesTest = StageTest;

TEST_F(ScenesTest, AChangeWaitsForTheEndOfTheEventAndUnloadsFirst) {
    stage.dispatch([&] { stage.openPopUp("pop-up"); });
    stage.dispatch([&] {
        stage.changeScene("first");
        log.emplace_back("handler done");
    });
    EXPECT_EQ(log, (Log{"build pop-up", "handler done", "unload pop-up", "unload first", "build first"}));
    EXPECT_EQ(stage.popUp(), nullptr);
}

TEST_F(ScenesTest, ASceneMayAskForTheNextWhileItIsBuilt) {
    // The change asked for here waits until the relay is built, and then follows within the same
    // dispatch.
    builders["relay"] = [&](Scene&) { stage.changeScene("last"); };
    stage.dispatch([&] { stage.changeScene("relay"); });
    EXPECT_EQ(log, (Log{"unload first", "build relay", "unload relay", "build last"}));
    EXPECT_EQ(stage.sceneName(), "last");
}

TEST_F(ScenesTest, APopUpReplacesTheOneBeforeAndItsSceneRunsOn) {
    // The timer belongs to the scene under the pop-ups, so it must fire while the second one is
    // open.
    scene().timers().after(100ms, note("scene runs"));
    for (const char* name : {"one", "two"})
        stage.dispatch([&] { stage.openPopUp(name); });
    host.wait(100ms);
    stage.dispatch([&] { stage.closePopUp(); });
    EXPECT_EQ(log, (Log{"build one", "unload one", "build two", "scene runs", "unload two"}));
}

TEST_F(ScenesTest, OverFromTopSlidesTheNewSceneOverTheOldOne) {
    constexpr Colour old{200, 0, 0};
    constexpr Colour fresh{0, 0, 200};
    root().addRectangle(frameSize, frameCentre).colour = old;
    // Leaves the strip below y = 300 empty. Row 950 of the screenshot lies in that strip, so it
    // shows the old scene during the slide and black once that scene is gone.
    builders["second"] = [&](Scene& scene) { scene.root().addRectangle({480, 300}, {240, 150}).colour = fresh; };
    stage.dispatch([&] { stage.changeScene("second", Transition::OverFromTop); });

    host.wait(200ms);
    EXPECT_EQ(host.screenshot().row(100)[0], toPixel(fresh));
    EXPECT_EQ(host.screenshot().row(950)[0], toPixel(old));
    host.wait(400ms);
    EXPECT_EQ(root().y(), 0);
    EXPECT_EQ(host.screenshot().row(950)[0], toPixel({0, 0, 0}));
}

TEST_F(ScenesTest, OnlyAnUnconsumedReleaseOfTheBackKeyClosesTheApp) {
    bool consumes = true;
    stage.onBackKey = [&](KeyPhase) { return consumes; };
    host.backKey(KeyPhase::Up);
    consumes = false;
    // Nothing consumes this press, yet it must not close the app. The check below covers it
    // together with the consumed release before it.
    host.backKey(KeyPhase::Down);
    EXPECT_FALSE(host.wantsExit());
    host.backKey(KeyPhase::Up);
    EXPECT_TRUE(host.wantsExit());
}

TEST(RandomTest, DrawsCoverTheirWholeRangeAndNoMore) {
    Random random(1);
    std::set<int> seen;
    // The chance that 200 draws miss one of five equally likely values is about 0.8 to the power
    // of 200. The fixed seed makes the result the same on each run anyway.
    for (int draw = 0; draw < 200; ++draw) {
        seen.insert(random.between(-2, 2));
        EXPECT_THAT(random.fraction(), testing::AllOf(testing::Ge(0), testing::Lt(1)));
    }
    EXPECT_EQ(seen, (std::set{-2, -1, 0, 1, 2}));
}

} // namespace
} // namespace quobble
