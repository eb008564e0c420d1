#include "levels/common/cannon.h"
#include "support/window_test.h"

namespace quobble {
namespace {

/// Real clicks in the real window, on a fresh save, through every screen that a mouse reaches from the main menu.
/// The walk stops at the first step whose window looks wrong, or at a fault that the sanitizers find.
class WindowWalk : public WindowTest {
protected:
    void SetUp() override { start({"QUOBBLE_RENDERER=software"}); }

    void expectShown(std::string_view what) {
        if (!showsTheSame())
            failToShow(std::string(what) + " in " + sceneName());
    }

    void step(std::string_view label, Duration settle = 1s) {
        click(label, settle);
        expectShown(label);
    }

    void await(const std::string& scene, Duration time = 1500ms) {
        runAloneUntil([&] { return sceneName() == scene; }, scene);
        runAlone(time);
        expectShown(scene);
    }

    Vec2 firstLevelTile() { return centreOf(*findAll("level-bg.jpg").at(0)); }
    /// The grids slide in before their tiles take a tap.
    void pickFirstLevel() { clickAt(firstLevelTile(), 0s); }

    /// Fires every ball into the air, over the devil's head.
    void failLevel() {
        for (int ball = 0; ball < 3; ++ball)
            clickAt({120, 60}, 0s);
        runAloneUntil([&] { return shows("retry-but.png"); }, "the level to fail");
        runAlone(1s);
        expectShown("the failed panel");
    }
};

TEST_F(WindowWalk, ANewPlayerSitsThroughTheStoryAndTheTutorialAndFailsTheFirstLevel) {
    step("playButton", 1500ms);
    clickAt(frameCentre, 1500ms);
    expectShown("the episode's grid");
    // The story is seen where its picture stands still: at its start, for a second, and between the pans to the last
    // panel. It plays by itself, so the window goes to it only once the other game has come there.
    const auto inTheStory = [&] { return sceneName() == "storyline"; };
    clickAtAhead(firstLevelTile(), inTheStory, "storyline");
    expectShown("storyline");
    clickAt(frameCentre, 0s);
    clickAt(frameCentre, 2500ms);
    expectShown("the story's last panel");
    clickAt(frameCentre, 0s);
    await("help");

    for (const char* page : {"steps1.png", "steps2.png", "steps3.png"})
        step(page);
    dragFrom({Cannon::x, Cannon::startY}, {Cannon::x, 140});
    expectShown("the cannon at the mark");
    clickAt({240, 173}, 0s);
    runAloneUntil([&] { return shows("tap-to-continue.png"); }, "the practice shot");
    runAlone(500ms);
    expectShown("the practice shot's end");
    for (const char* label : {"tap-to-continue.png", "nextButton", "nextButton", "tap-to-continue.png"})
        step(label);
    click("steps6.png", 0s);
    await("level1");

    step("tumbrel-pause.png");
    step("resume-but.png");
    click("tumbrel-retry.png", 0s);
    await("level1");
    failLevel();
    click("retry-but.png", 0s);
    await("level1");
    failLevel();
    // The second start brings a hint of the power-ups that came with the game.
    runAloneUntil([&] { return popUpName() == "buy-tip"; }, "the hint");
    runAlone(1s);
    expectShown("the hint");
    step("close");
    click("menu-but.png", 0s);
    await("menu");
    stop();
}

TEST_F(WindowWalk, PlaySeasonsOpensBothGridsAndASeasonalLevel) {
    step("seasonButton", 1500ms);
    step("seasons-halloween-bg.png", 1500ms);
    step("backButton", 1500ms);
    step("seasons-christmas-bg.png", 1500ms);
    pickFirstLevel();
    await(levelSceneName(GameMode::Christmas, 1));
    step("tumbrel-pause.png");
    click("quit-but.png", 0s);
    await("menu");
    stop();
}

TEST_F(WindowWalk, HelpOptionsMoreAppsAndTheDailyPrize) {
    step("optionButton");
    step("soundon-but.png");
    step("back-but-mainlevel.png");

    step("moreButton");
    ASSERT_NE(alert(), nullptr);
    clickOnAlert(1);
    expectShown("the menu after the alert");

    step("slotButton", 1500ms);
    step("joystick.png");
    // Each game draws a prize of its own, but both come to the button that leaves it.
    runAloneUntil([&] { return shows("mainmenuButton"); }, "the prize");
    runAlone(1s);
    click("mainmenuButton", 1500ms);
    expectShown("the menu after the prize");

    step("helpButton", 1500ms);
    stop();
}

} // namespace
} // namespace quobble
