#include "core/results/sqlite_bounds.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

namespace quobble {
namespace {

using namespace std::chrono_literals;

/// How many rows a bounded reading of a long view gives, on a clock that moves by `step` once it has given 1000.
int rowsRead(ReadingClock::duration step, std::optional<std::string>& stopped) {
    ReadingClock::time_point now{};
    SqliteBounds bounds(now + readingTime, [&now] { return now; });
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    bounds.bound(db);
    SQLite::Statement rows(db, "WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n LIMIT 300000) SELECT x "
                               "FROM n");
    int read = 0;
    try {
        while (rows.executeStep()) {
            if (++read == 1000)
                now += step;
        }
    } catch (const SQLite::Exception& error) {
        stopped = bounds.reached(error);
    }
    return read;
}

// The reading ends by its clock alone, however many of SQLite's steps it took: on a clock that stands still, a
// reading of many steps runs to its end, and one past the bound ends at the next look.
TEST(ReadingBoundsTest, AReadingEndsByItsClockAlone) {
    std::optional<std::string> stopped;
    EXPECT_EQ(rowsRead(0s, stopped), 300'000);
    EXPECT_EQ(stopped, std::nullopt);
    EXPECT_LT(rowsRead(2s, stopped), 2000);
    EXPECT_EQ(stopped, "reading it took more than a second");
}

// SQLite parses no statement of another program's far longer than any of a table of results, whatever it holds.
TEST(ReadingBoundsTest, AStatementFarLongerThanATableOfResultsNeedsIsNotParsed) {
    // clang-tidy 16 takes both for never changed, which `bound` changes.
    // NOLINTBEGIN(misc-const-correctness)
    SqliteBounds bounds(ReadingClock::now() + readingTime);
    SQLite::Database db(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // NOLINTEND(misc-const-correctness)
    bounds.bound(db);
    EXPECT_NO_THROW(SQLite::Statement(db, "SELECT 1" + std::string(60'000, ' ')));
    try {
        const SQLite::Statement parsed(db, "SELECT 1" + std::string(70'000, ' '));
        ADD_FAILURE() << "a statement of 70 kB was parsed";
    } catch (const SQLite::Exception& error) {
        EXPECT_EQ(bounds.reached(error), "it holds a value far longer than any of a table of results");
    }
}

} // namespace
} // namespace quobble
