#include "core/core_test.h"
#include "core/results/progress_reset.h"
#include "support/files.h"
#include "support/kill_points.h"
#include "support/observed_files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace quobble {
namespace {

#define SKIP_UNLESS_SET(immutable)                                                                                     \
    if (!(immutable).isSet())                                                                                          \
    GTEST_SKIP() << "this file system, or this process, can't make a file that root can't delete"

constexpr std::array seasonFiles{"halloween-data.txt", "halloween-data1.txt", "christmas-data.txt",
                                 "christmas-data1.txt"};

/// Holds the writer's thread up until the test lets go, or for half a minute at most, so that a test whose loop waits
/// for the writer still ends.
class WriterHold {
public:
    explicit WriterHold(SaveWriter& writer) {
        writer.post([state = state_] {
            std::unique_lock lock(state->mutex);
            state->letGo.wait_for(lock, 30s, [&state] { return state->released; });
            state->ended = true;
        });
    }
    WriterHold(const WriterHold&) = delete;
    WriterHold& operator=(const WriterHold&) = delete;
    ~WriterHold() { letGo(); }

    bool holds() const {
        const std::scoped_lock lock(state_->mutex);
        return !state_->ended;
    }
    void letGo() {
        {
            const std::scoped_lock lock(state_->mutex);
            state_->released = true;
        }
        state_->letGo.notify_all();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable letGo;
        bool released = false;
        bool ended = false;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};

class ProgressResetTest : public CoreTest {
protected:
    /// What a launch finds of the progress that `makeProgress` made.
    enum class Found { All, None, Part };

    /// A thread that makes the reset's note stay as soon as it is there, in `stuck`. It looks at the file itself, as
    /// only the game's thread may wait for the game's writes.
    std::thread keepTheNoteOnceItStands(std::unique_ptr<Immutable>& stuck) {
        return std::thread([note = savePath("reset-progress.pending"), &stuck] {
            for (int tries = 0; tries < 1000 && !std::filesystem::exists(note); ++tries)
                std::this_thread::sleep_for(10ms);
            stuck = std::make_unique<Immutable>(note);
        });
    }

    /// Progress in every file and in the table, and power-ups that a reset must keep. The game is closed after.
    void makeProgress() {
        if (!isRunning())
            launchToMenu();
        giveStars(GameMode::Classic, 10);
        const SaveFiles& saves = game().saves;
        saves.items().update([](Items& items) {
            items.tinyBomb = 9;
            items.hintTip = 1;
        });
        saves.profile().update([](Profile& profile) { profile.highScore = 777; });
        saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(1, 4); });
        for (const GameMode season : seasons)
            saves.enterSeason(season);
        quit();
        itemsMade = itemsWithoutTheirDate();
        if (resultsWait)
            writeSave("waiting-results.txt", waitingText);
    }

    /// The menu stamps the date into the item file at every launch.
    nlohmann::json itemsWithoutTheirDate() {
        nlohmann::json items = savedJson("quobble-data.txt");
        items.erase("currDate");
        return items;
    }

    /// Some play after a reset, on a level that makeProgress leaves alone.
    void playAfterReset() {
        game().progress.recordStart(GameMode::Classic, 50);
        game().progress.recordFinish(GameMode::Classic, 50, 4321, 2, 1s);
        game().saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(3, 50); });
    }

    bool hasPlayAfterReset() {
        return sql("SELECT levelScore FROM levelInfo WHERE GameMode = 1 AND levelNo = 50") == 4321 &&
               game().saves.stageProgress(GameMode::Classic).read().level(3) == 50;
    }

    /// A reset of that progress, in a process of its own.
    static void resetIn(const std::filesystem::path& folder) {
        SaveWriter writer;
        const SaveFiles saves(folder, writer);
        ProgressDatabase progress(folder, writer);
        resetAndSettle(saves, progress, writer);
    }

    /// Makes progress, and kills a reset of it at the first call after the table is emptied, before any file goes.
    /// Returns that call.
    int cutShortAfterTheTable(int call = 1) {
        const std::filesystem::path folder = host().documentsDirectory();
        for (;; ++call) {
            makeProgress();
            if (!killBeforeCall(call, [&folder] { resetIn(folder); }))
                throw std::logic_error("the reset was never cut short after the table");
            if (sql("SELECT count(*) FROM levelInfo") == 0 && hasSave("game-data.txt"))
                return call;
        }
    }

    /// And dismisses the alert.
    void expectResetIncomplete(const std::string& file) {
        const Alert shown = alert() != nullptr ? *alert() : Alert{};
        EXPECT_EQ(shown.title, "Reset Incomplete!!");
        EXPECT_THAT(shown.message, testing::HasSubstr(": " + file + "."));
        if (alert() != nullptr)
            answer(1);
    }

    Found launchAndLook(bool noteStays = false) {
        launchToMenu();
        const SaveFiles& saves = game().saves;
        EXPECT_EQ(itemsWithoutTheirDate(), itemsMade);
        EXPECT_EQ(hasSave("reset-progress.pending"), noteStays);
        const int level = saves.stageProgress(GameMode::Classic).read().level(1);
        const int highScore = saves.profile().read().highScore;
        const int stars = sql("SELECT sum(totalStar) FROM levelInfo");
        const auto seasonsKept = std::ranges::count_if(seasonFiles, [this](const char* file) { return hasSave(file); });
        const int starsMade = resultsWait ? 13 : 10;
        if (level == 4 && highScore == 777 && stars == starsMade && seasonsKept == std::ssize(seasonFiles))
            return Found::All;
        const bool tableIsNew = sql("SELECT count(*) FROM levelInfo WHERE totalRetry = 0 AND totalStar = 0") == 150;
        if (level == 0 && highScore == 0 && tableIsNew && seasonsKept == 0 && saves.profile().read().gamePlayed == 1)
            return Found::None;
        return Found::Part;
    }

    nlohmann::json itemsMade;
    /// The progress that makeProgress makes holds three stars more, in results that a session left waiting for the
    /// table, which another program held.
    bool resultsWait = false;
    static constexpr std::string_view waitingResult = R"([{"GameMode": 1, "levelNo": 60, "totalRetry": 1,
        "levelScore": 900, "totalStar": 3, "levelTime": 40, "levelBestTime": 40}])";
    /// What their file holds.
    std::string waitingText{waitingResult};
};

TEST_F(ProgressResetTest, AResetKilledAtAnyCallLeavesAllOfTheProgressOrNone) {
    const std::filesystem::path folder = host().documentsDirectory();
    const auto reset = [&folder] { resetIn(folder); };
    for (const bool waiting : {false, true}) {
        resultsWait = waiting;
        std::map<Found, int> outcomes;
        for (int call = 1; call < 1000; ++call) {
            SCOPED_TRACE(testing::Message()
                         << (waiting ? "with" : "without") << " results that wait, killed at call " << call);
            makeProgress();
            const bool killed = killBeforeCall(call, reset);
            const Found found = launchAndLook();
            if (!killed) {
                EXPECT_EQ(found, Found::None);
                break;
            }
            EXPECT_NE(found, Found::Part);
            ++outcomes[found];
        }
        EXPECT_GT(outcomes[Found::All], 0);
        EXPECT_GT(outcomes[Found::None], 5);
    }
}

// A power cut is a kill that also takes what never reached the disk: the table's deletion must be there before the
// first file goes.
TEST_F(ProgressResetTest, TheTableIsEmptyOnTheDiskBeforeAnyFileGoes) {
    ObservedFiles files;
    makeProgress();
    launchToMenu();
    open("options");
    // On the writer's thread, which must not wait for itself as `hasSave` does.
    const std::filesystem::path folder = savePath("");
    const auto isTheTableBeforeTheFilesGo = [&folder](const std::string& file) {
        const auto stands = [&folder](const char* save) { return std::filesystem::exists(folder / save); };
        return file.ends_with("data.db") && stands("reset-progress.pending") && stands("game-data.txt") &&
               stands("data.txt") && std::ranges::all_of(seasonFiles, stands);
    };
    // The writes to it, and whether the last of them is still to reach the disk.
    int writes = 0;
    bool unsynced = false;
    files.onWrite = [&](const std::string& file) {
        if (isTheTableBeforeTheFilesGo(file)) {
            ++writes;
            unsynced = true;
        }
    };
    files.onSync = [&](const std::string& file) {
        if (isTheTableBeforeTheFilesGo(file))
            unsynced = false;
    };
    tapOn("reset-but.png");
    answer(2);
    EXPECT_EQ(sceneName(), "loadmenu");
    EXPECT_FALSE(hasSave("halloween-data.txt"));
    EXPECT_GT(writes, 0);
    EXPECT_FALSE(unsynced);
    // The game's connection is closed before the way to the files that it was opened through.
    quit();
}

TEST_F(ProgressResetTest, ALaunchThatFinishesAResetCanBeKilledAtAnyCallToo) {
    const std::filesystem::path folder = host().documentsDirectory();
    const int tableEmptied = cutShortAfterTheTable();
    resultsWait = true;
    const int tableEmptiedWhileResultsWait = cutShortAfterTheTable();
    resultsWait = false;
    const std::function<void()> cutShort[] = {
        [&] { cutShortAfterTheTable(tableEmptied); },
        // An earlier version's note, which the launch finishes from the start.
        [this] {
            makeProgress();
            writeSave("reset-progress.pending", "");
        },
        // Results from before the reset still wait.
        [&] {
            resultsWait = true;
            cutShortAfterTheTable(tableEmptiedWhileResultsWait);
        },
    };
    for (std::size_t way = 0; way < std::size(cutShort); ++way) {
        for (int call = 1; call < 1000; ++call) {
            SCOPED_TRACE(testing::Message() << "way " << way << ", finishing killed at call " << call);
            cutShort[way]();
            const bool killed = killBeforeCall(call, [&folder] {
                SaveWriter writer;
                const SaveFiles saves(folder, writer);
                ProgressDatabase progress(folder, writer);
                finishInterruptedReset(saves, progress);
            });
            EXPECT_EQ(launchAndLook(), Found::None);
            if (!killed)
                break;
        }
    }
}

// After a reset that was cut short, another program puts rows into the table with an index of its own: the launch sets
// that table aside, with its rows, and as the table holds rows again, removes nothing. So it does where the row already
// waited, in the game's own words, as the reset began: the file of what waits then reads as it did, and only the table
// tells that it holds rows again. A win that play after the reset left waiting, while another program held the table,
// is kept beside the rows of the table that goes aside, though the launch sets that table aside before it has taken up
// what waits.
TEST_F(ProgressResetTest, AResetCutShortKeepsAllWhereATableThatGoesAsideHoldsRowsAgain) {
    const nlohmann::json row{{"GameMode", 1},   {"levelNo", 1},        {"totalRetry", 1}, {"levelScore", 500},
                             {"levelTime", 30}, {"levelBestTime", 30}, {"totalStar", 3}};
    enum class Waits { Nothing, TheRowAlready, AWinFromAfter };
    const std::pair<Waits, const char*> cases[] = {{Waits::Nothing, "nothing waited"},
                                                   {Waits::TheRowAlready, "the row waited already"},
                                                   {Waits::AWinFromAfter, "a win waits from play after the reset"}};
    for (const auto& [waits, name] : cases) {
        SCOPED_TRACE(name);
        resultsWait = waits == Waits::TheRowAlready;
        waitingText = nlohmann::json::array({row}).dump();
        cutShortAfterTheTable();
        if (waits == Waits::AWinFromAfter)
            writeSave("waiting-results.txt", waitingResult);
        {
            OtherProgram other(savePath("data.db"));
            other.run("INSERT INTO levelInfo (levelNo, GameMode, totalRetry, levelScore, levelTime, levelBestTime, "
                      "totalStar) VALUES (1, 1, 1, 500, 30, 30, 3)");
            other.run("CREATE INDEX byMode ON levelInfo (GameMode)");
        }
        const std::string said = problemsOf([this] { launchToMenu(); });
        EXPECT_THAT(said, testing::HasSubstr("it is kept as data.db.damaged-1"));
        EXPECT_THAT(said, testing::HasSubstr("never emptied the table of results, or play went on after it; nothing "
                                             "is removed"));
        EXPECT_FALSE(hasSave("reset-progress.pending"));
        EXPECT_EQ(savedJson("game-data.txt").at("highScore"), 777);
        EXPECT_EQ(game().saves.stageProgress(GameMode::Classic).read().level(1), 4);
        EXPECT_EQ(game().progress.level(GameMode::Classic, 1).totalStar, 3);
        EXPECT_EQ(game().progress.level(GameMode::Classic, 60).totalStar, waits == Waits::AWinFromAfter ? 3 : 0);
        EXPECT_EQ(sql("SELECT totalStar FROM levelInfo WHERE GameMode = 1 AND levelNo = 60"),
                  waits == Waits::AWinFromAfter ? 3 : 0);
        quit();
        std::filesystem::remove_all(savePath(""));
        std::filesystem::create_directories(savePath(""));
    }
}

// Taking up the results that wait moves a damaged file aside, and deletes one of which no row is of use; whether play
// went on after a reset that was cut short is told by that file as play left it.
TEST_F(ProgressResetTest, AResetCutShortJudgesTheResultsThatWaitAsPlayLeftThem) {
    const std::string unusable[] = {R"([{"GameMode": 1, "levelNo": )", R"([{"GameMode": 9, "levelNo": 1}])"};
    // Where the reset is killed, with results waiting as it begins and without.
    std::map<bool, int> calls{{true, 1}, {false, 1}};
    for (const std::string& text : unusable) {
        for (const bool leftBeforeTheReset : {true, false}) {
            SCOPED_TRACE(testing::Message() << text << (leftBeforeTheReset ? ", left before" : ", left after"));
            resultsWait = leftBeforeTheReset;
            waitingText = text;
            calls[leftBeforeTheReset] = cutShortAfterTheTable(calls[leftBeforeTheReset]);
            if (leftBeforeTheReset) {
                // They go with the reset, which is finished.
                EXPECT_EQ(launchAndLook(), Found::None);
                EXPECT_FALSE(hasSave("waiting-results.txt"));
            } else {
                // Play after the reset left them, and keeps all that the reset would remove.
                writeSave("waiting-results.txt", text);
                launchToMenu();
                EXPECT_FALSE(hasSave("reset-progress.pending"));
                EXPECT_EQ(savedJson("game-data.txt").at("highScore"), 777);
                EXPECT_EQ(game().saves.stageProgress(GameMode::Classic).read().level(1), 4);
            }
            quit();
        }
    }
}

TEST_F(ProgressResetTest, AFileThatCantBeDeletedIsNamedAndWhatIsPlayedAfterTheResetStays) {
    makeProgress();
    open("options");
    const Immutable stuck(savePath("halloween-data1.txt"));
    SKIP_UNLESS_SET(stuck);
    tapOn("reset-but.png");
    answer(2);
    expectResetIncomplete("halloween-data1.txt");
    // The rest is gone.
    EXPECT_EQ(sceneName(), "loadmenu");
    EXPECT_FALSE(hasSave("halloween-data.txt"));
    EXPECT_FALSE(hasSave("reset-progress.pending"));
    wait(1s);
    EXPECT_EQ(sql("SELECT sum(totalStar) FROM levelInfo"), 0);

    playAfterReset();
    for (int launch = 0; launch < 2; ++launch) {
        quit();
        launchToMenu();
        EXPECT_TRUE(hasPlayAfterReset());
    }
}

TEST_F(ProgressResetTest, ResultsWaitingInAFileThatCantBeDeletedAreNeverTakenUpAgain) {
    resultsWait = true;
    makeProgress();
    const Immutable stuck(savePath("waiting-results.txt"));
    SKIP_UNLESS_SET(stuck);
    launchToMenu();
    EXPECT_EQ(sql("SELECT sum(totalStar) FROM levelInfo"), 13);
    open("options");
    tapOn("reset-but.png");
    answer(2);
    expectResetIncomplete("waiting-results.txt");
    for (int launch = 0; launch < 3; ++launch) {
        quit();
        // Once it can go, it goes, and takes its mark with it.
        if (launch == 2)
            setImmutable(savePath("waiting-results.txt"), false);
        launchToMenu();
        EXPECT_EQ(sql("SELECT sum(totalStar) FROM levelInfo"), 0);
        EXPECT_EQ(game().progress.playedTotals().stars, 0);
    }
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    EXPECT_FALSE(hasSave("waiting-results.void"));
}

TEST_F(ProgressResetTest, PlayThatWaitsForTheTableBesideANoteThatStaysIsKept) {
    makeProgress();
    launchToMenu();
    open("options");
    std::unique_ptr<Immutable> stuck;
    {
        BusyTable other(savePath("data.db"));
        // The reset waits for the table, and meanwhile its note is made to stay.
        std::thread lock = keepTheNoteOnceItStands(stuck);
        other.letGoAfter(500ms);
        tapOn("reset-but.png");
        answer(2);
        lock.join();
    }
    SKIP_UNLESS_SET(*stuck);
    expectResetIncomplete("reset-progress.pending");
    {
        // Held as the menu would fill the table again, and while the player plays on.
        const BusyTable other(savePath("data.db"));
        wait(1s);
        EXPECT_EQ(sceneName(), "menu");
        playAfterReset();
        quit();
    }
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 0);
    for (int launch = 0; launch < 2; ++launch) {
        launchToMenu();
        EXPECT_TRUE(hasPlayAfterReset());
        quit();
    }
}

TEST_F(ProgressResetTest, ALaunchThatFinishesAResetNamesWhatItCantDelete) {
    cutShortAfterTheTable();
    const Immutable stuck(savePath("christmas-data.txt"));
    SKIP_UNLESS_SET(stuck);
    launchToMenu();
    expectResetIncomplete("christmas-data.txt");
    EXPECT_FALSE(hasSave("reset-progress.pending"));
    EXPECT_EQ(savedJson("game-data.txt").at("highScore"), 0);

    playAfterReset();
    quit();
    launchToMenu();
    EXPECT_TRUE(hasPlayAfterReset());
    EXPECT_EQ(alert(), nullptr);
}

TEST_F(ProgressResetTest, ATableThatStaysBusyLeavesAllOfTheProgressAndSaysSo) {
    for (const bool letsGo : {true, false}) {
        SCOPED_TRACE(letsGo ? "lets go" : "stays busy");
        makeProgress();
        open("options");
        {
            BusyTable other(savePath("data.db"));
            if (letsGo)
                other.letGoAfter(1s);
            tapOn("reset-but.png");
            answer(2);
        }
        if (letsGo) {
            EXPECT_EQ(sceneName(), "loadmenu");
            quit();
            EXPECT_EQ(launchAndLook(), Found::None);
            continue;
        }
        ASSERT_NE(alert(), nullptr);
        EXPECT_EQ(alert()->title, "Reset Failed!!");
        EXPECT_THAT(alert()->message, testing::HasSubstr("Nothing Was Removed"));
        answer(1);
        EXPECT_EQ(sceneName(), "options");
        EXPECT_FALSE(hasSave("reset-progress.pending"));
        // And the next launches keep it, with what was played since.
        quit();
        EXPECT_EQ(launchAndLook(), Found::All);
        quit();
        EXPECT_EQ(launchAndLook(), Found::All);
    }
}

// The reset runs on the writer's thread, and the screen goes on meanwhile, but takes no touch until the reset is done:
// a change of a setting then would write back a save that the reset deletes.
TEST_F(ProgressResetTest, TheScreenTakesNoTouchWhileTheResetRuns) {
    makeProgress();
    launchToMenu();
    open("options");
    tapOn("reset-but.png");
    WriterHold hold(game().writer);
    host().answer(1);
    ASSERT_TRUE(hold.holds()) << "the loop waited for the writer";
    for (const char* button : {"musicon-but.png", "back-but-mainlevel.png"}) {
        host().fingerDown(centreOf(find(button)));
        host().fingerUp(centreOf(find(button)));
    }
    host().wait(1s);
    EXPECT_EQ(sceneName(), "options");
    EXPECT_TRUE(shows("musicon-but.png"));
    hold.letGo();
    finishWrites();
    EXPECT_EQ(sceneName(), "loadmenu");
    quit();
    EXPECT_EQ(launchAndLook(), Found::None);
    EXPECT_EQ(game().saves.profile().read().musicMute, Profile{}.musicMute);
}

// What the loop is handed back after the player said yes, of a job posted before, writes nothing back behind the reset:
// here a later menu's mark of the table in the profile, as after a first menu that couldn't complete it. Nor does the
// quit that comes before the reset has been heard of: it hears of it first.
TEST_F(ProgressResetTest, NoReplyOrQuitAfterTheYesWritesBackWhatTheResetDeletes) {
    for (const bool quitAtOnce : {false, true}) {
        SCOPED_TRACE(quitAtOnce ? "the quit at once" : "the menu's reply");
        makeProgress();
        launchToMenu();
        game().saves.profile().update([](Profile& profile) { profile.tableCreate = 0; });
        finishWrites();
        // Built as the stage builds it, with the menu's use of the table posted and its reply not yet drained.
        app().open("menu");
        std::optional<ResetOutcome> heard;
        resetAllProgress(game().saves, game().progress, game().writer,
                         [&heard](const ResetOutcome& outcome) { heard = outcome; });
        if (quitAtOnce) {
            quit();
        } else {
            finishWrites();
            ASSERT_TRUE(heard && heard->reset);
            quit();
        }
        EXPECT_FALSE(hasSave("game-data.txt"));
        EXPECT_EQ(launchAndLook(), Found::None);
        quit();
    }
}

// A backup moved in before the player says yes is the table that the reset empties, and the menu after it tells of no
// other program's doing.
TEST_F(ProgressResetTest, ABackupMovedInBeforeTheResetIsEmptiedWithoutAWord) {
    makeProgress();
    open("options");
    sql(fmt::format("VACUUM INTO '{}'", savePath("backup.db").string()));
    std::filesystem::rename(savePath("backup.db"), savePath("data.db"));
    tapOn("reset-but.png");
    EXPECT_EQ(problemsOf([this] {
                  answer(2);
                  EXPECT_TRUE(waitUntil([this] { return sceneName() == "menu"; }));
              }),
              "");
    EXPECT_EQ(sql("SELECT sum(totalStar) FROM levelInfo"), 0);
}

// Another program changes the table while the game asks whether to reset: the reset checks it as every use does, sets a
// table that it would refuse aside with all that it holds, runs nothing of the other program's, and goes on in a table
// made anew. A program that holds the table for its change, and commits it only once the reset waits for it, finds the
// reset's check and deletion one transaction, which it can't come between.
TEST_F(ProgressResetTest, AResetSetsATableThatItCantUseAsideWithAllItHolds) {
    struct Edit {
        std::string name;
        std::string statements;
        std::string reason;
    };
    const std::vector<Edit> edits{
        {"a log of each deleted row",
         "CREATE TABLE deleted (levelNo INTEGER); CREATE TRIGGER logDeletion AFTER DELETE ON levelInfo BEGIN INSERT "
         "INTO deleted VALUES (old.levelNo); END",
         "it holds the table \"deleted\", which the game did not make"},
        {"each deleted row put back",
         "CREATE TRIGGER putBack AFTER DELETE ON levelInfo BEGIN INSERT INTO levelInfo SELECT old.id, old.levelNo, "
         "old.totalRetry, old.levelScore, old.levelTime, old.levelBestTime, old.totalStar, old.GameMode; END",
         "it holds the trigger \"putBack\", which the game did not make"},
        {"the file cut short", "", "it lacks bytes of its pages, as a file cut short does"},
    };
    ObservedFiles files;
    for (const Edit& edit : edits) {
        for (const bool heldAcrossTheYes : {false, true}) {
            if (heldAcrossTheYes && edit.statements.empty())
                continue;
            SCOPED_TRACE(edit.name + (heldAcrossTheYes ? ", held across the yes" : ""));
            makeProgress();
            open("options");
            tapOn("reset-but.png");
            std::string edited;
            std::optional<OtherProgram> other;
            if (heldAcrossTheYes) {
                // It holds the table with its change made and not yet committed, and commits as soon as the reset
                // waits for it.
                other.emplace(savePath("data.db"));
                other->run("BEGIN IMMEDIATE; " + edit.statements);
                files.onSleep = [&] {
                    if (edited.empty()) {
                        other->run("COMMIT");
                        edited = readSave("data.db");
                    }
                };
            } else if (edit.statements.empty()) {
                std::filesystem::resize_file(savePath("data.db"), 5000);
                edited = readSave("data.db");
            } else {
                sql(edit.statements);
                edited = readSave("data.db");
            }
            EXPECT_EQ(problemsOf([this] {
                          answer(2);
                          EXPECT_TRUE(waitUntil([this] { return sceneName() == "menu"; }));
                      }),
                      fmt::format("quobble: {} is damaged ({}); it is kept as data.db.damaged-1\n",
                                  savePath("data.db").string(), edit.reason));
            files.onSleep = {};
            EXPECT_FALSE(edited.empty()) << "the reset never waited for the other program";
            EXPECT_TRUE(readSave("data.db.damaged-1") == edited);
            EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
            EXPECT_EQ(sql("SELECT sum(totalStar) FROM levelInfo"), 0);
            EXPECT_EQ(game().saves.profile().read().highScore, 0);
            quit();
            other.reset();
            std::filesystem::remove_all(savePath(""));
            std::filesystem::create_directories(savePath(""));
        }
    }
}

TEST_F(ProgressResetTest, AFailedResetWhoseNoteCantBeDeletedIsNeverCarriedOut) {
    makeProgress();
    open("options");
    std::unique_ptr<Immutable> stuck;
    {
        const BusyTable other(savePath("data.db"));
        // The note goes after the table is given up on: it is made to stay as soon as it is there.
        std::thread lock = keepTheNoteOnceItStands(stuck);
        tapOn("reset-but.png");
        answer(2);
        lock.join();
        SKIP_UNLESS_SET(*stuck);
    }
    ASSERT_NE(alert(), nullptr);
    EXPECT_EQ(alert()->title, "Reset Failed!!");
    answer(1);
    for (int launch = 0; launch < 2; ++launch) {
        quit();
        EXPECT_EQ(launchAndLook(true), Found::All);
    }
    quit();
    stuck.reset();
    EXPECT_EQ(launchAndLook(), Found::All);
}

TEST_F(ProgressResetTest, AResetCutShortThatCantBeFinishedStopsTheLaunchAndChangesNothing) {
    makeProgress();
    writeSave("reset-progress.pending", "");
    {
        const BusyTable other(savePath("data.db"));
        const std::string problems = problemsOf([this] {
            EXPECT_THAT([this] { launch(); },
                        testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr("can't finish the reset")));
        });
        EXPECT_THAT(problems, testing::HasSubstr("data.db is held by another program"));
        EXPECT_TRUE(hasSave("reset-progress.pending"));
        EXPECT_EQ(savedJson("game-data.txt").at("highScore"), 777);
    }
    quit();
    EXPECT_EQ(launchAndLook(), Found::None);
}

} // namespace
} // namespace quobble
