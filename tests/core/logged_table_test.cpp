#include "core/core_test.h"
#include "sqlite_format/logged_pages.h"
#include "support/files.h"
#include "support/other_program.h"

#include <fmt/format.h>

#include <set>

// A table that another program keeps in the log's mode, with the game's results in its log, set aside: its rows are
// read with the log, as SQLite reads them.
namespace quobble {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using namespace std::chrono_literals;

std::uint32_t bigEndianAt(const std::string& bytes, std::size_t at) {
    std::uint32_t number = 0;
    for (std::size_t byte = 0; byte < 4; ++byte)
        number = number << 8 | static_cast<std::uint8_t>(bytes[at + byte]);
    return number;
}

class LoggedTableTest : public CoreTest {
protected:
    /// Levels 1 and 2 won while another program has the table open in the log's mode, which keeps the game's writes in
    /// the log.
    std::unique_ptr<OtherProgram> winsInTheLog() {
        launchToMenu();
        quit();
        auto other = std::make_unique<OtherProgram>(savePath("data.db"));
        // Which keeps the log's index open from its first read on.
        other->run("PRAGMA journal_mode = WAL; SELECT count(*) FROM levelInfo");
        other->keepLogAtClose();
        launchToMenu();
        win(1, 1100, 3, 20s);
        win(2, 1200, 2, 25s);
        quit();
        return other;
    }

    /// The pages of the table that the log holds.
    std::set<std::uint32_t> pagesInTheLog() {
        const std::string log = readFile(savePath("data.db-wal"));
        const std::uint32_t pageSize = bigEndianAt(log, 8);
        std::set<std::uint32_t> pages;
        for (std::size_t at = 32; at + 24 + pageSize <= log.size(); at += 24 + pageSize)
            pages.insert(bigEndianAt(log, at));
        return pages;
    }

    /// Junk over each leaf of a table in the file itself whose later version the log holds.
    void junkTheFilesLeavesInTheLog() {
        std::string file = readFile(savePath("data.db"));
        const std::uint32_t pageSize = bigEndianAt(file, 16) >> 16;
        int junked = 0;
        for (const std::uint32_t page : pagesInTheLog()) {
            const std::size_t at = std::size_t{page - 1} * pageSize;
            if (page > 1 && at < file.size() && file[at] == 0x0D) {
                std::fill_n(file.begin() + static_cast<std::ptrdiff_t>(at), pageSize, '\xAB');
                ++junked;
            }
        }
        ASSERT_GT(junked, 0);
        writeFile(savePath("data.db"), file);
    }
};

TEST_F(LoggedTableTest, TheGamesResultsInTheLogOfATableSetAsideAreKept) {
    struct Case {
        std::string name;
        std::function<void(OtherProgram&)> damage;
        bool killed;
        std::string said;
    };
    const auto ownTable = [](OtherProgram& other) { other.run("CREATE TABLE mine (x)"); };
    const auto junk = [this, ownTable](OtherProgram& other) {
        ownTable(other);
        junkTheFilesLeavesInTheLog();
    };
    const std::vector<Case> cases{
        {"a table of the other program's, which lives on", ownTable, false, "it holds the table \"mine\""},
        {"a table of the other program's, which is killed", ownTable, true, "it holds the table \"mine\""},
        {"and the file's leaves junked, the other program living on", junk, false, "it holds the table \"mine\""},
        {"and the file's leaves junked, the other program killed", junk, true, "it holds the table \"mine\""},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        const std::unique_ptr<OtherProgram> other = winsInTheLog();
        ASSERT_TRUE(hasSave("data.db-wal"));
        each.damage(*other);
        if (each.killed)
            other->kill();
        EXPECT_THAT(problemsOf([this] { launchToMenu(); }), HasSubstr("data.db is damaged (" + each.said));
        EXPECT_EQ(shownRow(1), "1, 1100, 3, 20, 20");
        EXPECT_EQ(shownRow(2), "1, 1200, 2, 25, 25");
        quit();
        EXPECT_EQ(storedRow(1), "1, 1100, 3, 20, 20");
        EXPECT_EQ(storedRow(2), "1, 1200, 2, 25, 25");
        for (const fs::directory_entry& file : fs::directory_iterator(savePath("")))
            fs::remove(file.path());
    }
}

// However many pages of its schema, or of its size, a log holds, the first use counts them before SQLite parses any.
TEST_F(LoggedTableTest, ALogThatMakesTheTableFarLargerThanOneOfResultsIsRefusedAtTheFirstUse) {
    struct Case {
        std::string name;
        std::function<void(OtherProgram&)> write;
        bool logLengthened;
        std::string said;
    };
    const std::vector<Case> cases{
        {"65 views",
         [](OtherProgram& other) {
             other.run("BEGIN");
             for (int view = 0; view < 65; ++view)
                 other.run(fmt::format("CREATE VIEW v{} AS SELECT 1", view));
             other.run("COMMIT");
         },
         false, "its schema is far longer than that of a table of results"},
        {"a table of 2 MiB",
         [](OtherProgram& other) {
             other.run("CREATE TABLE padding (data); INSERT INTO padding VALUES (zeroblob(2 * 1024 * 1024))");
         },
         false, "it is far larger than a table of results can be"},
        {"a log longer than its bound",
         [](OtherProgram& other) {
             other.run("UPDATE levelInfo SET levelScore = 1400 WHERE GameMode = 1 AND levelNo = 3");
         },
         true, "its log is far larger than that of a table of results"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        launchToMenu();
        win(3, 1300, 2, 30s);
        quit();
        {
            OtherProgram other(savePath("data.db"));
            other.run("PRAGMA journal_mode = WAL");
            other.keepLogAtClose();
            each.write(other);
        }
        if (each.logLengthened)
            fs::resize_file(savePath("data.db-wal"), LogBounds{}.largestLog + 1);
        EXPECT_THAT(problemsOf([this] { launchToMenu(); }), HasSubstr("data.db is damaged (" + each.said + ")"));
        quit();
        for (const fs::directory_entry& file : fs::directory_iterator(savePath("")))
            fs::remove(file.path());
    }
}

} // namespace
} // namespace quobble
