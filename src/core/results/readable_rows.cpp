#include "core/results/readable_rows.h"

#include "core/game_mode.h"
#include "core/results/level_table.h"
#include "core/results/rows_by_number.h"
#include "core/results/sqlite_bounds.h"
#include "core/results/stored_columns.h"
#include "core/results/table_file.h"
#include "core/results/table_rows.h"
#include "core/results/table_shape.h"
#include "sqlite_format/logged_pages.h"
#include "sqlite_format/table_pages.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

namespace quobble {

namespace {

int gameLevels() {
    int levels = 0;
    for (const GameMode mode : allModes)
        levels += levelCount(mode);
    return levels;
}

/// The place of a column among the game's.
constexpr std::size_t columnAt(std::string_view name) {
    return static_cast<std::size_t>(std::ranges::find(levelColumns, name, &LevelColumn::name) - levelColumns.begin());
}

constexpr std::size_t levelNoAt = columnAt("levelNo");
constexpr std::size_t modeAt = columnAt("GameMode");

/// Where the schema has the file's `levelInfo`, a table or a view.
struct Entry {
    std::string type;
    std::int64_t root = 0;
    std::string sql;
};

/// The first `levelInfo` of the schema, and the roots of every other tree that it has.
struct Found {
    std::optional<Entry> entry;
    std::vector<std::uint32_t> otherRoots;
};

Found findLevelInfo(PageSource& pages, const FileHeader& header, const ReadingBounds& bounds, TableReading& reading) {
    Found found;
    reading = readTable(pages, header, 1, bounds, [&](const StoredRow& row) {
        if (row.values.size() < 5)
            return true;
        const StoredValue& root = row.values[3];
        const bool hasRoot = root.kind == StoredValue::Kind::Integer && root.integer > 0 &&
                             root.integer <= std::numeric_limits<std::uint32_t>::max();
        const std::string type = textOf(row.values[0], header);
        if (!found.entry && (type == "table" || type == "view") &&
            sameName(textOf(row.values[1], header), "levelInfo")) {
            found.entry = Entry{.type = type, .root = hasRoot ? root.integer : 0, .sql = textOf(row.values[4], header)};
        } else if (hasRoot) {
            found.otherRoots.push_back(static_cast<std::uint32_t>(root.integer));
        }
        return true;
    });
    return found;
}

/// The mode that the value compares equal to, as `isGameLevel` compares it.
std::optional<int> modeIn(const StoredValue& value, const StoredColumn& column, const FileHeader& header) {
    switch (value.kind) {
    case StoredValue::Kind::Integer:
        return value.integer >= 0 && value.integer <= std::numeric_limits<int>::max()
                   ? std::optional(static_cast<int>(value.integer))
                   : std::nullopt;
    case StoredValue::Kind::Real:
        return value.real >= 0 && value.real <= 1000 && std::floor(value.real) == value.real
                   ? std::optional(static_cast<int>(value.real))
                   : std::nullopt;
    case StoredValue::Kind::Text: {
        // A number compares as its text with a column of texts, in whatever encoding the file keeps its texts.
        const std::string text = textOf(value, header);
        if (!column.comparesAsText || text.empty() || text.size() > 3 || text.front() == '0' ||
            !std::ranges::all_of(text, [](char digit) { return digit >= '0' && digit <= '9'; }))
            return std::nullopt;
        int mode = 0;
        for (const char digit : text)
            mode = mode * 10 + (digit - '0');
        return mode;
    }
    default: return std::nullopt;
    }
}

/// What a row gives of the game's level, as `isGameLevel` and `inRange` read it.
struct LevelRow {
    /// Nothing where it is of no level of the game's.
    std::optional<LevelKey> level;
    ResultValues results{};
};

/// The row as the game reads it; nothing where a value that the game reads lies in what could not be read of it.
std::optional<LevelRow> levelRowOf(const StoredRow& row, const StoredLayout& layout, const FileHeader& header) {
    const std::optional<StoredValue> levelNo = valueIn(row, *layout[levelNoAt]);
    const std::optional<StoredValue> mode = layout[modeAt] ? valueIn(row, *layout[modeAt]) : std::nullopt;
    if (!levelNo || (layout[modeAt] && !mode))
        return std::nullopt;
    LevelRow read;
    const std::optional<int> modeNumber =
        mode ? modeIn(*mode, *layout[modeAt], header) : std::optional(static_cast<int>(GameMode::Classic));
    for (const GameMode each : allModes) {
        if (levelNo->kind == StoredValue::Kind::Integer && modeNumber == static_cast<int>(each) &&
            levelNo->integer >= 1 && levelNo->integer <= levelCount(each))
            read.level = LevelKey{each, static_cast<int>(levelNo->integer)};
    }
    // A whole number in the column's range, and otherwise 0.
    for (std::size_t at = 0; at < resultColumns.size(); ++at) {
        const std::optional<StoredColumn>& column = layout[columnAt(resultColumns[at].name)];
        if (!column)
            continue;
        const std::optional<StoredValue> value = valueIn(row, *column);
        if (!value)
            return std::nullopt;
        if (value->kind == StoredValue::Kind::Integer && value->integer >= 0 &&
            value->integer <= resultColumns[at].most)
            read.results[at] = value->integer;
    }
    return read;
}

/// Of the game's levels that the file lacks rows of, how many the parts that could not be read may have held: as
/// many as their rows' numbers leave room for, with the rows whose values the game reads could not all be read, less
/// those that SQLite read where the pages could not. Where a bound stopped the reading, only the parts that it met
/// count.
int lostLevels(const TableReading& reading, std::int64_t cutRows, std::int64_t recovered, int unread) {
    std::uint64_t lost = static_cast<std::uint64_t>(reading.cellsLost) + static_cast<std::uint64_t>(cutRows);
    for (const TableReading::LostSpan& span : reading.lostSpans) {
        if (!span.after || !span.upTo || lost >= static_cast<std::uint64_t>(unread) + recovered)
            return unread;
        lost += static_cast<std::uint64_t>(*span.upTo) - static_cast<std::uint64_t>(*span.after);
    }
    lost -= std::min(lost, static_cast<std::uint64_t>(recovered));
    return static_cast<int>(std::min<std::uint64_t>(lost, static_cast<std::uint64_t>(unread)));
}

std::optional<std::string> boundOf(const TableReading& reading) {
    if (reading.outOfTime)
        return "reading it took more than a second";
    if (reading.outOfMemory)
        return "reading it took more memory than a table of results needs";
    return std::nullopt;
}

/// A row as the pages give it.
struct PageRow {
    std::int64_t rowid = 0;
    /// Nothing where a value that the game reads lies in what could not be read of it.
    std::optional<LevelRow> read;
};

/// Most rows of the pages that the reading keeps for SQLite's to stand in for: thousands of times what a table of
/// results holds, and a few MiB.
constexpr std::size_t mostPageRows = std::size_t{1} << 17;

/// What the pages give of the table.
struct PagesRead {
    /// The table's layout was found, and its rows read from its pages as far as they go.
    bool laidOut = false;
    /// In the order of their numbers.
    std::vector<PageRow> rows;
    TableReading reading;
    std::optional<std::string> stopped;
};

/// Walks the table's pages, and any leaf that no page leads to any more.
void walkPages(PageSource& pages, const FileHeader& header, const Found& found, const StoredLayout& layout,
               const ReadingBounds& bounds, PagesRead& read) {
    if (found.entry->root < 1) {
        read.reading.lostSpans.push_back({});
        return;
    }
    bool tooMany = false;
    std::size_t ofLevels = 0;
    // Past the bound, a row that reads whole as none of the game's levels is let go: nothing of the game's goes with
    // it, and a table of many such rows is read whole.
    const auto keep = [&](const StoredRow& row) {
        const std::optional<LevelRow> levelRow = levelRowOf(row, layout, header);
        const bool ofNoLevel = levelRow && !levelRow->level;
        if (ofNoLevel && read.rows.size() >= mostPageRows)
            return true;
        if (!ofNoLevel && ++ofLevels > mostPageRows) {
            tooMany = true;
            return false;
        }
        read.rows.push_back({.rowid = row.rowid, .read = levelRow});
        return true;
    };
    try {
        read.reading = readTableAndStrays(pages, header, static_cast<std::uint32_t>(found.entry->root),
                                          found.otherRoots, bounds, keep);
    } catch (const std::system_error&) {
        // The disk failed it: what was read is kept, and the rest is lost.
        read.reading.lostSpans.push_back({});
    }
    read.reading.outOfMemory = read.reading.outOfMemory || tooMany;
    // A leaf that no page leads to comes after the tree.
    std::ranges::stable_sort(read.rows, {}, &PageRow::rowid);
}

/// Reads the table from its pages, where the file's schema gives its layout. Throws std::system_error where the file
/// can't be opened or its first page read.
PagesRead readPages(const std::filesystem::path& file, SqliteBounds& sqlite, const ReadingBounds& bounds) {
    PagesRead read;
    LoggedFilePages pages(file, {.until = bounds.until});
    const std::optional<FileHeader> header = readHeader(pages);
    if (!header)
        return read;
    TableReading schema;
    const Found found = findLevelInfo(pages, *header, bounds, schema);
    read.stopped = boundOf(schema);
    if (!found.entry || read.stopped || found.entry->type != "table")
        return read;
    std::optional<StoredLayout> layout;
    try {
        layout = storedLayout(found.entry->sql, sqlite);
    } catch (const SQLite::Exception& error) {
        read.stopped = sqlite.reached(error);
        return read;
    }
    if (!layout)
        return read;
    read.laidOut = true;
    walkPages(pages, *header, found, *layout, bounds, read);
    read.stopped = boundOf(read.reading);
    return read;
}

/// What SQLite's own reading gives.
struct SqliteRead {
    /// Rows that SQLite read where the pages gave none of that number.
    std::int64_t recovered = 0;
    /// It met a part of the file that it couldn't read.
    bool damaged = false;
};

/// Takes a row that SQLite read by its number in the place of the pages' row of that number. A walk's row stands only
/// where the pages give no level of its number; where SQLite reads rows of different values of one number, each stands
/// beside the pages' row of it.
void takeRow(const NumberedRow& row, const PagesRead& pages, std::vector<bool>& replaced, SqliteRead& sqlite,
             ReadableRows& read) {
    auto [from, to] = std::ranges::equal_range(pages.rows, row.rowid, {}, &PageRow::rowid);
    if (row.read == NumberedRow::Read::Walked &&
        std::any_of(from, to, [](const PageRow& page) { return page.read && page.read->level; }))
        return;
    if (row.read != NumberedRow::Read::Ambiguous) {
        if (from == to)
            ++sqlite.recovered;
        for (; from != to; ++from)
            replaced[static_cast<std::size_t>(from - pages.rows.begin())] = true;
    }
    if (row.level)
        addLevelRow(read.rows, *row.level, row.results);
}

/// Reads the table with SQLite, by its rows' numbers where it has them: each row that SQLite reads takes the place of
/// the pages' row of its number. A view, or a table without the numbers, is read in one go, where its pages gave
/// nothing. Where SQLite can't read the schema at all, the pages' rows stand alone.
SqliteRead readBySqlite(const std::filesystem::path& file, SqliteBounds& bounds, const PagesRead& pages,
                        std::vector<bool>& replaced, ReadableRows& read) {
    SqliteRead sqlite;
    std::vector<std::int64_t> asked;
    asked.reserve(pages.rows.size());
    for (const PageRow& row : pages.rows)
        asked.push_back(row.rowid);
    asked.erase(std::ranges::unique(asked).begin(), asked.end());
    try {
        const std::unique_ptr<SQLite::Database> db = openAsItStands(file);
        bounds.bound(*db);
        const std::optional<Layout> layout = layoutAsItIs(*db);
        if (!layout || !layout->made)
            return sqlite;
        if (const std::optional<std::string> rowid = rowNumberName(*db)) {
            sqlite.damaged = readByNumbers(*db, *layout, *rowid, asked, bounds, [&](const NumberedRow& row) {
                takeRow(row, pages, replaced, sqlite, read);
            });
        } else if (!pages.laidOut) {
            readRowsInto(read.rows, *db, *layout);
        }
    } catch (const SQLite::Exception& error) {
        // What a view would have given after a bound is no row that the file held; after damage it may be.
        read.stopped = bounds.reached(error);
        sqlite.damaged = true;
    }
    return sqlite;
}

/// Reads the file, within `until`. Throws std::system_error where it can't be opened or read at all.
// clang-tidy 16 takes every variable here for one that is never changed, those changed through references among them.
// NOLINTBEGIN(misc-const-correctness)
ReadableRows readFile(const std::filesystem::path& file, ReadingClock::time_point until) {
    SqliteBounds sqlite(until);
    const PagesRead pages = readPages(file, sqlite, {.until = until});
    ReadableRows read;
    std::vector<bool> replaced(pages.rows.size(), false);
    SqliteRead bySqlite;
    // Where a bound stopped the pages' reading, SQLite's would start past it.
    if (!pages.stopped)
        bySqlite = readBySqlite(file, sqlite, pages, replaced, read);
    // A level that SQLite reads stands as it reads it: a cell that SQLite can't read may be one whose damage the pages
    // read as another row of that level.
    const Rows sqliteLevels = read.rows;
    std::int64_t cutRows = 0;
    for (std::size_t at = 0; at < pages.rows.size(); ++at) {
        const std::optional<LevelRow>& row = pages.rows[at].read;
        if (replaced[at])
            continue;
        if (!row || (row->level && sqliteLevels.contains(*row->level)))
            ++cutRows;
        else if (row->level)
            addLevelRow(read.rows, *row->level, row->results);
    }
    const int unread = gameLevels() - static_cast<int>(read.rows.size());
    if (pages.laidOut)
        read.lostLevels = lostLevels(pages.reading, cutRows, bySqlite.recovered, unread);
    else if (bySqlite.damaged && !read.stopped)
        read.lostLevels = unread;
    if (!read.stopped)
        read.stopped = pages.stopped;
    return read;
}
// NOLINTEND(misc-const-correctness)

} // namespace

std::string ReadableRows::said() const {
    if (rows.empty())
        return stopped ? fmt::format("no result could be read from it, as {}", *stopped)
                       : "no result can be read from it";
    std::string said;
    if (lostLevels > 0)
        said = fmt::format("the rows of {} levels could not be read from it", lostLevels);
    if (stopped)
        said += fmt::format("{}the game read it only in part, as {}", said.empty() ? "" : "; ", *stopped);
    return said;
}

ReadableRows readableRows(const std::filesystem::path& file) {
    // The second counts from here, where the reading begins.
    const ReadingClock::time_point until = ReadingClock::now() + readingTime;
    const MemoryBound memory;
    try {
        return readFile(file, until);
    } catch (const std::system_error&) {
        // It can't even be opened, or its first page read: nothing of it can be read.
        return {};
    }
}

} // namespace quobble
