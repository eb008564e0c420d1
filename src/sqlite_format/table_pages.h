#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The table's file read as SQLite lays out its pages, without SQLite: where SQLite can't be trusted with a file, as one
// that is damaged, cut short or of another program's making, the game still finds out what lies in each page, and reads
// each row whose bytes are there, however the rest of the file reads.
namespace quobble {

/// Where the pages come from: a file that the game opened itself, or the one that SQLite has open.
class PageSource {
public:
    virtual ~PageSource() = default;
    /// The file's size in bytes, as it is now.
    virtual std::uint64_t size() = 0;
    /// Reads up to `into.size()` bytes at `offset`; how many it read, fewer only at the end of the file. Throws
    /// std::system_error where the file can't be read.
    virtual std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) = 0;
};

/// A file that the game opens to read alone: never through a link, nor anything but a regular file, and never
/// blocking on one. Throws std::system_error where it can't be opened so.
class FilePages final : public PageSource {
public:
    explicit FilePages(const std::filesystem::path& file);
    FilePages(const FilePages&) = delete;
    FilePages& operator=(const FilePages&) = delete;
    ~FilePages() override;

    std::uint64_t size() override;
    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override;

private:
    int descriptor_ = -1;
};

/// What the first 100 bytes of the file say, as far as the reading goes by them.
struct FileHeader {
    /// In bytes, 512 to 65536.
    std::uint32_t pageSize = 0;
    /// What of each page holds the b-tree: the page less the bytes reserved at its end.
    std::uint32_t usableSize = 0;
    /// The pages that the file holds, as its header counts them where that count is valid, otherwise as its size
    /// does, rounded up to a whole page.
    std::uint32_t pageCount = 0;
    /// 1 UTF-8, 2 UTF-16le, 3 UTF-16be.
    std::uint32_t textEncoding = 1;
};

/// Reads the header. Nothing where the file holds too little of one, or what it holds is no header that SQLite could
/// have written: the magic, a page size, the reserved bytes, the payload fractions.
std::optional<FileHeader> readHeader(PageSource& source);

/// Why SQLite can't use a file as it stands, beyond `readHeader`'s "it is no table".
enum class HeaderFault {
    /// Its header is none that SQLite could have written, as `readHeader` tells.
    NotATable,
    /// Of a version of the file's format that SQLite can't read, or can't write.
    UnreadableVersion,
    UnwritableVersion,
    /// Its schema is of a format that SQLite doesn't know, or its text of an encoding that it doesn't know.
    UnknownSchemaFormat,
    UnknownEncoding,
    /// It is shorter than the pages that it holds, as a file cut short is.
    LacksBytes,
};

/// What is wrong with the file's header, or nothing. An empty file is none: SQLite makes its table in one.
std::optional<HeaderFault> headerFault(PageSource& source);

/// One value of a record, as the file stores it. The game reads whole numbers alone.
struct StoredValue {
    enum class Kind { Null, Integer, Real, Text, Blob };
    Kind kind = Kind::Null;
    /// Of an integer alone.
    std::int64_t integer = 0;
    /// Of a fraction (Kind::Real) alone.
    double real = 0;
    /// Of a text or blob, its bytes (as the file encodes them); empty for the other kinds.
    std::vector<std::uint8_t> bytes;
};

/// A row as its cell holds it: its number and its values in the order of the table's stored columns. A record may
/// hold fewer values than the table has columns, as one written before a column was added.
struct StoredRow {
    std::int64_t rowid = 0;
    std::vector<StoredValue> values;
    /// The record holds more values than `values`, which could not be read: its overflow is lost or longer than the
    /// reading takes. Those that it has lie wholly in the cell.
    bool cut = false;
};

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

/// A text of the file, in UTF-8 whatever the file's encoding; bytes that don't decode become U+FFFD. Empty for a value
/// that is no text.
std::string textOf(const StoredValue& value, const FileHeader& header);

} // namespace quobble
