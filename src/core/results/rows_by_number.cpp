#include "core/results/rows_by_number.h"

#include "core/results/sqlite_bounds.h"
#include "core/results/table_rows.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <deque>
#include <iterator>
#include <limits>
#include <numeric>
#include <ranges>
#include <utility>
#include <vector>

namespace quobble {

namespace {

/// Parts of the rows' numbers that read nothing, one after another, after which the rest can't be reached: a few
/// milliseconds of reading, and far more than the pages of the game's own table take.
constexpr int mostFruitlessSpans = 1024;
/// Most rows that the walks through the table keep, a few MiB: thousands of times what a table of results holds.
constexpr std::size_t mostRows = std::size_t{1} << 18;

/// The rows' numbers from `from` to `to`, both included.
struct Span {
    std::int64_t from;
    std::int64_t to;
};

/// Where a span that can't be read from either end is taken apart: the first number of its upper part. SQLite numbers
/// the rows that it is given from 1 up, so a span that is wide for its distance from 1 is taken apart at doubling
/// distances from there, and pages near the rows come first; any other is halved.
std::int64_t splitPoint(const Span& span) {
    constexpr std::int64_t least = std::numeric_limits<std::int64_t>::min();
    if (span.from <= 0 && span.to > 0)
        return 1;
    if (span.from > 0 && span.to / 2 >= span.from)
        return span.from * 2;
    if (span.to == 0)
        return 0;
    if (span.to < 0 && span.to > least / 2 && span.from <= span.to * 2)
        return span.to * 2 + 1;
    return std::midpoint(span.from, span.to) + 1;
}

/// What each statement selects: the row's number, whether it is of one of the game's levels, and its
/// `levelRowColumns`.
constexpr int levelColumn = 1;
constexpr int firstRowColumn = 2;

/// One reading of the table, which hands each row that it reaches over once.
class Reading {
public:
    Reading(SQLite::Database& db, const Layout& layout, const std::string& rowid, std::span<const std::int64_t> asked,
            const SqliteBounds& bounds, const std::function<void(const NumberedRow&)>& row)
        : db_(db), layout_(layout), rowid_(rowid), asked_(asked), bounds_(bounds), row_(row) {}

    bool read() {
        readAround();
        // A walk that meets no fault may still read a cell that a damaged pointer leads into, out of the rows' order.
        if (std::ranges::adjacent_find(found_, std::ranges::greater_equal{}, &NumberedRow::rowid) != found_.end())
            damaged_ = true;
        std::ranges::stable_sort(found_, {}, &NumberedRow::rowid);
        // One statement for every number: SQLite counts its steps across its runs, and so looks at the clock among
        // them, as it would not in a statement of each number's.
        SQLite::Statement one = query("ASC", fmt::format(" WHERE {} = ?1", rowid_));
        if (!damaged_) {
            // SQLite read the whole table without a fault: a number that it didn't meet there may yet lead to a row.
            for (const NumberedRow& row : found_)
                row_(row);
            for (const std::int64_t number : asked_) {
                if (!std::ranges::binary_search(found_, number, {}, &NumberedRow::rowid))
                    handOver(ask(one, number));
            }
            return damaged_;
        }
        readEachNumber(one);
        return damaged_;
    }

private:
    /// Hands over, after a fault, the row of each number as `readByNumbers` says.
    void readEachNumber(SQLite::Statement& one) {
        // Where SQLite met a fault, a walk through a page may read a cell that a damaged pointer leads into, with a
        // number of another row's: each row is the one that SQLite reads by its number, and what a walk read of it
        // only where that read fails. Where the walks read one number as rows of different values, SQLite's read by
        // the number may be the cell that a damaged pointer leads into as well as the row's own, and each of them is
        // handed over as such.
        std::vector<std::int64_t> numbers;
        numbers.reserve(found_.size() + asked_.size());
        std::ranges::set_union(found_ | std::views::transform(&NumberedRow::rowid), asked_,
                               std::back_inserter(numbers));
        numbers.erase(std::ranges::unique(numbers).begin(), numbers.end());
        for (const std::int64_t number : numbers) {
            std::optional<NumberedRow> row = ask(one, number);
            const auto [from, to] = std::ranges::equal_range(found_, number, {}, &NumberedRow::rowid);
            // So may a read by the number that gives no level where a walk read one: the walk's row may be the
            // number's own, which the build before kept from its walks alone.
            const bool ambiguous =
                std::any_of(from, to,
                            [&](const NumberedRow& walked) {
                                return walked.level != from->level || walked.results != from->results;
                            }) ||
                (row && !row->level && std::any_of(from, to, [](const NumberedRow& walked) { return walked.level; }));
            if (ambiguous) {
                handOverAmbiguous(row, {from, to});
                continue;
            }
            if (!row && from != to) {
                row = *from;
                row->read = NumberedRow::Read::Walked;
            }
            handOver(row);
        }
    }

    /// Hands over SQLite's read of a number and each row of it of other values that the walks read.
    void handOverAmbiguous(std::optional<NumberedRow> byNumber, std::span<const NumberedRow> walked) {
        if (byNumber)
            byNumber->read = NumberedRow::Read::Ambiguous;
        handOver(byNumber);
        for (NumberedRow other : walked) {
            if (!byNumber || other.level != byNumber->level || other.results != byNumber->results) {
                other.read = NumberedRow::Read::Ambiguous;
                row_(other);
            }
        }
    }

    /// How far a read of a span came.
    struct Scanned {
        /// The number of the last row read.
        std::optional<std::int64_t> last;
        bool whole = false;
    };

    SQLite::Statement query(std::string_view order, std::string_view where) {
        return {db_,
                fmt::format("SELECT rowNumber, {}, {} FROM {} ORDER BY rowNumber {}", isGameLevel(), levelRowColumns(),
                            completedRows(layout_, fmt::format("{} AS rowNumber, ", rowid_), where), order)};
    }

    /// How many rows the pages of the table that SQLite can read hold, as its own statistics of the pages count them;
    /// nothing where they can't be counted, and then every span is read.
    std::optional<std::int64_t> reachableRows() {
        try {
            SQLite::Statement count(db_, "SELECT sum(ncell) FROM dbstat WHERE name = (SELECT name FROM sqlite_schema "
                                         "WHERE type = 'table' AND name = 'levelInfo' COLLATE NOCASE) AND pagetype = "
                                         "'leaf'");
            if (count.executeStep() && !count.getColumn(0).isNull())
                return count.getColumn(0).getInt64();
        } catch (const SQLite::Exception& error) {
            if (bounds_.reached(error))
                throw;
        }
        return std::nullopt;
    }

    /// Reads the rows a span of their numbers at a time: where a page can't be read, the span is read from its other
    /// end, and what lies between is taken apart and read from the ends of its parts, until every row that the table's
    /// pages hold has been read, nothing is left to take apart, or many parts in a row have read nothing, as all of a
    /// table on one damaged page does.
    void readAround() {
        // First from either end of the table, where the reading needs no search among the rows' numbers, which a page
        // that lacks some of its rows throws off.
        SQLite::Statement first = query("ASC", "");
        const Scanned fromFirst = scan(first);
        if (fromFirst.whole)
            return;
        SQLite::Statement last = query("DESC", "");
        const Scanned fromLast = scan(last);
        if (fromLast.whole)
            return;
        Span between{std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max()};
        if (fromFirst.last == between.to || fromLast.last == between.from)
            return;
        if (fromFirst.last)
            between.from = *fromFirst.last + 1;
        if (fromLast.last)
            between.to = *fromLast.last - 1;
        if (between.from > between.to)
            return;
        const std::string within = fmt::format(" WHERE {} BETWEEN ?1 AND ?2", rowid_);
        SQLite::Statement ahead = query("ASC", within);
        SQLite::Statement back = query("DESC", within);
        const std::optional<std::int64_t> reachable = reachableRows();
        std::deque<Span> unread{between};
        int fruitless = 0;
        while (!unread.empty() && (!reachable || std::cmp_less(met_, *reachable)) && fruitless < mostFruitlessSpans) {
            Span span = unread.front();
            unread.pop_front();
            const Scanned up = scan(ahead, span);
            if (up.whole || up.last == span.to)
                continue;
            if (up.last)
                span.from = *up.last + 1;
            const Scanned down = scan(back, span);
            if (down.whole || down.last == span.from)
                continue;
            if (down.last)
                span.to = *down.last - 1;
            fruitless = up.last || down.last ? 0 : fruitless + 1;
            if (span.from < span.to) {
                const std::int64_t upper = splitPoint(span);
                unread.push_back({span.from, upper - 1});
                unread.push_back({upper, span.to});
            }
        }
    }

    /// Reads the rows of the span, or all where there is none, in the query's order, as far as the pages let it.
    Scanned scan(SQLite::Statement& query, const std::optional<Span>& span = std::nullopt) {
        if (span) {
            query.tryReset();
            query.bind(1, span->from);
            query.bind(2, span->to);
        }
        Scanned scanned;
        try {
            while (query.executeStep())
                scanned.last = took(query);
            scanned.whole = true;
        } catch (const SQLite::Exception& error) {
            if (bounds_.reached(error))
                throw;
            damaged_ = true;
        }
        return scanned;
    }

    /// The row that the query stands on.
    static NumberedRow rowOf(SQLite::Statement& query) {
        NumberedRow row{.rowid = query.getColumn(0).getInt64()};
        if (query.getColumn(levelColumn).getInt() != 0) {
            row.level = LevelKey{GameMode{query.getColumn(firstRowColumn).getInt()},
                                 query.getColumn(firstRowColumn + 1).getInt()};
            for (std::size_t at = 0; at < row.results.size(); ++at)
                row.results[at] = query.getColumn(firstRowColumn + 2 + static_cast<int>(at)).getInt64();
        }
        return row;
    }

    /// Keeps the row that the query stands on; its number.
    std::int64_t took(SQLite::Statement& query) {
        const NumberedRow row = rowOf(query);
        ++met_;
        // Past the bound, a row of none of the game's levels is let go, as the pages' reading lets it go.
        if (!row.level && found_.size() >= mostRows)
            return row.rowid;
        if (row.level && ++ofLevels_ > mostRows)
            throw SQLite::Exception("out of memory", SQLITE_NOMEM);
        found_.push_back(row);
        return row.rowid;
    }

    /// SQLite's read of the row of that number alone, where it gives one.
    std::optional<NumberedRow> ask(SQLite::Statement& one, std::int64_t number) {
        one.tryReset();
        one.bind(1, number);
        try {
            if (one.executeStep())
                return rowOf(one);
        } catch (const SQLite::Exception& error) {
            if (bounds_.reached(error))
                throw;
            damaged_ = true;
        }
        return std::nullopt;
    }

    void handOver(const std::optional<NumberedRow>& row) {
        if (row)
            row_(*row);
    }

    SQLite::Database& db_;
    const Layout& layout_;
    const std::string& rowid_;
    std::span<const std::int64_t> asked_;
    /// The rows that the walks through the table read, in the order that they read them.
    std::vector<NumberedRow> found_;
    /// Rows met, those let go among them, and those of the game's levels kept.
    std::size_t met_ = 0;
    std::size_t ofLevels_ = 0;
    const SqliteBounds& bounds_;
    const std::function<void(const NumberedRow&)>& row_;
    bool damaged_ = false;
};

} // namespace

std::optional<std::string> rowNumberName(SQLite::Database& db) {
    if (db.execAndGet("SELECT EXISTS (SELECT 1 FROM pragma_table_list('levelInfo') WHERE type = 'table' AND NOT wr)")
            .getInt() == 0)
        return std::nullopt;
    SQLite::Statement taken(db, "SELECT EXISTS (SELECT 1 FROM pragma_table_xinfo('levelInfo') WHERE name = ?1 "
                                "COLLATE NOCASE)");
    for (const std::string_view name : {"rowid", "_rowid_", "oid"}) {
        taken.tryReset();
        taken.bind(1, std::string(name));
        if (taken.executeStep() && taken.getColumn(0).getInt() == 0)
            return std::string(name);
    }
    return std::nullopt;
}

bool readByNumbers(SQLite::Database& db, const Layout& layout, const std::string& rowid,
                   std::span<const std::int64_t> asked, const SqliteBounds& bounds,
                   const std::function<void(const NumberedRow&)>& row) {
    return Reading(db, layout, rowid, asked, bounds, row).read();
}

} // namespace quobble
