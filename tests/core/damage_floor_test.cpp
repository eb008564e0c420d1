#include "core/results/level_table.h"
#include "core/results/readable_rows.h"
#include "core/results/rows_by_number.h"
#include "core/results/sqlite_bounds.h"
#include "core/results/table_file.h"
#include "core/results/table_shape.h"
#include "desktop/documents.h"
#include "support/damage_truth.h"
#include "support/files.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <memory>
#include <numeric>
#include <random>
#include <string>
#include <string_view>

// A damaged table keeps every row that SQLite still reads of it by the rows' numbers, with SQLite's values, and every
// row of a leaf that the damage left whole, whatever byte of the game's own table is damaged.
namespace quobble {
namespace {

namespace fs = std::filesystem;

void writeBytes(const fs::path& file, const Bytes& bytes) {
    writeFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

Bytes bytesOf(const fs::path& file) {
    const std::string content = readFile(file);
    return {content.begin(), content.end()};
}

/// The game's own table of every level, before any damage, with what each way of reading it gives.
class EveryLevel {
public:
    explicit EveryLevel(int pageSize) : table_(undamaged(directory_.path() / "data.db", pageSize)) {}

    const Bytes& bytes() const { return table_.bytes; }
    std::size_t pages() const { return table_.bytes.size() / table_.pageSize; }
    std::size_t pageSize() const { return table_.pageSize; }
    std::size_t levels() const { return table_.rows.size(); }

    /// How the reading of the file, damaged as `damaged` is in its page `page` (from 1) alone, compares.
    Comparison compareDamaged(const Bytes& damaged, std::size_t page) const {
        return readDamaged(table_, written(damaged), page).comparison;
    }

    /// What the game reads of the file damaged so.
    Rows readAsDamaged(const Bytes& damaged) const { return readableRows(written(damaged)).rows; }

    LevelRows before() const { return byLevel(table_.rows); }

private:
    fs::path written(const Bytes& damaged) const {
        fs::path file = directory_.path() / "damaged.db";
        writeBytes(file, damaged);
        return file;
    }

    TemporaryDirectory directory_;
    Undamaged table_;
};

/// Adds up each case that falls short of SQLite's read or of the whole leaves, and names the first few. Values that
/// neither gives, as a cell whose damage the pages read as a record that SQLite calls malformed, the sweep counts.
struct Shortfalls {
    int cases = 0;
    int failing = 0;
    std::string first;

    void add(const Comparison& comparison, const std::string& which) {
        ++cases;
        if (comparison.missedOfSqlite == 0 && comparison.missedOfLeaves == 0)
            return;
        if (++failing <= 5)
            first += fmt::format("{}: {} levels of SQLite's and {} of whole leaves missed\n", which,
                                 comparison.missedOfSqlite, comparison.missedOfLeaves);
    }
};

class DamageFloorTest : public testing::TestWithParam<int> {};

// A bit flipped in every 23rd byte of the file, a bit of its own in each: each damaged byte leads its own way through
// SQLite's reading and the pages'. The sweep of every bit of every byte runs apart, as it takes minutes.
TEST_P(DamageFloorTest, ABitFlippedAnywhereKeepsWhatSqliteReadsAndEveryWholeLeaf) {
    constexpr std::size_t stride = 23;
    const EveryLevel table(GetParam());
    ASSERT_EQ(table.levels(), 150U);
    Shortfalls shortfalls;
    for (std::size_t at = 0; at < table.bytes().size(); at += stride) {
        const unsigned bit = at / stride % 8;
        Bytes damaged = table.bytes();
        damaged[at] ^= static_cast<std::uint8_t>(1U << bit);
        shortfalls.add(table.compareDamaged(damaged, at / table.pageSize() + 1),
                       fmt::format("bit {} of byte {}", bit, at));
    }
    EXPECT_EQ(shortfalls.failing, 0) << "of " << shortfalls.cases << " cases:\n" << shortfalls.first;
}

// Junk over a whole page, each page in turn.
TEST_P(DamageFloorTest, JunkOverAnyPageKeepsWhatSqliteReadsAndEveryWholeLeaf) {
    const EveryLevel table(GetParam());
    std::mt19937 random(GetParam());
    Shortfalls shortfalls;
    for (std::size_t page = 1; page <= table.pages(); ++page) {
        Bytes damaged = table.bytes();
        for (std::size_t at = (page - 1) * table.pageSize(); at < page * table.pageSize(); ++at)
            damaged[at] = static_cast<std::uint8_t>(random());
        shortfalls.add(table.compareDamaged(damaged, page), fmt::format("junk over page {}", page));
    }
    EXPECT_EQ(shortfalls.failing, 0) << "of " << shortfalls.cases << " cases:\n" << shortfalls.first;
}

// The bytes of the first page's header that SQLite reads around: each bit of the count of bytes reserved at each page's
// end, and of the count of pages.
TEST(DamageFloorHeaderTest, AHeaderThatSqliteStillReadsKeepsEveryRow) {
    const EveryLevel table(4096);
    Shortfalls shortfalls;
    for (const std::size_t at : {std::size_t{20}, std::size_t{28}, std::size_t{29}, std::size_t{30}, std::size_t{31}}) {
        for (unsigned bit = 0; bit < 8; ++bit) {
            Bytes damaged = table.bytes();
            damaged[at] ^= static_cast<std::uint8_t>(1U << bit);
            shortfalls.add(table.compareDamaged(damaged, 1), fmt::format("bit {} of byte {}", bit, at));
        }
    }
    EXPECT_EQ(shortfalls.failing, 0) << "of " << shortfalls.cases << " cases:\n" << shortfalls.first;
}

// A bit of a cell pointer flipped so that it leads into the next row's cell, which SQLite then reads twice, once as
// junk of that row's number: SQLite's read of that number gives the junk, and its walk through the leaf the row as
// well, which the game keeps. The row whose pointer it was is lost alone.
TEST(DamageFloorHeaderTest, APointerIntoTheNextRowsCellTakesOnlyItsOwnRow) {
    const EveryLevel table(4096);
    Bytes damaged = table.bytes();
    // The low byte of the 16th cell's pointer, on the leaf that follows the schema's page.
    damaged[4096 + 8 + 15 * 2 + 1] ^= 1U;
    const Rows read = table.readAsDamaged(damaged);
    LevelRows expected = table.before();
    expected.erase(LevelKey{GameMode::Classic, 16});
    EXPECT_EQ(read, expected);
}

// A leaf's count of cells raised past its cells, so that SQLite's read of a row by its number meets one that the
// pointers beyond the cells make up, of no level: its walk through the leaf still reads the row of that number, and
// the game keeps it, as the build before kept every row of its walks.
TEST(DamageFloorHeaderTest, ACellCountRaisedPastTheCellsKeepsTheRowsThatSqlitesWalkReads) {
    const EveryLevel table(512);
    Bytes damaged = table.bytes();
    // The low byte of the count of the first leaf, which follows the schema's page and the root's.
    damaged[2 * 512 + 4] ^= 1U << 5U;
    EXPECT_EQ(table.readAsDamaged(damaged), table.before());
}

/// Another program's table of 20 classic levels, of its own declaration of the mode, in a file of its own encoding.
struct OtherTable {
    const char* name;
    const char* encoding;
    const char* mode;
    const char* modeValue;
    /// SQLite can't read the file at all, as one that says it needs a later version to be read, and its pages alone
    /// give its rows.
    bool pagesAlone;
};

// GoogleTest looks for its printer by this name.
void PrintTo(const OtherTable& table, std::ostream* stream) { // NOLINT(readability-identifier-naming)
    *stream << table.name;
}

class OtherTablesTest : public testing::TestWithParam<OtherTable> {};

// What SQLite reads of such a table, or the pages give where it can't, the game keeps.
TEST_P(OtherTablesTest, KeepEveryRowOfItsLevels) {
    const TemporaryDirectory directory;
    const fs::path file = directory.path() / "data.db";
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // The program that made it had a collation of its own.
        sqlite3_create_collation(
            db.getHandle(), "foo", SQLITE_UTF8, nullptr,
            [](void* /*unused*/, int length, const void* bytes, int otherLength, const void* otherBytes) {
                return std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(length))
                    .compare(
                        std::string_view(static_cast<const char*>(otherBytes), static_cast<std::size_t>(otherLength)));
            });
        db.exec(fmt::format("PRAGMA encoding = '{}'", GetParam().encoding));
        db.exec(fmt::format("CREATE TABLE levelInfo (id INTEGER PRIMARY KEY, levelNo INTEGER, totalRetry INTEGER, "
                            "levelScore INTEGER, levelTime INTEGER, levelBestTime INTEGER, totalStar smallint, {})",
                            GetParam().mode));
        for (int level = 1; level <= 20; ++level)
            db.exec(fmt::format("INSERT INTO levelInfo (levelNo, levelScore, GameMode) VALUES ({}, {}, {})", level,
                                1000 + level, GetParam().modeValue));
    }
    if (GetParam().pagesAlone) {
        Bytes bytes = bytesOf(file);
        bytes[19] = 3;
        writeBytes(file, bytes);
    }
    const ReadableRows readable = readableRows(file);
    ASSERT_EQ(readable.rows.size(), 20U) << readable.said();
    for (const auto& [level, row] : readable.rows)
        EXPECT_EQ(row.levelScore, 1000 + level.levelNo);
    EXPECT_EQ(readable.said(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Declarations, OtherTablesTest,
    testing::Values(OtherTable{"ACollationTheGameLacks", "UTF-8", "GameMode INTEGER COLLATE foo", "1", false},
                    OtherTable{"ModesAsTextInUtf16", "UTF-16le", "GameMode TEXT", "'1'", false},
                    OtherTable{"ModesAsTextInUtf16ThatOnlyThePagesRead", "UTF-16be", "GameMode TEXT", "'1'", true}),
    [](const testing::TestParamInfo<OtherTable>& table) { return std::string(table.param.name); });

// Each row asked for by its number takes a few steps of SQLite's, too few for it to look at the clock in one: the
// asking still stops at the reading's time, however many numbers the pages gave.
TEST(RowsByNumberTest, AskingForRowsByTheirNumbersEndsAtTheReadingsTime) {
    const TemporaryDirectory directory;
    const fs::path file = directory.path() / "data.db";
    makeEveryLevel(file, 4096);
    const std::unique_ptr<SQLite::Database> db = openAsItStands(file);
    // The clock passes the reading's time at its thousandth look.
    int looks = 0;
    const ReadingClock::time_point start = ReadingClock::now();
    SqliteBounds bounds(start + readingTime, [&] { return ++looks < 1000 ? start : start + 2 * readingTime; });
    bounds.bound(*db);
    const std::optional<Layout> layout = layoutAsItIs(*db);
    ASSERT_TRUE(layout);
    std::vector<std::int64_t> asked(100'000);
    std::iota(asked.begin(), asked.end(), 1000);
    int rows = 0;
    try {
        readByNumbers(*db, *layout, "rowid", asked, bounds, [&](const NumberedRow& /*row*/) { ++rows; });
        ADD_FAILURE() << "read every number";
    } catch (const SQLite::Exception& error) {
        EXPECT_EQ(bounds.reached(error), "reading it took more than a second");
    }
    EXPECT_EQ(rows, 150);
}

/// What the reading keeps of a table of the game's of `rows` rows, each row's level number and mode as `levelOf` and
/// 2 make them of its number from 1 up.
ReadableRows readManyRows(int rows, std::string_view levelOf) {
    const TemporaryDirectory directory;
    const fs::path file = directory.path() / "data.db";
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(createLevelTable() + fmt::format("; WITH RECURSIVE row(number) AS (SELECT 1 UNION ALL SELECT number + "
                                                 "1 FROM row WHERE number < {}) INSERT INTO levelInfo (levelNo, "
                                                 "levelScore, GameMode) SELECT {}, number % 1000, 2 FROM row",
                                                 rows, levelOf));
    }
    return readableRows(file);
}

// The rows of a table far larger than any of results, which the reading keeps for SQLite's read to stand in for, stay
// within the reading's bound of memory: the reading ends there, keeps what it read, and says so.
TEST(RowsByNumberTest, ATableOfFarMoreRowsThanAnyOfResultsIsReadWithinTheBoundOfMemory) {
    const ReadableRows readable = readManyRows(200'000, "number % 20 + 1");
    if (readable.stopped == "reading it took more than a second")
        GTEST_SKIP() << "this build reads too slowly to meet the bound of memory before the bound of time";
    EXPECT_EQ(readable.rows.size(), 20U);
    EXPECT_EQ(readable.stopped, "reading it took more memory than a table of results needs");
}

// A table of more rows than the pages' bound, of which only the last are of the game's levels, as another program's
// table of its own rows beside the game's: the rows of no level are let go, and every level is read.
TEST(RowsByNumberTest, ATableOfFarMoreRowsOfNoLevelKeepsEveryLevelAfterThem) {
    const ReadableRows readable = readManyRows(140'020, "CASE WHEN number > 140000 THEN number - 140000 ELSE 0 END");
    if (readable.stopped == "reading it took more than a second")
        GTEST_SKIP() << "this build reads too slowly to read the table within the bound of time";
    EXPECT_EQ(readable.rows.size(), 20U);
    EXPECT_EQ(readable.stopped, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(PageSizes, DamageFloorTest, testing::Values(4096, 512));

} // namespace
} // namespace quobble
