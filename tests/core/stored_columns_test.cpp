#include "core/core_test.h"
#include "core/results/level_table.h"
#include "core/results/readable_rows.h"
#include "desktop/documents.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace quobble {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

const std::string ownColumns = "id INTEGER PRIMARY KEY, levelNo INTEGER, totalRetry INTEGER, levelScore INTEGER, "
                               "levelTime INTEGER, levelBestTime INTEGER, totalStar smallint, GameMode INTEGER";

/// Gives the schema's entry of `levelInfo` the statement, as another program can with SQLite itself.
void setStatement(const fs::path& file, const std::string& statement) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE);
    db.exec("PRAGMA writable_schema = ON");
    SQLite::Statement update(db, "UPDATE sqlite_schema SET sql = ?1 WHERE name = 'levelInfo'");
    update.bind(1, statement);
    update.exec();
}

std::vector<fs::path> filesIn(const fs::path& folder) {
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

class StoredColumnsTest : public CoreTest {};

// Whatever statement another program put in the schema for the table, nothing of it runs in the game but the creation
// of that one table: no file is made anywhere, and no row comes from anything but the file's pages.
TEST_F(StoredColumnsTest, NothingOfTheFilesStatementRunsButTheCreationOfItsTable) {
    const TemporaryDirectory elsewhere;
    const std::string copy = (elsewhere.path() / "copy.db").string();
    const std::string attached = (elsewhere.path() / "attached.db").string();
    // SQLite itself still reads the table of a statement that begins as its creation, and what it reads is the file's.
    const std::pair<std::string, bool> statements[] = {
        {fmt::format("VACUUM INTO '{}'", copy), false},
        {fmt::format("ATTACH '{}' AS other", attached), false},
        {fmt::format("CREATE TABLE results ({})", ownColumns), false},
        {fmt::format("EXPLAIN CREATE TABLE levelInfo ({})", ownColumns), false},
        {"CREATE TABLE levelInfo AS SELECT 1 AS GameMode, 5 AS levelNo, 9000000 AS levelScore", false},
        // A select without end would hold the reading for its whole second, and then lose every row.
        {"CREATE TABLE levelInfo AS WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n) SELECT x FROM n",
         false},
        {fmt::format("CREATE TABLE levelInfo ({}); ATTACH '{}' AS other", ownColumns, attached), true},
        {fmt::format("CREATE TEMP TABLE levelInfo ({})", ownColumns), true},
    };
    for (const auto& [statement, readBySqlite] : statements) {
        SCOPED_TRACE(statement);
        launchToMenu();
        win(5, 1234, 2, std::chrono::seconds{30});
        quit();
        const std::vector<fs::path> before = filesIn(savePath(""));
        setStatement(savePath("data.db"), statement);

        const std::string said = problemsOf([this] { launchToMenu(); });
        EXPECT_THAT(said, HasSubstr("data.db is damaged ("));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_EQ(said.ends_with("; no result can be read from it\n"), !readBySqlite) << said;
        EXPECT_EQ(storedRow(5), readBySqlite ? "1, 1234, 2, 30, 30" : "0, 0, 0, 0, 0");
        EXPECT_EQ(filesIn(elsewhere.path()), std::vector<fs::path>{});
        quit();
        std::vector<fs::path> after = filesIn(savePath(""));
        std::erase(after, savePath("data.db.damaged-1"));
        EXPECT_THAT(after, testing::UnorderedElementsAreArray(before));
        fs::remove_all(savePath(""));
        fs::create_directories(savePath(""));
    }
}

// A name that SQLite's own message repeats reaches the terminal escaped, as the game's quoted names are: a character
// that turns the text around, one that a terminal takes for the start of a command, and a byte that is no UTF-8.
TEST_F(StoredColumnsTest, NamesInSqlitesOwnMessagesAreEscaped) {
    launchToMenu();
    quit();
    {
        SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA writable_schema = ON");
        SQLite::Statement entry(db, "INSERT INTO sqlite_schema VALUES ('table', ?1, ?1, 0, 'junk')");
        // The override is what the test is of.
        // NOLINTNEXTLINE(misc-misleading-bidirectional)
        entry.bind(1, std::string("notes\xE2\x80\xAEtxt.exe\xC2\x9Bm\xFF\"\\"));
        entry.exec();
    }
    const std::string said = problemsOf([this] { launchToMenu(); });
    EXPECT_THAT(said, HasSubstr(R"(malformed database schema (notes\u202etxt.exe\x9bm\xff"\))")) << said;
    EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
}

/// A file of the levels' rows, written before the column `levelScore` was added with `declared`: each record holds
/// fewer values than the table has columns.
fs::path rowsBeforeTheColumn(const fs::path& folder, const std::string& declared) {
    fs::path file = folder / "data.db";
    fs::remove(file);
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("CREATE TABLE levelInfo (id INTEGER PRIMARY KEY, levelNo INTEGER, GameMode INTEGER); INSERT INTO "
                "levelInfo (levelNo, GameMode) VALUES (1, 1), (2, 1)");
    }
    setStatement(file,
                 "CREATE TABLE levelInfo (id INTEGER PRIMARY KEY, levelNo INTEGER, GameMode INTEGER, levelScore " +
                     declared + ")");
    return file;
}

/// The level's score as SQLite's own read of its row gives it, and as the game takes it: a whole number in its
/// column's range, and 0 otherwise.
int scoreBySqlite(const fs::path& file, int levelNo) {
    const SQLite::Database db(file.string());
    SQLite::Statement row(db, "SELECT levelScore, typeof(levelScore) = 'integer' FROM levelInfo WHERE rowid = ?1");
    row.bind(1, levelNo);
    if (!row.executeStep() || row.getColumn(1).getInt() == 0)
        return 0;
    const std::int64_t score = row.getColumn(0).getInt64();
    return score >= 0 && score <= bestScoreColumn.most ? static_cast<int>(score) : 0;
}

// A row written before a column was added gives that column as SQLite itself reads it: from a default that is a
// constant, and as a null from any other, whose functions never run.
TEST(StoredColumnsDefaultsTest, AColumnThatARecordLacksReadsAsSqliteReadsIt) {
    const TemporaryDirectory folder;
    const std::string types[] = {"INTEGER", "TEXT", "REAL", "NUMERIC", ""};
    const std::string defaults[] = {"5",
                                    "'5'",
                                    "'5x'",
                                    "5.0",
                                    "'7.0'",
                                    "2.5",
                                    "x'05'",
                                    "NULL",
                                    "TRUE",
                                    "FALSE",
                                    "-5",
                                    "+6",
                                    "0x10",
                                    "1e3",
                                    "(5)",
                                    "('6')",
                                    "((7))",
                                    "(-(8))",
                                    "(CAST('9' AS INTEGER))",
                                    "CURRENT_TIMESTAMP",
                                    "(abs(-3))",
                                    "(1 + 2)",
                                    "(length('abc'))",
                                    "(5 COLLATE NOCASE)",
                                    "abc",
                                    "\"abc\"",
                                    "(TRUE)",
                                    "('5' || '')"};
    for (const std::string& type : types) {
        for (const std::string& byDefault : defaults) {
            const std::string declared = fmt::format("{} DEFAULT {}", type, byDefault);
            SCOPED_TRACE(declared);
            const fs::path file = rowsBeforeTheColumn(folder.path(), declared);
            const ReadableRows readable = readableRows(file);
            ASSERT_EQ(readable.rows.size(), 2U);
            EXPECT_EQ(readable.said(), "");
            for (const int levelNo : {1, 2})
                EXPECT_EQ(readable.rows.at({GameMode::Classic, levelNo}).levelScore, scoreBySqlite(file, levelNo));
        }
    }
}

// Defaults that each take long to work out, on hundreds of columns that the game doesn't read, cost nothing of the
// reading: the rows are all read.
TEST(StoredColumnsDefaultsTest, ManyCostlyDefaultsOfOtherColumnsTakeNoneOfTheRows) {
    const TemporaryDirectory folder;
    const fs::path file = folder.path() / "data.db";
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(createLevelTable() +
                "; WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < 110) INSERT INTO levelInfo "
                "(levelNo, GameMode, levelScore) SELECT x, 1, x * 10 FROM n");
    }
    std::string statement = "CREATE TABLE levelInfo (" + ownColumns;
    for (int column = 0; column < 800; ++column)
        statement +=
            fmt::format(", c{} DEFAULT (like('%' || hex(zeroblob(200)) || '1', hex(zeroblob(30000))))", column);
    ASSERT_LT(statement.size(), 64U * 1024);
    setStatement(file, statement + ")");
    const ReadableRows readable = readableRows(file);
    EXPECT_EQ(readable.said(), "");
    ASSERT_EQ(readable.rows.size(), 110U);
    EXPECT_EQ(readable.rows.at({GameMode::Classic, 110}).levelScore, 1100);
}

/// Each level and score that SQLite's own read of the file's rows, one by one by their numbers, gives.
std::map<int, int> scoresBySqlite(const fs::path& file) {
    const SQLite::Database db(file.string());
    std::map<int, int> scores;
    SQLite::Statement rowids(db, "SELECT rowid FROM levelInfo");
    while (rowids.executeStep()) {
        SQLite::Statement row(db, "SELECT levelNo, levelScore FROM levelInfo WHERE rowid = ?1");
        row.bind(1, rowids.getColumn(0).getInt64());
        if (row.executeStep())
            scores[row.getColumn(0).getInt()] = row.getColumn(1).getInt();
    }
    return scores;
}

// A key is the row's number only where SQLite makes it so, and a computed column has no place in the record: either
// way the table's rows read as SQLite reads them.
TEST(StoredColumnsKeysTest, ARowsNumberAndAComputedColumnReadAsSqliteReadsThem) {
    const TemporaryDirectory folder;
    const std::string tables[] = {
        "levelNo INTEGER PRIMARY KEY, levelScore INTEGER",
        "levelNo INTEGER, levelScore INTEGER, PRIMARY KEY (levelNo DESC)",
        "levelNo INT PRIMARY KEY, levelScore INTEGER",
        "levelNo INTEGER PRIMARY KEY DESC, levelScore INTEGER",
        "levelNo INTEGER, doubled INTEGER AS (levelNo * 2), levelScore INTEGER",
        "levelNo INTEGER, doubled INTEGER AS (levelNo * 2) STORED, levelScore INTEGER",
    };
    for (const std::string& columns : tables) {
        SCOPED_TRACE(columns);
        const fs::path file = folder.path() / "data.db";
        fs::remove(file);
        {
            SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
            db.exec(fmt::format("CREATE TABLE levelInfo ({}); INSERT INTO levelInfo (rowid, levelNo, levelScore) "
                                "VALUES (3, 3, 300), (107, 7, 700), (9, 20, 2000)",
                                columns));
        }
        std::map<int, int> read;
        for (const auto& [level, row] : readableRows(file).rows)
            read[level.levelNo] = row.levelScore;
        EXPECT_EQ(read, scoresBySqlite(file));
    }
}

} // namespace
} // namespace quobble
