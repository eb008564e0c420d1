#include "core/core_test.h"
#include "core/saves/saved_text.h"
#include "core/saves/table_connection.h"
#include "support/files.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <optional>
#include <vector>

// The game's connection to the table as another program replaces the file under it.
namespace quobble {
namespace {

namespace fs = std::filesystem;

class TableConnectionTest : public testing::Test {
protected:
    fs::path file(std::string_view name) const { return folder_.path() / name; }

    /// The game's table, as the first menu makes it, with a result in its log that is not yet in the file.
    void makeTableWithALoggedResult() {
        table_.use();
        table_.completeLayout();
        SQLite::Database& db = table_.use();
        db.exec("PRAGMA wal_autocheckpoint = 0");
        // Another program's copy, made before the result.
        db.exec(fmt::format("VACUUM INTO '{}'", file("copy.db").string()));
        db.exec("UPDATE levelInfo SET levelScore = 999 WHERE id = 5");
        ASSERT_GT(fs::file_size(file("data.db-wal")), 0U);
    }

    /// The copy with a row of its own, written by another program through a log that it leaves beside the copy.
    void changeTheCopy(bool leavingItsLog) {
        SQLite::Database copy(file("copy.db").string(), SQLite::OPEN_READWRITE);
        if (leavingItsLog) {
            copy.exec("PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0");
            sqlite3_db_config(copy.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        }
        copy.exec("UPDATE levelInfo SET levelScore = 777 WHERE id = 6");
    }

    /// Renamed into place, as a restore or a sync tool puts a file, with the companions that it has.
    void putTheCopyInPlace() {
        for (const std::string ending : {"", "-wal", "-shm"}) {
            if (fs::exists(file("copy.db" + ending)))
                fs::rename(file("copy.db" + ending), file("data.db" + ending));
        }
    }

    /// "score of row 5, score of row 6" as another program that opens the file at the path reads them.
    std::string scoresAtThePath() const {
        SQLite::Database db(file("data.db").string());
        return db.execAndGet("SELECT group_concat(levelScore, ', ') FROM levelInfo WHERE id IN (5, 6) ORDER BY id")
            .getString();
    }

    TemporaryDirectory folder_;
    std::vector<TableLoss> losses_;
    TableConnection table_{file("data.db"), [this](TableLoss loss) { losses_.push_back(loss); }};
};

TEST_F(TableConnectionTest, ClosedAfterItsFileWasReplacedLeavesNoLogOfItsOwnToBeReadWithTheFileThere) {
    struct Case {
        std::string name;
        /// Another program in the middle of a read of the game's file, which keeps the log from being emptied.
        bool aReaderOfTheOldFile;
        /// The copy comes with a log of its own, which holds its row.
        bool theCopyHasItsLog;
    };
    const Case cases[] = {
        {"a copy alone", false, false},
        {"a copy alone, and a reader of the game's file", true, false},
        {"a copy with its own log, and a reader of the game's file", true, true},
        {"a copy with its own log", false, true},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        makeTableWithALoggedResult();
        std::optional<SQLite::Database> reader;
        std::optional<SQLite::Statement> read;
        if (each.aReaderOfTheOldFile) {
            reader.emplace(file("data.db").string());
            reader->exec("BEGIN");
            read.emplace(*reader, "SELECT * FROM levelInfo");
            ASSERT_TRUE(read->executeStep());
        }
        changeTheCopy(each.theCopyHasItsLog);
        putTheCopyInPlace();

        EXPECT_FALSE(table_.isAtPath());
        table_.close();
        EXPECT_EQ(scoresAtThePath(), "0, 777");
        if (each.theCopyHasItsLog) {
            EXPECT_TRUE(fs::exists(file("data.db-wal")));
        }
        read.reset();
        reader.reset();
        for (const std::string ending : {"", "-wal", "-shm"})
            fs::remove(file("data.db" + ending));
    }
}

TEST_F(TableConnectionTest, UsedAfterItsFileLeftThePathTellsHowAndOpensTheFileThere) {
    struct Way {
        std::string name;
        std::function<void()> leave;
        TableLoss loss;
    };
    const Way ways[] = {
        {"replaced",
         [this] {
             changeTheCopy(false);
             putTheCopyInPlace();
         },
         TableLoss::Replaced},
        {"deleted", [this] { fs::remove(file("data.db")); }, TableLoss::Deleted},
        {"a link to the file itself",
         [this] {
             fs::rename(file("data.db"), file("moved.db"));
             fs::create_symlink(file("moved.db"), file("data.db"));
         },
         TableLoss::Linked},
    };
    for (const auto& [name, leave, loss] : ways) {
        SCOPED_TRACE(name);
        makeTableWithALoggedResult();
        leave();
        losses_.clear();
        if (loss == TableLoss::Linked) {
            EXPECT_THROW(table_.use(), UnreadableSave);
        } else {
            table_.use();
            table_.completeLayout();
            EXPECT_EQ(scoresAtThePath(), loss == TableLoss::Replaced ? "0, 777" : "0, 0");
        }
        EXPECT_EQ(losses_, std::vector{loss});
        table_.close();
        for (const std::string ending : {"", "-wal", "-shm"}) {
            for (const char* name : {"data.db", "moved.db", "copy.db"})
                fs::remove(file(name + ending));
        }
    }
}

} // namespace
} // namespace quobble
