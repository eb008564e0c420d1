#include "core/core_test.h"
#include "core/results/level_table.h"
#include "core/results/table_companions.h"
#include "desktop/documents.h"
#include "support/files.h"
#include "support/kill_points.h"
#include "support/observed_files.h"
#include "support/other_program.h"
#include "support/process.h"
#include "support/sync_watch.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sys/stat.h>

#include <mutex>

// What other programs do to the table of results while the game plays: hold it at the first read, read it at the
// launch, put another file in its place or delete it.
namespace quobble {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace std::chrono_literals;

class OtherProgramsTest : public CoreTest {
protected:
    /// Classic level 7 won once, in the oldest layout, which the game completes as it reads it.
    void wonInTheOldestLayout() {
        launchToMenu();
        win(7, 1500, 2, 30s);
        quit();
        sql("ALTER TABLE levelInfo DROP COLUMN GameMode");
        writeSave("game-data.txt", R"({"tableCreate": 0})");
    }

    /// A win that another program keeps out of the table: it waits beside the saves, and the game sleeps for no lock.
    void winHeldUpWithoutASleep(const ObservedFiles& files, int levelNo, int score, int stars,
                                std::chrono::seconds time) {
        const int sleeps = files.sleeps();
        EXPECT_THAT(problemsOf([&] { win(levelNo, score, stars, time); }),
                    HasSubstr("data.db is held by another program"));
        EXPECT_EQ(files.sleeps(), sleeps);
        EXPECT_TRUE(hasSave("waiting-results.txt"));
    }

    static int countOf(const std::string& text, const std::string& part) {
        int count = 0;
        for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++count;
        return count;
    }

    /// A copy of the table as it is now, as another program makes one, in the saves' folder.
    void copyTable(const std::string& name) { sql(fmt::format("VACUUM INTO '{}'", savePath(name).string())); }

    /// A copy of the table whose row of classic level 3 holds `values` besides, moved into its place.
    void moveInACopyWhereLevel3Has(const std::string& values) {
        copyTable("backup.db");
        change("backup.db", "UPDATE levelInfo SET " + values + " WHERE GameMode = 1 AND levelNo = 3");
        fs::rename(savePath("backup.db"), savePath("data.db"));
    }

    /// Runs statements on a file of the saves' folder, through a connection of its own.
    void change(const std::string& file, const std::string& statements) {
        SQLite::Database db(savePath(file).string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(statements);
    }

    /// A backup in `file`, with a row of its own for classic level 5, which `backupRow` tells.
    struct Backup {
        std::string name;
        std::function<void(OtherProgramsTest& test, const std::string& file)> make;
        std::string backupRow;
    };
    static const std::vector<Backup>& backups() {
        static const std::vector<Backup> made{
            {"a backup of the game's table",
             [](OtherProgramsTest& test, const std::string& file) {
                 test.copyTable(file);
                 test.change(file, "UPDATE levelInfo SET levelScore = 777, totalStar = 1 WHERE GameMode = 1 AND "
                                   "levelNo = 5");
             },
             "0, 777, 1, 0, 0"},
            // Whose pages the game's log or its memory of the file would take for its own.
            {"a table of another program's, on other pages",
             [](OtherProgramsTest& test, const std::string& file) {
                 test.change(file, "CREATE TABLE padding (data); INSERT INTO padding VALUES (zeroblob(100000)); " +
                                       createLevelTable() +
                                       " INSERT INTO levelInfo (levelNo, totalRetry, levelScore, levelTime, "
                                       "levelBestTime, totalStar, GameMode) VALUES (5, 2, 777, 40, 20, 1, 1); "
                                       "DROP TABLE padding");
             },
             "2, 777, 1, 40, 20"},
        };
        return made;
    }

    /// The ways a player puts a backup in the table's place while the game runs.
    struct Restore {
        std::string name;
        std::function<void(const fs::path& backup, const fs::path& table)> put;
        /// Whether the file at the path is then another than the table, and not the table written over in place.
        bool isAnotherFile = false;
    };
    static const std::vector<Restore>& restores() {
        static const std::vector<Restore> ways{
            {"copied over it",
             [](const fs::path& backup, const fs::path& table) {
                 fs::copy_file(backup, table, fs::copy_options::overwrite_existing);
             }},
            {"moved into place", [](const fs::path& backup, const fs::path& table) { fs::rename(backup, table); },
             true},
            {"restored through SQLite",
             [](const fs::path& backup, const fs::path& table) { OtherProgram(table).restoreFrom(backup); }}};
        return ways;
    }

    /// What a later launch finds of the game's wins, of levels 3 and, where it was played, 7, and of the backup's row.
    void expectBothAtTheNextLaunches(const std::string& backupRow, bool level7) {
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch);
            EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
            EXPECT_EQ(shownRow(3), "1, 1000, 2, 30, 30");
            EXPECT_EQ(shownRow(5), backupRow);
            quit();
            EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
            EXPECT_EQ(storedRow(5), backupRow);
            EXPECT_EQ(storedRow(7), level7 ? "1, 2000, 3, 25, 25" : "0, 0, 0, 0, 0");
            EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
        }
    }

    void removeTheTable() {
        for (const char* file : {"data.db", "data.db-wal", "data.db-shm", "backup.db"})
            fs::remove(savePath(file));
    }
};

TEST_F(OtherProgramsTest, AFirstReadThatFailsIsTriedAgainAndWhatPlayAddsGoesOnTopOfTheTable) {
    wonInTheOldestLayout();
    // Held by another program as the game starts, and let go soon after.
    {
        BusyTable other(savePath("data.db"));
        other.letGoAfter(600ms);
        EXPECT_EQ(problemsOf([this] {
                      launchToMenu();
                      // Which asks for the counts of every level.
                      open("options");
                  }),
                  "");
    }
    // Played again, once the table is free and the player has been back to the menu: the counts of this launch are
    // added to those that the table holds.
    open("menu");
    game().progress.recordStart(GameMode::Classic, 7);
    game().progress.recordTime(GameMode::Classic, 7, 20s);
    EXPECT_EQ(storedRow(7), "2, 1500, 2, 50, 30");
    EXPECT_EQ(shownRow(7), "2, 1500, 2, 50, 30");
    open("options");
    EXPECT_THAT(texts(), testing::ElementsAre("1", "2", "2", "00:00:50"));
}

TEST_F(OtherProgramsTest, WhatPlayAddsWhileTheTableIsUnreadIsCountedOnceItIsRead) {
    ObservedFiles files;
    wonInTheOldestLayout();
    files.tableUnreadable = true;
    EXPECT_THAT(problemsOf([this] {
                    launchToMenu();
                    // Nothing can be read or written yet.
                    win(7, 900, 3, 40s);
                }),
                HasSubstr("disk I/O error"));
    EXPECT_EQ(shownRow(7), "1, 900, 3, 40, 40");
    files.tableUnreadable = false;
    // The game's ticks read the table soon after it can be read.
    wait(1500ms);
    EXPECT_EQ(storedRow(7), "2, 1500, 3, 70, 30");
    EXPECT_EQ(shownRow(7), "2, 1500, 3, 70, 30");
    EXPECT_FALSE(hasSave("waiting-results.txt"));
}

TEST_F(OtherProgramsTest, WhatPlayAddsToATableThatIsNeverReadIsNamedAtTheQuitAndTheRestWaits) {
    ObservedFiles files;
    wonInTheOldestLayout();
    files.tableUnreadable = true;
    problemsOf([this] {
        launchToMenu();
        win(7, 900, 3, 40s);
    });
    // A start and a time are steps from counts that were never read, which no file can keep.
    EXPECT_THAT(problemsOf([this] { quit(); }),
                HasSubstr(fmt::format("the progress of this launch in {} is not kept", savePath("data.db").string())));
    files.tableUnreadable = false;
    // What was a best, the stars and the best time, waited for the table.
    launchToMenu();
    EXPECT_EQ(storedRow(7), "1, 1500, 3, 30, 30");
}

TEST_F(OtherProgramsTest, AReaderAtTheLaunchStopsNothingAndTheTableKeepsNoLogOnceItIsDone) {
    const ObservedFiles files;
    launchToMenu();
    win(4, 900, 2, 30s);
    quit();
    {
        // Another program in the middle of a read.
        OtherProgram reader(savePath("data.db"));
        reader.run("BEGIN; SELECT count(*) FROM levelInfo");

        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        EXPECT_EQ(shownRow(4), "1, 900, 2, 30, 30");
        // Its lock keeps the table from taking a result, which waits as it would for a writer, as a busy wait would
        // sleep.
        winHeldUpWithoutASleep(files, 5, 700, 3, 20s);
    }
    wait(1500ms);
    EXPECT_EQ(storedRow(5), "1, 700, 3, 20, 20");
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    SQLite::Database db(savePath("data.db").string());
    EXPECT_EQ(db.execAndGet("PRAGMA journal_mode").getString(), "delete");
    // The game's connection is closed before the way to the files that it was opened through.
    quit();
}

// A table that an earlier version left in the log's mode, with commits still in its log, is read with them, and brought
// over to the journal's mode once no other program has it open.
TEST_F(OtherProgramsTest, ATableOfAnEarlierVersionIsBroughtOverWithItsLogOnceNoOtherProgramHasItOpen) {
    launchToMenu();
    quit();
    sql("PRAGMA journal_mode = WAL");
    {
        OtherProgram earlier(savePath("data.db"));
        earlier.keepLogAtClose();
        earlier.run("UPDATE levelInfo SET levelScore = 600 WHERE GameMode = 1 AND levelNo = 4");
    }
    const auto journalMode = [this] {
        SQLite::Database db(savePath("data.db").string());
        return db.execAndGet("PRAGMA journal_mode").getString();
    };
    {
        OtherProgram reader(savePath("data.db"));
        reader.run("SELECT count(*) FROM levelInfo");
        launchToMenu();
        EXPECT_EQ(shownRow(4), "0, 600, 0, 0, 0");
        win(5, 700, 3, 20s);
        EXPECT_TRUE(hasSave("data.db-wal"));
    }
    win(6, 800, 3, 20s);
    EXPECT_FALSE(hasSave("data.db-wal"));
    EXPECT_FALSE(hasSave("data.db-shm"));
    EXPECT_EQ(journalMode(), "delete");
    EXPECT_EQ(storedRow(4), "0, 600, 0, 0, 0");
    EXPECT_EQ(storedRow(5), "1, 700, 3, 20, 20");
    quit();
}

TEST_F(OtherProgramsTest, ACopyPutInPlaceDuringPlayTakesAllThatTheGameHoldsAndKeepsItsOwnRows) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    // Another program's copy, as a restore from a backup brings it, with a row of its own, renamed into place while
    // the game's log still holds results of its own file.
    sql(fmt::format("VACUUM INTO '{}'", savePath("restored.db").string()));
    {
        SQLite::Database copy(savePath("restored.db").string(), SQLite::OPEN_READWRITE);
        copy.exec("UPDATE levelInfo SET levelScore = 777, totalStar = 1 WHERE GameMode = 1 AND levelNo = 5");
    }
    // A level started in the game's file and won in the copy: the copy takes its start too.
    game().progress.recordStart(GameMode::Classic, 7);
    fs::rename(savePath("restored.db"), savePath("data.db"));

    EXPECT_THAT(problemsOf([this] { game().progress.recordFinish(GameMode::Classic, 7, 2000, 3, 25s); }),
                HasSubstr("data.db was replaced by another program"));
    // Read as anew: the screens count the copy's own rows at once.
    EXPECT_EQ(shownRow(5), "0, 777, 1, 0, 0");
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        EXPECT_EQ(storedRow(7), "1, 2000, 3, 25, 25");
        EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
        EXPECT_EQ(storedRow(5), "0, 777, 1, 0, 0");
        EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
        quit();
        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        EXPECT_EQ(shownRow(5), "0, 777, 1, 0, 0");
    }
}

// Where another program lowered the table's rows in place, what the game holds waits on the disk before a start
// writes it back, and goes once the table has it. SQLite syncs the folder after a write only where it is told to, as it
// is for a win and for every use that begins with results waiting; the start's commit still reaches the disk before
// their file goes, or a power cut could take both.
TEST_F(OtherProgramsTest, WhatWaitsForATableLoweredInPlaceGoesOnlyOnceTheTableHasItOnTheDisk) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    sql("UPDATE levelInfo SET levelScore = 0, totalStar = 0 WHERE GameMode = 1 AND levelNo = 3");
    ObservedFiles files;
    const fs::path waiting = savePath("waiting-results.txt");
    std::mutex mutex;
    bool journalGoneUnsynced = false;
    bool folderSyncedWhileTheyWait = false;
    files.onDelete = [&](const std::string& file, bool synced) {
        const std::scoped_lock lock(mutex);
        journalGoneUnsynced = journalGoneUnsynced || (file.ends_with("data.db-journal") && !synced);
    };
    {
        const SyncWatch watch([&](int descriptor, SyncCall) {
            struct stat status {};
            const std::scoped_lock lock(mutex);
            if (journalGoneUnsynced && fstat(descriptor, &status) == 0 && S_ISDIR(status.st_mode))
                folderSyncedWhileTheyWait = folderSyncedWhileTheyWait || fs::exists(waiting);
        });
        EXPECT_THAT(problemsOf([this] { game().progress.recordStart(GameMode::Classic, 7); }), HasSubstr("lowered"));
    }
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
    EXPECT_TRUE(journalGoneUnsynced);
    EXPECT_TRUE(folderSyncedWhileTheyWait);
}

// The line that tells of a table lowered in place says that it takes every result that the game holds only once what
// it lacks waits on the disk; where that can't be written, it says what befell the table alone.
TEST_F(OtherProgramsTest, ALoweredTablePromisesTheResultsOnlyOnceTheyWaitOnTheDisk) {
    for (const bool waitingCanBeWritten : {true, false}) {
        SCOPED_TRACE(waitingCanBeWritten ? "what waits is written" : "what waits can't be written");
        launchToMenu();
        win(3, 1000, 2, 30s);
        change("data.db", "UPDATE levelInfo SET levelScore = 10 WHERE GameMode = 1 AND levelNo = 3");
        if (!waitingCanBeWritten)
            fs::create_directory(savePath("waiting-results.txt"));
        const std::string befell = savePath("data.db").string() +
                                   " holds less than the game left in it, as another program lowered its results or "
                                   "put another table over it";
        const std::string problems = problemsOf([this] { open("menu"); });
        EXPECT_THAT(problems, HasSubstr(waitingCanBeWritten ? befell + "; it takes every result that the game holds\n"
                                                            : befell + "\n"));
        EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
        quit();
        fs::remove_all(savePath("waiting-results.txt"));
        removeTheTable();
    }
}

TEST_F(OtherProgramsTest, WhatIsPutInTheTablesPlaceDuringPlayIsCheckedAsAtTheStart) {
    const TemporaryDirectory outside;
    struct Case {
        std::string name;
        std::function<void(const fs::path& file)> put;
        std::string problem;
        /// What the table at the path holds of the result after it.
        std::string stored;
    };
    const Case cases[] = {
        // Never written through: the result waits beside the saves.
        {"a link",
         [this, &outside](const fs::path& file) {
             sql(fmt::format("VACUUM INTO '{}'", (outside.path() / "other.db").string()));
             const fs::path link = file.string() + ".link";
             fs::create_symlink(outside.path() / "other.db", link);
             fs::rename(link, file);
         },
         "data.db: it is a symbolic link", "no table"},
        // Said as the link that it is, not as a table deleted.
        {"a link to nothing",
         [&outside](const fs::path& file) {
             const fs::path link = file.string() + ".link";
             fs::create_symlink(outside.path() / "nothing.db", link);
             fs::rename(link, file);
         },
         "data.db: it is a symbolic link", "no table"},
        {"a directory",
         [](const fs::path& file) {
             const fs::path directory = file.string() + ".folder";
             fs::create_directory(directory);
             fs::rename(file, file.string() + ".gone");
             fs::rename(directory, file);
         },
         "data.db: it is a directory", "no table"},
        {"a file that is no table",
         [](const fs::path& file) {
             const fs::path other = file.string() + ".other";
             writeFile(other, "not a table at all");
             fs::rename(other, file);
         },
         "data.db is damaged (file is not a database); it is kept as data.db.damaged-1", "1, 2000, 3, 25, 25"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        launchToMenu();
        win(3, 1000, 2, 30s);
        each.put(savePath("data.db"));
        const auto outsideBefore = folderContent(outside.path());

        // The menus and the results after it meet the same file, which is told of once, whether results wait or not.
        const std::string problems = problemsOf([this] {
            open("menu");
            win(7, 2000, 3, 25s);
            open("menu");
            win(8, 500, 1, 20s);
        });
        EXPECT_THAT(problems, HasSubstr(each.problem));
        EXPECT_EQ(countOf(problems, each.problem), 1) << problems;
        EXPECT_THAT(problems, testing::Not(HasSubstr("deleted")));
        EXPECT_EQ(shownRow(7), "1, 2000, 3, 25, 25");
        if (each.stored == "no table") {
            EXPECT_FALSE(fs::is_regular_file(fs::symlink_status(savePath("data.db"))));
            EXPECT_TRUE(hasSave("waiting-results.txt"));
        } else {
            EXPECT_EQ(storedRow(7), each.stored);
            // What the game held of the file that another program took away is in the table made anew.
            EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
        }
        EXPECT_EQ(folderContent(outside.path()), outsideBefore);
        quit();
        for (const char* file : {"data.db", "data.db.gone", "waiting-results.txt"})
            fs::remove_all(savePath(file));
    }
}

TEST_F(OtherProgramsTest, ATableDeletedDuringPlayIsMadeAnewWithAllThatTheGameCounted) {
    const std::pair<std::string, std::function<void()>> nextWrites[] = {
        {"a win", [this] { win(7, 2000, 3, 25s); }},
        {"a menu",
         [this] {
             open("menu");
             win(7, 2000, 3, 25s);
         }},
    };
    for (const auto& [name, nextWrite] : nextWrites) {
        SCOPED_TRACE(name);
        launchToMenu();
        win(3, 1000, 2, 30s);
        for (const char* file : {"data.db", "data.db-wal", "data.db-shm"})
            fs::remove(savePath(file));

        EXPECT_THAT(problemsOf(nextWrite), HasSubstr("data.db was deleted by another program; it is made anew"));
        for (int launch = 0; launch < 2; ++launch) {
            SCOPED_TRACE(launch);
            EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
            EXPECT_EQ(storedRow(7), "1, 2000, 3, 25, 25");
            EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
            quit();
            launchToMenu();
            EXPECT_EQ(game().progress.playedTotals().stars, 5);
        }
        quit();
        fs::remove(savePath("data.db"));
    }
}

// A player who leaves the game at the menu, after another program restored a backup or deleted the table, finds at the
// next launch the table that stands at the path, with every result of the game's in it, and never the game's log read
// over another file.
TEST_F(OtherProgramsTest, AQuitPutsAllThatTheGameHoldsIntoTheFileAtThePathAndNoLogOfItsOwnOverAnother) {
    struct Case {
        std::string name;
        /// Made before the win, with a row of its own.
        std::function<void()> makeOther;
        std::string problem;
        /// What the table holds of level 5 after the quit.
        std::string otherRow;
    };
    std::vector<Case> cases;
    for (const Backup& backup : backups()) {
        cases.push_back({backup.name, [this, &backup] { backup.make(*this, "other.db"); },
                         "data.db was replaced by another program", backup.backupRow});
    }
    cases.push_back(
        {"the table deleted", [] {}, "data.db was deleted by another program; it is made anew", "0, 0, 0, 0, 0"});
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        launchToMenu();
        each.makeOther();
        win(3, 1000, 2, 30s);
        if (hasSave("other.db")) {
            fs::rename(savePath("other.db"), savePath("data.db"));
        } else {
            for (const char* file : {"data.db", "data.db-wal", "data.db-shm"})
                fs::remove(savePath(file));
        }

        EXPECT_THAT(problemsOf([this] { quit(); }), HasSubstr(each.problem));
        expectBothAtTheNextLaunches(each.otherRow, false);
        removeTheTable();
    }
}

// Another program's rename can fall between the game's check of the path and its commit.
TEST_F(OtherProgramsTest, AResultCommittedToAFileMovedMeanwhileGoesIntoTheFileAtThePath) {
    ObservedFiles files;
    launchToMenu();
    win(3, 1000, 2, 30s);
    copyTable("restored.db");
    game().progress.recordStart(GameMode::Classic, 7);
    // The start's use is done before the file is moved under the finish's.
    finishWrites();
    bool renamed = false;
    files.onWrite = [&](const std::string& file) {
        if (!renamed && file.ends_with("data.db-journal")) {
            renamed = true;
            fs::rename(savePath("restored.db"), savePath("data.db"));
        }
    };
    EXPECT_THAT(problemsOf([this] { game().progress.recordFinish(GameMode::Classic, 7, 2000, 3, 25s); }),
                HasSubstr("data.db was replaced by another program"));
    files.onWrite = nullptr;
    ASSERT_TRUE(renamed);
    EXPECT_EQ(storedRow(7), "1, 2000, 3, 25, 25");
    EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
    EXPECT_FALSE(hasSave("waiting-results.txt"));
    quit();
}

// A table that replaced the one before, beside a program that still uses a log by the table's name, or that writes the
// new file through its journal, keeps no frame waiting: play sleeps for none, and the results wait until it lets go,
// whichever file it uses the log on.
TEST_F(OtherProgramsTest, PlayWaitsForNoOtherProgramAfterTheTableIsReplaced) {
    const ObservedFiles files;
    struct Holder {
        std::string name;
        bool holdsTheNewFile;
        std::string statements;
        /// What it keeps beside the table.
        std::string companion;
    };
    const Holder holders[] = {
        {"a reader of the old file, in the log's mode", false,
         "PRAGMA journal_mode = WAL; BEGIN; SELECT count(*) FROM levelInfo", "data.db-wal"},
        {"a program that holds the new file, in the log's mode", true, "PRAGMA journal_mode = WAL; BEGIN IMMEDIATE",
         "data.db-wal"},
        {"a program amid a write of the new file, in the journal's mode", true,
         "PRAGMA cache_size = 1; BEGIN; UPDATE levelInfo SET levelScore = 5 WHERE GameMode = 1 AND levelNo = 9",
         "data.db-journal"},
    };
    for (const Holder& holder : holders) {
        SCOPED_TRACE(holder.name);
        launchToMenu();
        win(3, 1000, 2, 30s);
        copyTable("restored.db");
        fs::rename(savePath("restored.db"), savePath("data.db.new"));
        {
            // It opens the file by the table's name, as every program that uses the log by that name has.
            if (holder.holdsTheNewFile)
                fs::rename(savePath("data.db.new"), savePath("data.db"));
            OtherProgram program(savePath("data.db"));
            program.run(holder.statements);
            if (!holder.holdsTheNewFile)
                fs::rename(savePath("data.db.new"), savePath("data.db"));
            ASSERT_TRUE(hasSave(holder.companion));

            winHeldUpWithoutASleep(files, 7, 2000, 3, 25s);
            // The log or journal that it uses stays where it is.
            EXPECT_TRUE(hasSave(holder.companion));
            EXPECT_FALSE(hasSave(holder.companion + ".left-1"));
        }
        wait(1500ms);
        EXPECT_EQ(storedRow(7), "1, 2000, 3, 25, 25");
        EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
        EXPECT_EQ(storedRow(9), "0, 0, 0, 0, 0");
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        quit();
        removeTheTable();
        fs::remove(savePath(holder.companion + ".left-1"));
    }
}

// However a player puts a backup in the table's place, at the menu or in the middle of a level, the next use of the
// table reads it as it is: it keeps its own rows, takes every result that the game holds, and the screens show both.
TEST_F(OtherProgramsTest, ABackupPutInPlaceAtAnyTimeKeepsItsRowsAndTakesAllThatTheGameHolds) {
    for (const Restore& restore : restores()) {
        for (const Backup& backup : backups()) {
            for (const bool inALevel : {false, true}) {
                SCOPED_TRACE(
                    fmt::format("{} {}, {}", backup.name, restore.name, inALevel ? "in a level" : "at the menu"));
                launchToMenu();
                backup.make(*this, "backup.db");
                win(3, 1000, 2, 30s);
                if (inALevel)
                    game().progress.recordStart(GameMode::Classic, 7);
                restore.put(savePath("backup.db"), savePath("data.db"));

                const std::string problems = problemsOf([&] {
                    if (inALevel)
                        game().progress.recordFinish(GameMode::Classic, 7, 2000, 3, 25s);
                    else
                        open("menu");
                });
                EXPECT_THAT(problems, testing::Not(HasSubstr("damaged")));
                EXPECT_EQ(countOf(problems, "data.db"), 1) << problems;
                EXPECT_EQ(shownRow(5), backup.backupRow);
                EXPECT_EQ(shownRow(3), "1, 1000, 2, 30, 30");
                EXPECT_EQ(problemsOf([this] { quit(); }), "");
                expectBothAtTheNextLaunches(backup.backupRow, inALevel);
                removeTheTable();
            }
        }
    }
}

// A game killed as it waits for the player, after a backup was put in place, has nothing of its own beside the file
// that the next launch would read with it.
TEST_F(OtherProgramsTest, ABackupPutInPlaceWhileTheGameWaitsIsReadAsItIsAfterAKill) {
    const std::string replay = readFile(std::string(QUOBBLE_TESTS_DIR) + "/replays/level1.replay");
    for (const Restore& restore : restores()) {
        for (const Backup& backup : backups()) {
            SCOPED_TRACE(fmt::format("{} {}", backup.name, restore.name));
            launchToMenu();
            backup.make(*this, "backup.db");
            quit();
            // The real game, on saves of its own, which wins a level and then waits at the menu.
            const TemporaryDirectory saves;
            fs::copy_file(savePath("backup.db"), saves.path() / "backup.db");
            const std::vector<std::string> launch{builtProgram("quobble-drive"), "--data-dir", saves.path()};
            Process game(launch, "wait 600\n" + replay + "open menu\nwait 600\ndump\nwait 100000000\n");
            ASSERT_TRUE(eventually([&game] { return game.output().find("\"scene\"") != std::string::npos; }))
                << game.errors();
            restore.put(saves.path() / "backup.db", saves.path() / "data.db");
            game.signal(SIGKILL);
            EXPECT_EQ(game.exitCode(), std::nullopt);

            Process next(launch, "wait 600\n");
            EXPECT_EQ(next.exitCode(), EXIT_SUCCESS);
            EXPECT_EQ(next.errors(), "");
            SQLite::Database table((saves.path() / "data.db").string());
            EXPECT_EQ(table
                          .execAndGet("SELECT totalRetry || ', ' || levelScore || ', ' || totalStar || ', ' || "
                                      "levelTime || ', ' || levelBestTime FROM levelInfo WHERE GameMode = 1 AND "
                                      "levelNo = 5")
                          .getString(),
                      backup.backupRow);
            EXPECT_EQ(table.execAndGet("SELECT count(*) FROM levelInfo").getInt(), 150);
            removeTheTable();
        }
    }
}

// A program that has the old file open as a backup moves into its place writes its journal or its log by the table's
// name, beside the backup. None of them is read into the backup: once no program uses it, it is set aside and kept.
TEST_F(OtherProgramsTest, NoJournalOrLogOfAnotherFileGoesIntoTheTable) {
    struct Viewer {
        std::string name;
        /// What it does to the old file before the backup is moved in, and after.
        std::string before;
        std::string after;
        /// Whether it lets go before the game's next use.
        bool letsGo;
        std::string left;
    };
    const std::string write = "UPDATE levelInfo SET levelScore = 5 WHERE GameMode = 1 AND levelNo = 9";
    const Viewer viewers[] = {
        {"in the log's mode, letting go after the move", "PRAGMA journal_mode = WAL; " + write, "", true,
         "data.db-wal"},
        {"in the journal's mode, amid a write", "PRAGMA synchronous = OFF; PRAGMA cache_size = 1; BEGIN; " + write, "",
         false, "data.db-journal"},
        {"in exclusive locking mode, in the log's mode",
         "PRAGMA locking_mode = EXCLUSIVE; PRAGMA journal_mode = WAL; " + write, "", false, "data.db-wal"},
    };
    for (const Backup& backup : backups()) {
        for (const Viewer& viewer : viewers) {
            SCOPED_TRACE(fmt::format("{}, a viewer {}", backup.name, viewer.name));
            launchToMenu();
            win(3, 1000, 2, 30s);
            backup.make(*this, "backup.db");
            {
                OtherProgram program(savePath("data.db"));
                if (!viewer.before.empty())
                    program.run(viewer.before);
                // The player keeps the old table, which the program can still write.
                fs::rename(savePath("data.db"), savePath("old.db"));
                fs::rename(savePath("backup.db"), savePath("data.db"));
                if (!viewer.after.empty())
                    program.run(viewer.after);
                if (viewer.letsGo)
                    program.letGo();
                ASSERT_TRUE(hasSave(viewer.left));

                const std::string problems = problemsOf([this] { win(7, 2000, 3, 25s); });
                EXPECT_THAT(problems,
                            HasSubstr(fmt::format("{} stood beside data.db, which it may not belong to, and the game "
                                                  "saw no lock of a program that uses it; it is kept as {}.left-1",
                                                  savePath(viewer.left).string(), viewer.left)));
                EXPECT_THAT(problems, testing::Not(HasSubstr("damaged")));
                EXPECT_EQ(shownRow(5), backup.backupRow);
            }
            EXPECT_EQ(problemsOf([this] { quit(); }), "");
            expectBothAtTheNextLaunches(backup.backupRow, true);
            EXPECT_EQ(storedRow(9), "0, 0, 0, 0, 0");
            removeTheTable();
            for (const std::string& file : {viewer.left + ".left-1", std::string("old.db")})
                fs::remove(savePath(file));
        }
    }
}

// The table moved away at the menu, and something that the game can't use put at its path: every result that the game
// held of the old file waits beside the saves, and goes into the table once one can take it.
TEST_F(OtherProgramsTest, WhateverStandsAtThePathWhatTheGameHoldsWaitsOnTheDiskUntilAFileTakesIt) {
    const std::pair<std::string, std::function<void(const fs::path& table)>> obstacles[] = {
        {"a directory", [](const fs::path& table) { fs::create_directory(table); }},
        {"a link", [](const fs::path& table) { fs::create_symlink("away.db", table); }},
    };
    for (const auto& [name, put] : obstacles) {
        SCOPED_TRACE(name);
        launchToMenu();
        win(3, 1000, 2, 30s);
        fs::rename(savePath("data.db"), savePath("away.db"));
        put(savePath("data.db"));
        EXPECT_THAT(problemsOf([this] {
                        win(7, 2000, 3, 25s);
                        quit();
                    }),
                    HasSubstr("the results that it can't take wait in waiting-results.txt"));
        EXPECT_EQ(lostAtQuit(), std::nullopt);

        fs::remove(savePath("data.db"));
        launchToMenu();
        EXPECT_EQ(shownRow(3), "1, 1000, 2, 30, 30");
        EXPECT_EQ(shownRow(7), "1, 2000, 3, 25, 25");
        quit();
        EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        removeTheTable();
        fs::remove(savePath("away.db"));
    }
}

// While the table can't be used and nothing new is to be kept, the ticks that try it again leave what waits as it was
// written, and write and sync no file once a second.
TEST_F(OtherProgramsTest, WhatWaitsIsNotWrittenAgainWhileItHoldsNothingNew) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    fs::rename(savePath("data.db"), savePath("away.db"));
    fs::create_directory(savePath("data.db"));
    problemsOf([this] { win(7, 2000, 3, 25s); });
    const std::optional<FileId> written = regularFileAt(savePath("waiting-results.txt"));
    ASSERT_TRUE(written);
    problemsOf([this] { wait(3s); });
    EXPECT_EQ(regularFileAt(savePath("waiting-results.txt")), written);
}

// A backup put in place at the menu, and the game killed at any call of the use that meets it, as a level starts: what
// the game held of the old file is on the disk before the use opens the backup, so that only a kill before that can
// lose it.
TEST_F(OtherProgramsTest, AKillInTheFirstUseAfterARestoreLosesNothingOnceTheTableIsOpened) {
    launchToMenu();
    backups().front().make(*this, "backup.db");
    win(3, 1000, 2, 30s);
    quit();
    const TemporaryDirectory played;
    fs::copy(savePath(""), played.path(), fs::copy_options::recursive);
    for (const Restore& restore : restores()) {
        bool opened = false;
        for (int call = 1;; ++call) {
            SCOPED_TRACE(fmt::format("{}, killed at call {}", restore.name, call));
            fs::remove_all(savePath(""));
            fs::copy(played.path(), savePath(""), fs::copy_options::recursive);
            const std::optional<std::string> killedOn = killBeforeCallOn(
                call, [this] { game().progress.recordStart(GameMode::Classic, 7); },
                [&] {
                    launchToMenu();
                    restore.put(savePath("backup.db"), savePath("data.db"));
                    fs::copy_file(savePath("data.db"), savePath("restored.db"));
                });
            const bool killed = killedOn.has_value();
            // Its first call on the table is the open. Before it, the game can tell another file from the one that it
            // last used, but not one that was written over in place.
            opened = opened || (killed && fs::weakly_canonical(*killedOn) == fs::weakly_canonical(savePath("data.db")));
            const bool tableWritten = hasSave("data.db-journal") || readSave("data.db") != readSave("restored.db");
            for (int launch = 0; launch < 2; ++launch) {
                launchToMenu();
                if ((restore.isAnotherFile && opened) || tableWritten || !killed) {
                    EXPECT_EQ(shownRow(3), "1, 1000, 2, 30, 30");
                }
                EXPECT_EQ(shownRow(5), backups().front().backupRow);
                quit();
            }
            if (!killed)
                break;
            ASSERT_LT(call, 500) << "the start never ends";
        }
        EXPECT_TRUE(opened) << "no kill came at the table's open";
    }
}

// The game's own write that spans many pages, cut short by a kill once some of them are in the file: the next launch
// finds the journal beside the file that the game last used, and has SQLite roll it back, rather than set it aside.
TEST_F(OtherProgramsTest, TheGamesOwnWriteCutShortIsRolledBackAtTheNextLaunch) {
    // Whose first menu writes all of its rows.
    wonInTheOldestLayout();
    const TemporaryDirectory played;
    fs::copy(savePath(""), played.path(), fs::copy_options::recursive);
    const std::string before = readSave("data.db");
    int torn = 0;
    for (int call = 1;; ++call) {
        SCOPED_TRACE(fmt::format("killed at call {}", call));
        fs::remove_all(savePath(""));
        fs::copy(played.path(), savePath(""), fs::copy_options::recursive);
        const bool killed = killBeforeCall(call, [this] { launchToMenu(); });
        if (!killed)
            break;
        ASSERT_LT(call, 500) << "the launch never ends";
        if (!hasSave("data.db-journal") || readSave("data.db") == before)
            continue;
        ++torn;
        EXPECT_EQ(problemsOf([this] { launchToMenu(); }), "");
        EXPECT_EQ(shownRow(7), "1, 1500, 2, 30, 30");
        quit();
        EXPECT_EQ(storedRow(7), "1, 1500, 2, 30, 30");
        EXPECT_EQ(SQLite::Database(savePath("data.db").string()).execAndGet("PRAGMA integrity_check").getString(),
                  "ok");
        EXPECT_FALSE(hasSave("data.db-journal.left-1"));
    }
    EXPECT_GT(torn, 0) << "no kill left the file half written";
}

// A level's starts and time played are counts: a use adds what the game counted since its last use to what the file
// holds, whichever file that is.
TEST_F(OtherProgramsTest, ABackupMovedInTakesTheStartsAndTimeCountedSinceOnTopOfItsOwn) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    moveInACopyWhereLevel3Has("totalRetry = 10, levelTime = 600");
    game().progress.recordStart(GameMode::Classic, 3);
    game().progress.recordTime(GameMode::Classic, 3, 20s);
    EXPECT_EQ(storedRow(3), "11, 1000, 2, 620, 30");
    EXPECT_EQ(shownRow(3), "11, 1000, 2, 620, 30");
    quit();
    EXPECT_EQ(storedRow(3), "11, 1000, 2, 620, 30");
}

// A use that reads a file and can't write it keeps waiting what the file lacks, counts added to its own included, so
// that the quit keeps them where the file still can't take them.
TEST_F(OtherProgramsTest, WhatAFileThatCantBeWrittenLacksWaitsWithItsOwnCountsAdded) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    moveInACopyWhereLevel3Has("totalRetry = 10");
    {
        // It reads the file, and so keeps the game's write from its commit.
        OtherProgram reader(savePath("data.db"));
        reader.run("BEGIN; SELECT count(*) FROM levelInfo");
        game().progress.recordStart(GameMode::Classic, 3);
        problemsOf([this] { quit(); });
    }
    launchToMenu();
    EXPECT_EQ(shownRow(3), "11, 1000, 2, 30, 30");
}

// A file that is no table put in its place during play is set aside, and the same use is made again on a new one.
TEST_F(OtherProgramsTest, TheUseThatSetsAFileAsideIsMadeAgainOnANewTable) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    writeSave("other.db", "not a table at all");
    fs::rename(savePath("other.db"), savePath("data.db"));
    EXPECT_THAT(problemsOf([this] { game().progress.recordStart(GameMode::Classic, 7); }), HasSubstr("damaged"));
    EXPECT_EQ(storedRow(7), "1, 0, 0, 0, 0");
    EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
    quit();
}

// A log beside a table whose header says that it keeps none is another file's, wherever it came from.
TEST_F(OtherProgramsTest, ALogBesideTheTableThatKeepsNoneIsNeverReadIntoIt) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    copyTable("other.db");
    change("other.db",
           "PRAGMA journal_mode = WAL; UPDATE levelInfo SET levelScore = 5 WHERE GameMode = 1 AND levelNo = "
           "3; PRAGMA wal_checkpoint(PASSIVE)");
    {
        // A log that another program keeps, copied beside the table.
        OtherProgram other(savePath("other.db"));
        other.keepLogAtClose();
        other.run("UPDATE levelInfo SET levelScore = 9 WHERE GameMode = 1 AND levelNo = 4");
    }
    fs::copy_file(savePath("other.db-wal"), savePath("data.db-wal"));
    writeSave("data.db-shm", "an index that nobody has open");

    EXPECT_THAT(problemsOf([this] { open("menu"); }), HasSubstr("data.db-wal stood beside data.db"));
    EXPECT_TRUE(hasSave("data.db-wal.left-1"));
    // SQLite makes the index of a log anew, and none is needed beside a table in the journal's mode.
    EXPECT_FALSE(hasSave("data.db-shm"));
    EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
    EXPECT_EQ(storedRow(4), "0, 0, 0, 0, 0");
    quit();
}

// The saves' folder deleted whole while the game runs: the quit makes it again, with every save and result in it.
TEST_F(OtherProgramsTest, TheSavesFolderDeletedWholeIsMadeAgainAtTheQuit) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    const int launches = game().saves.profile().read().gamePlayed;
    fs::remove_all(savePath(""));

    EXPECT_THAT(problemsOf([this] { quit(); }), HasSubstr("data.db was deleted by another program; it is made anew"));
    EXPECT_EQ(lostAtQuit(), std::nullopt);
    for (const char* file : {"data.db", "game-data.txt", "data.txt", "quobble-data.txt"})
        EXPECT_TRUE(hasSave(file)) << file;
    EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
    launchToMenu();
    EXPECT_EQ(game().saves.profile().read().gamePlayed, launches + 1);
}

/// The saves in a folder of a folder of the test's own, which can be taken away whole.
struct FolderOfTheSaves {
    TemporaryDirectory outside;
};

class SavesFolderTest : protected FolderOfTheSaves, public CoreTest {
protected:
    SavesFolderTest() : CoreTest(outside.path() / "saves") {}
};

// Where the folder can't be made again, no file can be written: one line names the folder, and the game fails.
TEST_F(SavesFolderTest, DeletedWholeWhereItCantBeMadeAgainIsNamedInOneLine) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    const fs::path away = outside.path().string() + ".away";
    fs::remove_all(savePath(""));
    fs::rename(outside.path(), away);
    writeFile(outside.path(), "a file where the folder's folder was");

    const std::string line = fmt::format("the progress of this launch in {} is not kept, as the folder was deleted and "
                                         "can't be made again: Not a directory",
                                         (outside.path() / "saves").string());
    EXPECT_EQ(problemsOf([this] { quit(); }), "quobble: " + line + "\n");
    EXPECT_EQ(lostAtQuit(), line);
    fs::remove(outside.path());
    fs::rename(away, outside.path());
}

} // namespace
} // namespace quobble
