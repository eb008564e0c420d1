/*
 * Checks the options screen: its music and sound switches, its statistics and its reset. The
 * statistics tests plant values in the table of results with SQL, launch again so that the game
 * takes them in, and compare the screen's texts, which are, in order, the levels won, the stars,
 * the starts and the time played.
 */
#include "core/core_test.h"

namespace quobble {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using OptionsTest = CoreTest;

TEST_F(OptionsTest, TheSwitchesActAtOnceAndAreRemembered) {
    open("options");
    takeSounds();
    tapOn("musicon-but.png");
    EXPECT_EQ(playingOn(1), "");
    // The click of this tap is still heard, as the sound goes off after it. The tap that turns the
    // sound on again, after the next launch, is silent for the same reason.
    tapOn("soundon-but.png");
    EXPECT_THAT(takeSounds(), ElementsAre("buttonClick.ogg", "buttonClick.ogg"));

    launchToMenu();
    tapOn("optionButton");
    wait(500ms);
    tapOn("soundoff-but.png");
    EXPECT_THAT(takeSounds(), IsEmpty());
    tapOn("musicoff-but.png");
    EXPECT_EQ(playingOn(1), "background.mp3");
    EXPECT_EQ(game().saves.profile().read().musicMute, MusicSetting::OnAgain);
    EXPECT_FALSE(game().saves.profile().read().soundMute);

    tapOn("back-but-mainlevel.png");
    EXPECT_EQ(sceneName(), "menu");
}

TEST_F(OptionsTest, TheStatisticsCoverTheStartedLevelsOfAllModes) {
    launchToMenu();
    // Level 1 has a row in three modes, so 4 starts make 12, and 120000 seconds make 360000, or
    // 100 hours. In mode 3, level 1 adds 65 seconds more, while level 2 has stars and time but no
    // start, and so counts for nothing.
    sql("UPDATE levelInfo SET totalRetry = 4, levelTime = 120000 WHERE levelNo = 1");
    sql("UPDATE levelInfo SET totalStar = 2, levelBestTime = 9, levelTime = levelTime + 65 WHERE levelNo < 3 "
        "AND GameMode = 3");
    // The table is read at the start.
    launchToMenu();
    open("options");
    EXPECT_THAT(texts(), ElementsAre("1", "2", "12", "100:01:05"));
}

TEST_F(OptionsTest, AValueThatNoPlayCouldLeaveInTheTableCountsAsNothing) {
    launchToMenu();
    sql("UPDATE levelInfo SET totalRetry = 2, totalStar = 3, levelScore = 5000, levelTime = 60, levelBestTime = 30 "
        "WHERE GameMode = 1 AND levelNo <= 2");
    // Alone, as a sum would overflow beside it.
    sql("UPDATE levelInfo SET totalRetry = 1, levelTime = -1e300, levelBestTime = -5 WHERE GameMode = 1 AND levelNo = "
        "3");
    // The table is read at the start.
    launchToMenu();
    open("options");
    EXPECT_THAT(texts(), ElementsAre("2", "6", "5", "00:02:00"));

    sql("UPDATE levelInfo SET levelScore = 9e18 WHERE GameMode = 1 AND levelNo = 3");
    // Level 4's one start still counts, taking the starts from 5 to 6, though its other values are
    // dropped. Level 5's number of starts is itself out of range and adds nothing.
    sql("UPDATE levelInfo SET totalRetry = 1, levelTime = 9e18, levelScore = 9e18, totalStar = 9e18 "
        "WHERE GameMode = 1 AND levelNo = 4");
    sql("UPDATE levelInfo SET totalRetry = 9e18, levelBestTime = 9e18, totalStar = 'three' "
        "WHERE GameMode = 1 AND levelNo = 5");
    launchToMenu();
    open("options");
    EXPECT_THAT(texts(), ElementsAre("2", "6", "6", "00:02:00"));

    game().saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(1, 5); });
    open("mainlevel2");
    // The score is 5000 from each of levels 1 and 2; the 9e18 in levels 3 and 4 adds nothing.
    EXPECT_THAT(texts(), ElementsAre("6/60", "10000", "Locked", "Locked", "Locked", "Locked"));
}

TEST_F(OptionsTest, TheResetClearsEverythingButTheItems) {
    launchToMenu();
    giveStars(GameMode::Classic, 10);
    const SaveFiles& saves = game().saves;
    saves.items().update([](Items& items) { items.tinyBomb = 9; });
    saves.profile().update([](Profile& profile) { profile.gamePlayed = 5; });
    saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(1, 4); });
    for (const GameMode season : seasons)
        saves.enterSeason(season);
    open("options");
    tapOn("musicon-but.png");

    tapOn("reset-but.png");
    // Answer 1 leaves the results as they are, and answer 2 carries out the reset.
    answer(1);
    EXPECT_EQ(game().progress.playedTotals().stars, 10);
    tapOn("reset-but.png");
    answer(2);
    EXPECT_EQ(sceneName(), "loadmenu");
    wait(500ms);

    // The rows are cleared but not lost: the table still has 150 of them without a start.
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo WHERE totalRetry = 0"), 150);
    EXPECT_EQ(saves.profile().read().gamePlayed, 1);
    EXPECT_EQ(saves.stageProgress(GameMode::Classic).read().level(1), 0);
    for (const char* file : {"halloween-data.txt", "halloween-data1.txt", "christmas-data.txt", "christmas-data1.txt"})
        EXPECT_FALSE(hasSave(file)) << file;
    EXPECT_EQ(saves.items().read().tinyBomb, 9);
    EXPECT_EQ(playingOn(1), "background.mp3");
}

} // namespace
} // namespace quobble
