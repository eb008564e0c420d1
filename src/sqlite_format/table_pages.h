#pragma once

#include "sqlite_format/file_header.h"
#include "sqlite_format/page_source.h"
#include "sqlite_format/stored_values.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The file's tables read as SQLite lays out their pages, without SQLite: where SQLite can't be trusted with a file, as
// one that is damaged, cut short or of another program's making, the reading still finds out what lies in each page,
// and reads each row whose bytes are there, however the rest of the file reads.
namespace quobble {

/// How far a reading of a table came.
struct TableReading {
    /// Rows handed over: their cells lay wholly in the file and read as a record, with any overflow, or as much of it
    /// as the cell holds where that is lost or too long (`StoredRow::cut`).
    std::int64_t rowsRead = 0;
    /// Cells that the pages count but whose bytes aren't all in the file or don't read as a record.
    std::int64_t cellsLost = 0;
    /// Of each part of the tree that couldn't be read (a page beyond the file's end, junk, a loop, a page of the wrong
    /// kind, a leaf that holds rows of numbers outside its bounds, as another table's does), the rows' numbers that it
    /// would have held: above `after` and up to `upTo`, either end open where the tree doesn't bound it. Parts side by
    /// side are one, and past a thousand, each joins the last, with the rows between them.
    struct LostSpan {
        std::optional<std::int64_t> after;
        std::optional<std::int64_t> upTo;
    };
    std::vector<LostSpan> lostSpans;
    /// Rows whose record is longer than the reading takes, which are handed over with what lies in their cells alone.
    std::int64_t tooLong = 0;
    /// The reading stopped at its time, or at its bound of memory, before it had walked the whole tree.
    bool outOfTime = false;
    bool outOfMemory = false;

    bool damaged() const { return cellsLost > 0 || !lostSpans.empty(); }
};

/// The bounds of a reading, however the file was made.
struct ReadingBounds {
    std::chrono::steady_clock::time_point until;
    /// Longest record handed over, with its overflow.
    std::size_t longestRecord = std::size_t{64} * 1024;
    /// Most pages that a reading tracks; a file of more is read no further than this many of its pages.
    std::uint32_t mostPages = 1U << 22;
};

/// Walks the table b-tree whose root is `root` (1 for SQLite's own schema), in the order of its rows' numbers, and
/// hands each row whose bytes all lie in the file to `row`, which says whether to go on. Every page is read at most
/// once: junk, a loop, a pointer out of the file, a page of another kind, or a cell whose row's number lies outside
/// what its parent gives that part of the tree, take only their own part of the tree with them. A cell whose row's
/// number breaks its leaf's order is lost alone: of the leaf's cells, the longest run whose numbers rise is read. A
/// page deeper than 20 pages from the root, deeper than SQLite reads, is lost with its part of the tree. Never throws
/// for what the file holds; throws std::system_error where the source can't be read.
TableReading readTable(PageSource& source, const FileHeader& header, std::uint32_t root, const ReadingBounds& bounds,
                       const std::function<bool(const StoredRow&)>& row);

/// An entry of SQLite's own schema (the table of root page 1), as its row holds it.
struct SchemaEntry {
    std::string type;
    std::string name;
    std::string tableName;
    std::int64_t rootPage = 0;
    std::string sql;
};

/// The schema as far as it could be read, and whether it holds more than the bounds let the reading take.
struct Schema {
    std::vector<SchemaEntry> entries;
    TableReading reading;
    /// It holds more than `mostEntries` entries, or more than `mostBytes` of their texts: it was read no further.
    bool tooLong = false;
};

/// Reads the schema from page 1, at most `mostEntries` entries and `mostBytes` bytes of their texts in all.
Schema readSchema(PageSource& source, const FileHeader& header, const ReadingBounds& bounds, std::size_t mostEntries,
                  std::size_t mostBytes);

/// As `readTable`, and each leaf of a table that no page of the file leads to, as a page that a cut took or junk
/// covers did, or a damaged count of a parent's cells leaves out: of its rows, those whose numbers the tree didn't
/// give, which SQLite's own reading by the rows' numbers would never reach. Such a leaf is taken only where nothing
/// else in the file can have made it: the schema's own tree, every other tree of the schema (`otherRoots`, tables and
/// indexes), with their overflow, and the file's list of free pages, as long as its header counts it, all read whole,
/// each page once. Where they aren't, the rows of such leaves that the tree didn't give are counted lost.
TableReading readTableAndStrays(PageSource& source, const FileHeader& header, std::uint32_t root,
                                std::span<const std::uint32_t> otherRoots, const ReadingBounds& bounds,
                                const std::function<bool(const StoredRow&)>& row);

} // namespace quobble
