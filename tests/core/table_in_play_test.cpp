#include "core/core_test.h"
#include "core/results/table_companions.h"
#include "core/results/table_file.h"
#include "core/saves/safe_file.h"
#include "core/saves/save_writer.h"
#include "support/files.h"
#include "support/observed_files.h"
#include "support/other_program.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <future>
#include <thread>
#include <utility>

// How the table of results behaves in play, seen by what its connection asks of the files: how long it waits for
// another program, what it syncs, what it says, and what it writes through.
namespace quobble {

/// What the writer keeps to itself, which only a test looks at.
struct SaveWriterPeer {
    static std::size_t queued(SaveWriter& writer) { return writer.queued(); }
};

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace std::chrono_literals;

class TableInPlayTest : public CoreTest {
protected:
    /// Before the game opens the table, and after it closes it.
    ObservedFiles files_;
};

// On a fresh connection even the pace's setting for the disk loads the schema, which waits for another program's lock.
TEST(TableUse, WaitsForAnotherProgramNoLongerThanItsPaceFromItsFirstStatement) {
    const TemporaryDirectory folder;
    const fs::path file = folder.path() / "data.db";
    const ObservedFiles files;
    openTable(file, 0)->exec("CREATE TABLE levelInfo (id INTEGER PRIMARY KEY)");
    const LockedTable other(file);
    const auto db = openTable(file, 0);
    EXPECT_THAT(
        [&db] {
            setPace(*db, {});
            db->exec("SELECT count(*) FROM levelInfo");
        },
        testing::ThrowsMessage<SQLite::Exception>(HasSubstr("database is locked")));
    EXPECT_EQ(files.sleeps(), 0);
}

// A column added to a table of an older layout is told of once it is in the file, and not at each use that a reader
// keeps from committing it.
TEST_F(TableInPlayTest, AMendOfTheLayoutIsToldOnceItIsInTheFile) {
    launchToMenu();
    quit();
    sql("ALTER TABLE levelInfo DROP COLUMN levelTime");
    const std::string mend = "levelInfo lacked the column \"levelTime\", which is added";
    {
        OtherProgram reader(savePath("data.db"));
        reader.run("BEGIN; SELECT count(*) FROM levelInfo");
        EXPECT_THAT(problemsOf([this] {
                        launchToMenu();
                        win(3, 1000, 2, 30s);
                        wait(3s);
                    }),
                    testing::Not(HasSubstr(mend)));
    }
    EXPECT_THAT(problemsOf([this] { wait(1500ms); }), HasSubstr(mend));
    EXPECT_EQ(problemsOf([this] { wait(3s); }), "");
    EXPECT_EQ(storedRow(3), "1, 1000, 2, 30, 30");
}

// Where the saves' folder is gone, or a file stands in its place, no file is left as it is, and the line says so.
TEST_F(TableInPlayTest, TheTableOfAFolderThatIsGoneIsToldAsOneThatCantBeMade) {
    for (const bool fileInItsPlace : {false, true}) {
        SCOPED_TRACE(fileInItsPlace ? "a file in its place" : "deleted");
        launchToMenu();
        const fs::path folder = savePath("").parent_path();
        fs::remove_all(folder);
        if (fileInItsPlace)
            writeFile(folder, "not a folder");
        const std::string said = problemsOf([this] { win(3, 1000, 2, 30s); });
        EXPECT_THAT(said, HasSubstr(fmt::format("can't make {}, as its folder is gone", savePath("data.db").string())));
        EXPECT_THAT(said, testing::Not(HasSubstr("it is left as it is")));
        quit();
        fs::remove_all(folder);
        fs::create_directory(folder);
    }
}

// Whatever can't be looked at may stand there, and nothing is written over it or counted as gone.
TEST(SafeFile, APathThatCantBeLookedAtIsTaken) {
    const TemporaryDirectory folder;
    fs::create_symlink(folder.path() / "nothing", folder.path() / "link");
    const std::pair<fs::path, bool> paths[] = {{folder.path() / "missing", false},
                                               {folder.path() / "link", true},
                                               {folder.path() / std::string(300, 'n'), true}};
    for (const auto& [path, taken] : paths) {
        SCOPED_TRACE(path.filename().string().substr(0, 10));
        std::error_code unseen;
        EXPECT_EQ(standsAt(path, unseen), taken);
        EXPECT_EQ(static_cast<bool>(unseen), path.filename().string().size() > 255);
    }
}

// The game's own connection is closed at each check, but any other in its process counts as another program's: a lock
// of the open file meets those of every process, this one's too.
TEST(TableCompanions, ALogInUseInTheGamesOwnProcessIsLeftAsItIs) {
    const TemporaryDirectory folder;
    const fs::path file = folder.path() / "data.db";
    const auto db = readUnderWayInTheLogsMode(file);
    EXPECT_EQ(setAsideOthersCompanions(file, true), Companions::InUse);
    EXPECT_TRUE(fs::exists(file.string() + "-wal"));
}

// A new file often takes the number of the inode of the one deleted just before it. The file system tells when each
// was made to a tick of its clock, a few milliseconds.
TEST(TableCompanions, AFileMadeInTheInodeOfADeletedOneIsAnother) {
    const TemporaryDirectory folder;
    const fs::path file = folder.path() / "data.db";
    // Asked of the file system itself, and not of what the game makes of its answer.
    writeFile(file, "a look");
    struct statx status {};
    ASSERT_EQ(statx(AT_FDCWD, file.c_str(), 0, STATX_BTIME, &status), 0);
    if ((status.stx_mask & STATX_BTIME) == 0)
        GTEST_SKIP() << "this file system doesn't say when a file was made";
    for (int attempt = 0; attempt < 100; ++attempt) {
        writeFile(file, "the first");
        const FileId first = regularFileAt(file).value();
        std::this_thread::sleep_for(20ms);
        fs::remove(file);
        writeFile(file, "the next");
        const FileId next = regularFileAt(file).value();
        fs::remove(file);
        if (next.inode != first.inode)
            continue;
        EXPECT_NE(next, first);
        return;
    }
    GTEST_SKIP() << "no inode was taken again";
}

TEST_F(TableInPlayTest, ATroubleThatClearsAndComesBackIsSaidAgain) {
    launchToMenu();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        files_.diskFull = true;
        EXPECT_THAT(problemsOf([&] { win(3 + round, 1000, 2, 30s); }), HasSubstr("database or disk is full"));
        files_.diskFull = false;
        EXPECT_EQ(problemsOf([&] { win(10 + round, 1000, 2, 30s); }), "");
    }
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo WHERE totalStar = 2"), 4);
}

// A link at the path is refused even where it leads back to the very file that the connection has open, which SQLite
// can't tell from the file itself.
TEST_F(TableInPlayTest, ALinkToTheGamesOwnTableIsNeverWrittenThrough) {
    launchToMenu();
    win(3, 1000, 2, 30s);
    fs::rename(savePath("data.db"), savePath("own.db"));
    fs::create_symlink("own.db", savePath("data.db"));

    EXPECT_THAT(problemsOf([this] { win(7, 2000, 3, 25s); }), HasSubstr("data.db: it is a symbolic link"));
    EXPECT_EQ(shownRow(7), "1, 2000, 3, 25, 25");
    EXPECT_TRUE(hasSave("waiting-results.txt"));
    quit();
    EXPECT_TRUE(fs::is_symlink(savePath("data.db")));
    EXPECT_EQ(storedRow(3, "own.db"), "1, 1000, 2, 30, 30");
    EXPECT_EQ(storedRow(7, "own.db"), "0, 0, 0, 0, 0");
}

// Between two uses the table is closed, so nothing of the game's stands beside it to be read with another file.
TEST_F(TableInPlayTest, NothingOfTheGamesStandsBesideTheTableWhileItWaits) {
    launchToMenu();
    game().progress.recordStart(GameMode::Classic, 5);
    win(4, 900, 2, 30s);
    wait(1500ms);
    for (const char* companion : {"data.db-wal", "data.db-shm", "data.db-journal"})
        EXPECT_FALSE(hasSave(companion)) << companion;
    EXPECT_EQ(storedRow(4), "1, 900, 2, 30, 30");
}

// Without the log a commit is atomic only where it waits for the disk: at each, the rollback journal is synced before
// its header is sealed and again after it, and then the table, where a commit that doesn't wait syncs the journal once.
TEST_F(TableInPlayTest, ACommitWithoutTheLogWaitsForTheDisk) {
    launchToMenu();
    quit();
    sql("PRAGMA journal_mode = DELETE");
    // Rows that the first read makes again, in a commit.
    sql("DELETE FROM levelInfo WHERE levelNo > 100");
    OtherProgram reader(savePath("data.db"));
    // Another program's read keeps the log from being turned on, and ends while the first read waits.
    reader.run("BEGIN; SELECT count(*) FROM levelInfo");
    bool reading = true;
    files_.onSleep = [&reader, &reading] {
        if (std::exchange(reading, false))
            reader.run("COMMIT");
    };
    int journalSyncs = 0;
    int tableSyncs = 0;
    files_.onSync = [&](const std::string& file) {
        journalSyncs += file.ends_with("-journal") ? 1 : 0;
        tableSyncs += file.ends_with("data.db") ? 1 : 0;
    };
    launchToMenu();
    EXPECT_GT(tableSyncs, 0);
    EXPECT_EQ(journalSyncs, 2 * tableSyncs);
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo"), 150);
    files_.onSleep = {};
    files_.onSync = {};
}

// A table that can't take the completion of its layout is still read, and the game's ticks complete it, where nothing
// else is played or opened.
TEST_F(TableInPlayTest, TheTicksCompleteATableWhoseFirstUseCouldntWrite) {
    launchToMenu();
    win(7, 1500, 2, 30s);
    quit();
    // The oldest layout, which can't be read until the game has added the mode, and the disk full as it tries.
    sql("ALTER TABLE levelInfo DROP COLUMN GameMode");
    writeSave("game-data.txt", R"({"tableCreate": 0})");
    files_.diskFull = true;
    EXPECT_THAT(problemsOf([this] { launchToMenu(); }), HasSubstr("database or disk is full"));
    EXPECT_EQ(shownRow(7), "1, 1500, 2, 30, 30");
    files_.diskFull = false;
    wait(1500ms);
    EXPECT_EQ(storedRow(7), "1, 1500, 2, 30, 30");
    EXPECT_EQ(sql("SELECT count(*) FROM levelInfo WHERE GameMode = 3"), 20);
}

// While a disk stalls for minutes, the ticks' retries of what waits gather no queue behind the write that it holds up.
TEST_F(TableInPlayTest, TheTicksRetryWhatWaitsAtMostOnceBehindAStalledWrite) {
    launchToMenu();
    SaveWriter& writer = game().writer;
    std::promise<void> release;
    writer.post([released = release.get_future().share()] { released.wait(); });
    host().wait(3min);
    EXPECT_LE(SaveWriterPeer::queued(writer), 1);
    release.set_value();
    finishWrites();
}

} // namespace
} // namespace quobble
