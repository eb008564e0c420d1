#include "core/results/readable_rows.h"

#include "core/game_mode.h"
#include "core/results/level_table.h"
#include "core/results/reading_bounds.h"
#include "core/results/stored_columns.h"
#include "core/results/table_file.h"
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
std::optional<int> modeIn(const StoredValue& value, const StoredColumn& column) {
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
        // A number compares as its text with a column of texts.
        if (!column.comparesAsText || value.bytes.empty() || value.bytes.size() > 3 || value.bytes.front() == '0' ||
            !std::ranges::all_of(value.bytes, [](std::uint8_t digit) { return digit >= '0' && digit <= '9'; }))
            return std::nullopt;
        int mode = 0;
        for (const std::uint8_t digit : value.bytes)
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
std::optional<LevelRow> levelRowOf(const StoredRow& row, const StoredLayout& layout) {
    const std::optional<StoredValue> levelNo = valueIn(row, *layout[levelNoAt]);
    const std::optional<StoredValue> mode = layout[modeAt] ? valueIn(row, *layout[modeAt]) : std::nullopt;
    if (!levelNo || (layout[modeAt] && !mode))
        return std::nullopt;
    LevelRow read;
    const std::optional<int> modeNumber =
        mode ? modeIn(*mode, *layout[modeAt]) : std::optional(static_cast<int>(GameMode::Classic));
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
/// many as their rows' numbers leave room for, with the rows whose values the game reads could not all be read. Where a
/// bound stopped the reading, only the parts that it met count.
int lostLevels(const TableReading& reading, std::int64_t cutRows, int unread) {
    std::uint64_t lost = static_cast<std::uint64_t>(reading.cellsLost) + static_cast<std::uint64_t>(cutRows);
    for (const TableReading::LostSpan& span : reading.lostSpans) {
        if (!span.after || !span.upTo || lost >= static_cast<std::uint64_t>(unread))
            return unread;
        lost += static_cast<std::uint64_t>(*span.upTo) - static_cast<std::uint64_t>(*span.after);
    }
    return static_cast<int>(std::min<std::uint64_t>(lost, static_cast<std::uint64_t>(unread)));
}

std::optional<std::string> boundOf(const TableReading& reading) {
    if (reading.outOfTime)
        return "reading it took more than a second";
    if (reading.outOfMemory)
        return "reading it took more memory than a table of results needs";
    return std::nullopt;
}

/// Reads the table from its pages.
void readPages(PageSource& pages, const FileHeader& header, const Found& found, const StoredLayout& layout,
               const ReadingBounds& bounds, ReadableRows& read) {
    TableReading reading;
    std::int64_t cutRows = 0;
    if (found.entry->root >= 1) {
        try {
            reading = readTableAndStrays(pages, header, static_cast<std::uint32_t>(found.entry->root), found.otherRoots,
                                         bounds, [&](const StoredRow& row) {
                                             const std::optional<LevelRow> levelRow = levelRowOf(row, layout);
                                             if (!levelRow)
                                                 ++cutRows;
                                             else if (levelRow->level)
                                                 addLevelRow(read.rows, *levelRow->level, levelRow->results);
                                             return true;
                                         });
        } catch (const std::system_error&) {
            // The disk failed it: what was read is kept, and the rest is lost.
            reading.lostSpans.push_back({});
        }
    } else {
        reading.lostSpans.push_back({});
    }
    read.lostLevels = lostLevels(reading, cutRows, gameLevels() - static_cast<int>(read.rows.size()));
    read.stopped = boundOf(reading);
}

/// Reads a view, or a table that its pages can't give as SQLite would, through SQLite, in one go.
void readBySqlite(const std::filesystem::path& file, SqliteBounds& bounds, ReadableRows& read) {
    try {
        const std::unique_ptr<SQLite::Database> db = openAsItStands(file);
        bounds.bound(*db);
        if (const std::optional<Layout> layout = layoutAsItIs(*db))
            readRowsInto(read.rows, *db, *layout);
    } catch (const SQLite::Exception& error) {
        // What a view would have given after a bound is no row that the file held; after damage it may be.
        read.stopped = bounds.reached(error);
        if (!read.stopped)
            read.lostLevels = gameLevels() - static_cast<int>(read.rows.size());
    }
}

/// Reads the file, within `until`. Throws std::system_error where it can't be opened or read at all.
// clang-tidy 16 takes every variable here for one that is never changed, the optional that is assigned among them.
// NOLINTBEGIN(misc-const-correctness)
ReadableRows readFile(const std::filesystem::path& file, ReadingClock::time_point until) {
    SqliteBounds sqlite(until);
    const ReadingBounds bounds{.until = until};
    LoggedFilePages pages(file, {.until = until});
    const std::optional<FileHeader> header = readHeader(pages);
    if (!header)
        return {};
    TableReading schema;
    const Found found = findLevelInfo(pages, *header, bounds, schema);
    if (!found.entry)
        return {.stopped = boundOf(schema)};
    std::optional<StoredLayout> layout;
    if (found.entry->type == "table") {
        try {
            layout = storedLayout(found.entry->sql, sqlite);
        } catch (const SQLite::Exception& error) {
            return {.stopped = sqlite.reached(error)};
        }
    }
    ReadableRows read;
    if (layout)
        readPages(pages, *header, found, *layout, bounds, read);
    else
        readBySqlite(file, sqlite, read);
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
