/*
 * Drives the pause and skip panels by tapping sprites, then checks the callbacks, sounds, scene
 * and saved progress that result. The fixture enters an empty level, builds a panel over it and
 * adds a choice whose callback raises a shared counter, so a test can tell how often play would
 * have resumed. Most checks concern taps that must be ignored: after a choice is made, while
 * another panel covers this one, or when no token is left.
 */
#include "core/core_test.h"
#include "core/panels/pause_screen.h"
#include "core/panels/skip_screen.h"

namespace quobble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class PauseAndSkipTest : public CoreTest {
protected:
    Panel& showPause() {
        Group& level = enterEmptyLevel(GameMode::Classic, 3);
        // The start time lies 30 s before now, so leaving at once records a level time of 30,
        // which the tests check.
        Panel& panel = anim::pauseScreen(game(), level, game().now() - 30s);
        panel.addChoice({"resume-but.png", {}, {141, 49}}, {240, -198}, [this] { ++resumes; });
        // Puts the panel straight at its shown height, so no clock time passes before the first
        // tap.
        panel.group().setY(panelShownY);
        return panel;
    }

    void showSkip(int levelNo) {
        Group& level = enterEmptyLevel(GameMode::Christmas, levelNo);
        Panel& panel = anim::skipScreen(game(), level, game().now() - 30s);
        panel.addChoice({"skip-nobut.png", {}, {83, 57}}, {290, -198}, [this] { ++resumes; });
        panel.group().setY(panelShownY);
    }

    int resumes = 0;
};

TEST_F(PauseAndSkipTest, AfterResumeQuitWaitsUntilThePanelIsShownAgain) {
    Panel& panel = showPause();
    tapOn("resume-but.png");
    tapOn("resume-but.png");
    tapOn("quit-but.png");
    EXPECT_EQ(resumes, 1);
    EXPECT_THAT(takeSounds(), IsEmpty());

    // Reactivating the panel makes the same quit tap count, which shows that the earlier one was
    // ignored because of the resume.
    panel.setActive(true);
    tapOn("quit-but.png");
    EXPECT_EQ(sceneName(), "menu");
    EXPECT_EQ(game().progress.level(GameMode::Classic, 3).levelTime.count(), 30);
}

TEST_F(PauseAndSkipTest, TheOptionsCoverThePausePanelAndGiveItBackHoweverSoon) {
    for (const Duration stay : {Duration{Ticks{14}}, Duration{1s}}) {
        showPause();
        tapOn("options-but-pause.png");
        wait(stay);
        // Taps the position where quit lies under the options; if that tap got through, the resume
        // button would not be there at the end.
        tap(centreOf(find("quit-but.png")));
        tapOn("back-but-mainlevel.png");
        wait(1s);
        EXPECT_FALSE(shows("options-bg.jpg"));
        EXPECT_TRUE(shows("resume-but.png"));
    }
}

TEST_F(PauseAndSkipTest, ThePausePanelDoesNotAnswerWhileTheOptionsSlideIn) {
    showPause();
    tapOn("options-but-pause.png");
    wait(100ms);
    tapOn("options-but-pause.png");
    tapOn("resume-but.png");
    EXPECT_EQ(findAll("options-bg.jpg").size(), 1U);
    EXPECT_EQ(resumes, 0);

    wait(1s);
    tapOn("back-but-mainlevel.png");
    wait(1s);
    tapOn("resume-but.png");
    EXPECT_EQ(resumes, 1);
}

TEST_F(PauseAndSkipTest, YesSpendsTheTokenAndCannotBeTakenBack) {
    showSkip(6);
    // Starts above zero so that the reset to 0 is visible.
    game().retryCount = 4;
    tapOn("skipYesBtn");
    tapOn("skip-nobut.png");
    EXPECT_EQ(resumes, 0);
    EXPECT_THAT(takeSounds(), ElementsAre("dontstopachive.ogg", "buttonClick.ogg"));
    EXPECT_EQ(game().retryCount, 0);
    EXPECT_EQ(game().saves.seasonRecord(GameMode::Christmas).read().skipCount, 0);
    EXPECT_EQ(game().saves.stageProgress(GameMode::Christmas).read().level(1), 6);
    EXPECT_EQ(game().progress.level(GameMode::Christmas, 6).levelTime.count(), 30);
    wait(500ms);
    EXPECT_EQ(sceneName(), "loadlevel");
}

TEST_F(PauseAndSkipTest, YesDoesNothingAfterNoOrWithoutAToken) {
    showSkip(6);
    tapOn("skip-nobut.png");
    tapOn("skipYesBtn");

    showSkip(6);
    // Cleared after the panel is built, so Yes must go by the count at the time of the tap.
    game().saves.seasonRecord(GameMode::Christmas).update([](SeasonRecord& record) { record.skipCount = 0; });
    tapOn("skipYesBtn");
    EXPECT_THAT(takeSounds(), IsEmpty());
    tapOn("skip-nobut.png");
    // One resume from each panel: the counter runs on across both.
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(game().saves.stageProgress(GameMode::Christmas).read().level(1), 0) << "a level was skipped";
}

} // namespace
} // namespace quobble
