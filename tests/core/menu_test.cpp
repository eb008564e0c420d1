/*
 * Runs the main menu on a test host and checks what it leaves behind: sounds, analytics events,
 * opened links, alerts and saves. launchToMenu starts the game afresh, while open changes the
 * scene within a run. The take calls empty what they return, so a check speaks of what has
 * happened since the last take. Music is looked for on channel 1, where an empty name means
 * silence.
 */
#include "core/anim/analytics.h"
#include "core/core_test.h"

namespace quobble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using MenuTest = CoreTest;

// Opening the menu a second time in the same run must leave tipNo at 3 and add no network check,
// analytics start or new start of the music.
TEST_F(MenuTest, OnlyTheFirstMenuOfARunSetsThingsUp) {
    launchToMenu();
    game().tipNo = 3;
    open("menu");
    EXPECT_EQ(game().tipNo, 3);
    EXPECT_EQ(host().network.checks, 1);
    EXPECT_EQ(host().analytics.starts, 1);
    EXPECT_THAT(takeSounds(), ElementsAre("background.mp3"));
    EXPECT_EQ(stage().gravity(), Vec2(0, 7));
}

TEST_F(MenuTest, ItsButtonsLeadOnUnlessAPopUpHasSilencedThem) {
    struct Case {
        std::string button;
        std::string scene;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"playButton", "mainlevel2", {"zq_playClassic"}},
        {"seasonButton", "selectSeason", {"zq_playSeason"}},
        {"helpButton", "help", {"zq_help"}},
        {"optionButton", "options", {}},
    };
    for (const Case& each : cases) {
        open("menu");
        // Drops the sounds of the menu's opening, so that the silence checked next is that of the
        // tap alone.
        takeSounds();
        game().buttonActive = false;
        tapOn(each.button);
        EXPECT_THAT(takeSounds(), IsEmpty());
        game().buttonActive = true;
        tapOn(each.button);
        EXPECT_EQ(sceneName(), each.scene);
        EXPECT_THAT(takeSounds(), testing::Contains("buttonClick.ogg"));
        EXPECT_EQ(takeEvents(), each.events);
    }
}

TEST_F(MenuTest, MoreAppsOpensThePageAtMostOnceASecond) {
    settings.developerPage = "https://example.org/apps";
    launchToMenu();
    tapOn("moreButton");
    tapOn("moreButton");
    EXPECT_THAT(openedLinks(), ElementsAre(settings.developerPage));
    // The second tap fell within the second and was dropped whole, link and event alike: three
    // taps leave two events.
    wait(1s);
    tapOn("moreButton");
    EXPECT_THAT(takeEvents(), ElementsAre("zq_more", "zq_more"));
}

TEST_F(MenuTest, OfflineNothingIsSentAndTheNetworksButtonsSaySo) {
    setOnline(false);
    launchToMenu();
    for (const char* button : {"moreButton", "slotButton"}) {
        tapOn(button);
        ASSERT_TRUE(alert()) << button;
        EXPECT_EQ(alert()->title, "Connection Error!!");
        answer(1);
    }
    anim::flurry_function(game(), "zq_help");
    EXPECT_THAT(takeEvents(), IsEmpty());
    EXPECT_EQ(host().analytics.starts, 0);
    EXPECT_TRUE(game().buttonActive);
}

TEST_F(MenuTest, ItKeepsRocking) {
    launchToMenu();
    const auto sea = [this] { return centreOf(find("main-menu-bg.png")).y; };
    // The comparison is exact, so the background has to land on 150 and 160, not just come near
    // them. The last 150 shows that it turns back.
    for (const float end : {150, 160, 150})
        EXPECT_TRUE(waitUntil([&] { return sea() == end; }, 2300ms)) << end;
}

TEST_F(MenuTest, TheBackKeyClosesTheGameOnlyHere) {
    open("options");
    back();
    ASSERT_TRUE(isRunning());
    open("menu");
    back();
    EXPECT_FALSE(isRunning());
    EXPECT_EQ(playingOn(1), "");
}

// The quit writes what the game holds before it silences the sound, which a sound card that holds the game up can't
// then keep from the disk: the saves that another program deleted are made again before the music stops.
TEST_F(MenuTest, TheQuitWritesTheSavesBeforeItSilencesTheSound) {
    launchToMenu();
    ASSERT_EQ(playingOn(1), "background.mp3");
    const std::filesystem::path table = savePath("data.db");
    std::filesystem::remove_all(savePath(""));
    // Empty until the sound is stopped, so the check for true fails both if the stop never comes
    // and if it comes before the table is written.
    std::optional<bool> writtenBefore;
    host().audio.onStopAll = [&] { writtenBefore = std::filesystem::exists(table); };
    EXPECT_THAT(problemsOf([this] { quit(); }), testing::HasSubstr("data.db was deleted by another program"));
    // The callback refers to this test's locals, so it is taken off before they go out of scope.
    host().audio.onStopAll = nullptr;
    EXPECT_EQ(writtenBefore, true);
    EXPECT_EQ(playingOn(1), "");
}

TEST_F(MenuTest, TheMusicComesBackAfterASuspensionWhereItShould) {
    const auto musicAfterSuspension = [this] {
        suspend();
        EXPECT_EQ(playingOn(1), "");
        resume();
        return playingOn(1);
    };
    launchToMenu();
    game().sound.soundMute = true;
    EXPECT_EQ(musicAfterSuspension(), "background.mp3");
    game().currentScreen = CurrentScreen::Slots;
    EXPECT_EQ(musicAfterSuspension(), "");
    // Back on the screen where music plays, so that the silence checked next comes from the
    // music's own setting.
    game().currentScreen = CurrentScreen::Menu;
    game().sound.musicMute = MusicSetting::Off;
    EXPECT_EQ(musicAfterSuspension(), "");
}

TEST_F(MenuTest, TheRatePromptNeedsTheItemFilesLeaveAndEndsWithARating) {
    settings.reviewPage = "https://example.org/rate";
    writeSave("game-data.txt", R"({"gamePlayed": 1})");
    launchToMenu();
    EXPECT_FALSE(alert());

    writeSave("game-data.txt", "{}");
    writeSave("quobble-data.txt", R"({"rateUs": 1})");
    std::vector<int> askedOn;
    // The prompt at launch 2 gets answer 1 and comes back at 8, where answer 2 opens the page.
    // Launches 9 to 16 show that it then stays away.
    for (int launches = 2; launches <= 16; ++launches) {
        launchToMenu();
        if (alert()) {
            askedOn.push_back(launches);
            answer(launches == 2 ? 1 : 2);
        }
    }
    EXPECT_THAT(askedOn, ElementsAre(2, 8));
    EXPECT_THAT(openedLinks(), ElementsAre(settings.reviewPage));
}

TEST_F(MenuTest, RetriesAreReportedByGroupsOfLevels) {
    launchToMenu();
    // Includes levels on both sides of an edge, such as 13 and 14 or 106 and 107, where a bound
    // off by one would name the wrong group.
    const std::pair<int, std::string> groups[] = {{10, "10"},         {11, "11 to 13"},    {13, "11 to 13"},
                                                  {14, "14 to 16"},   {106, "104 to 106"}, {107, "107 to 110"},
                                                  {110, "107 to 110"}};
    for (const auto& [level, group] : groups) {
        game().currLevel = level;
        anim::levelRetryFlurry(game());
        anim::levelFailFlurry(game(), 24);
        EXPECT_THAT(takeEvents(), ElementsAre("Level " + group + " Retry", "Level " + group + " Failed"));
    }
    // The level is still 110 from the loop's last round. A count of 25 adds an event that names
    // the level itself, ahead of the group's; the 24 used in the loop adds none.
    anim::levelFailFlurry(game(), 25);
    EXPECT_THAT(takeEvents(), ElementsAre("Level 110 Fails 25 Times", "Level 107 to 110 Failed"));
    for (const int level : {0, 111}) {
        game().currLevel = level;
        anim::levelRetryFlurry(game());
        anim::levelFailFlurry(game(), 1);
        EXPECT_THAT(takeEvents(), testing::IsEmpty()) << level;
    }
}

TEST_F(MenuTest, AnUnknownSceneIsRefusedAndNothingChanges) {
    launchToMenu();
    EXPECT_THROW(open("level111"), std::invalid_argument);
    EXPECT_THROW(popUp(""), std::invalid_argument);
    EXPECT_EQ(sceneName(), "menu");
}

} // namespace
} // namespace quobble
