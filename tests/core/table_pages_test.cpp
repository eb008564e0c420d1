#include "desktop/documents.h"
#include "sqlite_format/table_pages.h"
#include "support/files.h"
#include "support/memory_pages.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <map>
#include <random>
#include <ranges>
#include <set>
#include <thread>

namespace quobble {

// How a value reads in a failed test.
std::ostream& operator<<(std::ostream& stream, const StoredValue& value) {
    switch (value.kind) {
    case StoredValue::Kind::Null: return stream << "NULL";
    case StoredValue::Kind::Integer: return stream << value.integer;
    case StoredValue::Kind::Real: return stream << value.real;
    case StoredValue::Kind::Text:
    case StoredValue::Kind::Blob: break;
    }
    return stream << (value.kind == StoredValue::Kind::Text ? "text of " : "blob of ") << value.bytes.size()
                  << " bytes";
}

bool operator==(const StoredValue& one, const StoredValue& other) {
    return one.kind == other.kind && one.integer == other.integer && one.real == other.real && one.bytes == other.bytes;
}

namespace {

using namespace std::chrono_literals;
using testing::ElementsAreArray;
using Bytes = std::vector<std::uint8_t>;
/// Each row's values by its number.
using Rows = std::map<std::int64_t, std::vector<StoredValue>>;

ReadingBounds generously() {
    return {.until = std::chrono::steady_clock::now() + 60s};
}

Bytes bytesOf(const std::filesystem::path& file) {
    const std::string content = readFile(file);
    return {content.begin(), content.end()};
}

void writeBytes(const std::filesystem::path& file, const Bytes& bytes) {
    writeFile(file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

std::uint32_t bigEndianAt(const Bytes& bytes, std::uint64_t at, int length) {
    std::uint32_t number = 0;
    for (int byte = 0; byte < length; ++byte)
        number = number << 8U | bytes.at(at + byte);
    return number;
}

void putBigEndian(Bytes& bytes, std::uint64_t at, std::uint32_t number, int length) {
    for (int byte = length - 1; byte >= 0; --byte, number >>= 8U)
        bytes.at(at + byte) = static_cast<std::uint8_t>(number);
}

/// The length of the number of 1 to 9 bytes at `at`, and the number.
int varintAt(const Bytes& bytes, std::uint64_t at, std::uint64_t& number) {
    number = 0;
    for (int length = 1; length <= 9; ++length, ++at) {
        if (length == 9) {
            number = number << 8U | bytes.at(at);
            return length;
        }
        number = number << 7U | (bytes.at(at) & 0x7FU);
        if ((bytes.at(at) & 0x80U) == 0)
            return length;
    }
    return 0;
}

StoredValue valueOf(const SQLite::Column& column) {
    StoredValue value;
    const auto bytes = [&column] {
        const auto* start = static_cast<const std::uint8_t*>(column.getBlob());
        return Bytes(start, start + column.getBytes());
    };
    switch (column.getType()) {
    case SQLITE_INTEGER: value = {.kind = StoredValue::Kind::Integer, .integer = column.getInt64()}; break;
    case SQLITE_FLOAT: value = {.kind = StoredValue::Kind::Real, .real = column.getDouble()}; break;
    case SQLITE_TEXT: value = {.kind = StoredValue::Kind::Text, .bytes = bytes()}; break;
    case SQLITE_BLOB: value = {.kind = StoredValue::Kind::Blob, .bytes = bytes()}; break;
    default: break;
    }
    return value;
}

/// What SQLite holds of the table's rows, in its stored columns' order.
Rows sqliteRows(SQLite::Database& db, const std::string& table) {
    Rows rows;
    SQLite::Statement select(db, "SELECT rowid, * FROM " + table);
    while (select.executeStep()) {
        std::vector<StoredValue>& values = rows[select.getColumn(0).getInt64()];
        for (int column = 1; column < select.getColumnCount(); ++column)
            values.push_back(valueOf(select.getColumn(column)));
    }
    return rows;
}

std::uint32_t rootOf(SQLite::Database& db, const std::string& table) {
    SQLite::Statement select(db, "SELECT rootpage FROM sqlite_schema WHERE name = ?");
    select.bind(1, table);
    if (!select.executeStep())
        throw std::runtime_error("no table " + table);
    return static_cast<std::uint32_t>(select.getColumn(0).getInt64());
}

struct Read {
    /// Those handed over whole.
    Rows rows;
    /// Those handed over with what their cells hold alone, as their overflow was lost or too long.
    Rows cut;
    TableReading reading;
    /// The rows' numbers in the order that they were handed over.
    std::vector<std::int64_t> order;
};

Read readRows(PageSource& source, std::uint32_t root, const ReadingBounds& bounds = generously()) {
    const std::optional<FileHeader> header = readHeader(source);
    if (!header)
        throw std::runtime_error("no header");
    Read read;
    read.reading = readTable(source, *header, root, bounds, [&read](const StoredRow& row) {
        (row.cut ? read.cut : read.rows)[row.rowid] = row.values;
        read.order.push_back(row.rowid);
        return true;
    });
    return read;
}

/// How the rows of a test's table are numbered.
enum class Numbering { Dense, Spread, Huge };

std::vector<std::int64_t> rowidsOf(Numbering numbering, int count) {
    std::vector<std::int64_t> rowids;
    std::mt19937_64 random(7);
    std::set<std::int64_t> huge;
    while (numbering == Numbering::Huge && std::ssize(huge) < count)
        huge.insert(static_cast<std::int64_t>(random() % (std::uint64_t{1} << 62U)) + 1);
    huge.insert(std::int64_t{1} << 62U);
    auto next = huge.begin();
    for (int row = 1; row <= count; ++row)
        rowids.push_back(numbering == Numbering::Dense    ? row
                         : numbering == Numbering::Spread ? std::int64_t{row} * 4096
                                                          : *next++);
    return rowids;
}

/// The values of a test row: whole numbers of every length that SQLite stores, a fraction, texts and blobs, a few of
/// them longer than a page.
void insertRow(SQLite::Statement& insert, std::int64_t rowid, int row, int pageSize) {
    insert.reset();
    insert.bind(1, rowid);
    const std::int64_t n = row;
    switch (row % 10) {
    case 0: insert.bind(2); break;
    case 1: insert.bind(2, 0); break;
    case 2: insert.bind(2, 1); break;
    case 3: insert.bind(2, n % 100); break;
    case 4: insert.bind(2, -300 * n); break;
    case 5: insert.bind(2, n << 20U); break;
    case 6: insert.bind(2, -(n << 36U)); break;
    case 7: insert.bind(2, n << 50U); break;
    case 8: insert.bind(2, 2.5 * static_cast<double>(n)); break;
    default: insert.bind(2, -(n << 12U)); break;
    }
    std::string text = fmt::format("row {} \u00e9 \u2713 \U0001F600", row);
    if (row % 37 == 3)
        text += std::string(static_cast<std::size_t>(3 * pageSize), static_cast<char>('a' + row % 26));
    insert.bind(3, text);
    Bytes blob(static_cast<std::size_t>(row % 16 + (row % 41 == 5 ? 2 * pageSize + row % 64 : 0)));
    for (std::size_t at = 0; at < blob.size(); ++at)
        blob[at] = static_cast<std::uint8_t>(row + at);
    insert.bind(4, blob.data(), static_cast<int>(blob.size()));
    insert.exec();
}

/// Tables of the test's rows, some of them grown by later updates as play grows its rows, which moves them. Their rows
/// go in by turns, so that the tables' pages lie among each other's.
void makeTables(SQLite::Database& db, const std::vector<std::pair<std::string, std::vector<std::int64_t>>>& tables,
                int pageSize) {
    std::vector<SQLite::Statement> inserts;
    for (const auto& [table, rowids] : tables) {
        db.exec(fmt::format("CREATE TABLE {} (n, t, b)", table));
        inserts.emplace_back(db, fmt::format("INSERT INTO {} (rowid, n, t, b) VALUES (?, ?, ?, ?)", table));
    }
    SQLite::Transaction transaction(db);
    for (std::size_t row = 0;; ++row) {
        bool any = false;
        for (std::size_t table = 0; table < tables.size(); ++table) {
            const std::vector<std::int64_t>& rowids = tables[table].second;
            if (row < rowids.size())
                insertRow(inserts[table], rowids[row], static_cast<int>(row), pageSize);
            any = any || row < rowids.size();
        }
        if (!any)
            break;
    }
    for (const auto& [table, rowids] : tables)
        db.exec(fmt::format("UPDATE {} SET t = t || printf('%.*c', 120, 'g') WHERE rowid % 7 = 3", table));
    transaction.commit();
}

void makeTable(SQLite::Database& db, const std::string& table, const std::vector<std::int64_t>& rowids, int pageSize) {
    makeTables(db, {{table, rowids}}, pageSize);
}

SQLite::Database newTable(const std::filesystem::path& file, int pageSize) {
    SQLite::Database db(file, SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    db.exec(fmt::format("PRAGMA page_size = {}", pageSize));
    return db;
}

/// Every row read is the one that `truth` holds under its number, and no other.
void expectRowsOf(const Rows& read, const Rows& truth) {
    for (const auto& [rowid, values] : read) {
        const auto found = truth.find(rowid);
        if (found == truth.end()) {
            ADD_FAILURE() << "row " << rowid << " is none of the table's";
            return;
        }
        // Compared first, as a matcher for each of thousands of rows would take most of the test's time.
        if (values != found->second) {
            EXPECT_THAT(values, ElementsAreArray(found->second)) << "row " << rowid;
            return;
        }
    }
}

struct WholeTable {
    int pageSize;
    Numbering numbering;
    int rows;
};

TEST(TablePagesTest, ReadsEveryRowOfTheTableInTheOrderOfItsNumbers) {
    const WholeTable tables[]{{512, Numbering::Dense, 700},    {512, Numbering::Spread, 700},
                              {512, Numbering::Huge, 700},     {4096, Numbering::Dense, 3000},
                              {4096, Numbering::Spread, 3000}, {4096, Numbering::Huge, 3000}};
    for (const WholeTable& table : tables) {
        SCOPED_TRACE(fmt::format("page size {}, numbering {}", table.pageSize, static_cast<int>(table.numbering)));
        const TemporaryDirectory folder;
        const std::filesystem::path file = folder.path() / "data.db";
        SQLite::Database db = newTable(file, table.pageSize);
        db.exec("CREATE TABLE before (x)");
        makeTable(db, "levels", rowidsOf(table.numbering, table.rows), table.pageSize);
        const Rows truth = sqliteRows(db, "levels");

        FilePages pages(file);
        const Read read = readRows(pages, rootOf(db, "levels"));
        EXPECT_EQ(read.rows.size(), truth.size());
        expectRowsOf(read.rows, truth);
        EXPECT_TRUE(std::ranges::is_sorted(read.order));
        EXPECT_EQ(read.reading.rowsRead, std::ssize(truth));
        EXPECT_FALSE(read.reading.damaged());
        EXPECT_EQ(read.reading.tooLong, 0);
    }
}

/// Of each row, how many bytes of the file it takes to read it: the end of the last byte of its cell, its overflow,
/// and the cells and headers of the pages above it that lead to it, as SQLite's own account of the table's pages
/// places them.
std::map<std::int64_t, std::uint64_t> bytesNeeded(SQLite::Database& db, const Bytes& file, const std::string& table,
                                                  std::uint32_t pageSize) {
    std::map<std::string, std::uint32_t> pageAt;
    std::map<std::string, std::vector<std::pair<std::uint32_t, std::uint64_t>>> overflowOf;
    std::vector<std::pair<std::string, std::uint32_t>> leaves;
    SQLite::Statement pages(db, "SELECT path, pageno, pagetype, payload FROM dbstat WHERE name = ? ORDER BY path");
    pages.bind(1, table);
    while (pages.executeStep()) {
        const std::string path = pages.getColumn(0).getString();
        const auto page = static_cast<std::uint32_t>(pages.getColumn(1).getInt64());
        const std::string type = pages.getColumn(2).getString();
        if (type == "overflow")
            overflowOf[path.substr(0, path.find('+'))].emplace_back(page, pages.getColumn(3).getInt64());
        else
            pageAt[path] = page;
        if (type == "leaf")
            leaves.emplace_back(path, page);
    }
    const auto startOf = [pageSize](std::uint32_t page) { return std::uint64_t{page - 1} * pageSize; };
    const auto headerAt = [&](std::uint32_t page) { return startOf(page) + (page == 1 ? 100 : 0); };

    std::map<std::int64_t, std::uint64_t> needed;
    for (const auto& [path, leaf] : leaves) {
        const std::uint64_t header = headerAt(leaf);
        const std::uint32_t cells = bigEndianAt(file, header + 3, 2);
        // What leads to the leaf: each parent's header, and its cell of the child, unless it is the right-most.
        std::uint64_t above = 0;
        for (std::size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1)) {
            const std::size_t begin = path.rfind('/', end - 1);
            const std::uint32_t parent = pageAt.at(path.substr(0, begin + 1));
            const std::uint64_t parentHeader = headerAt(parent);
            const auto child = std::stoul(path.substr(begin + 1, end - begin - 1), nullptr, 16);
            above = std::max(above, parentHeader + 12);
            if (child < bigEndianAt(file, parentHeader + 3, 2)) {
                const std::uint64_t pointer = parentHeader + 12 + 2 * child;
                const std::uint64_t cell = startOf(parent) + bigEndianAt(file, pointer, 2);
                std::uint64_t key = 0;
                above = std::max({above, pointer + 2, cell + 4 + varintAt(file, cell + 4, key)});
            }
        }
        for (std::uint32_t cell = 0; cell < cells; ++cell) {
            const std::uint64_t pointer = header + 8 + std::uint64_t{2} * cell;
            const std::uint64_t at = startOf(leaf) + bigEndianAt(file, pointer, 2);
            std::uint64_t payload = 0;
            std::uint64_t rowid = 0;
            const int sizeLength = varintAt(file, at, payload);
            const int rowidLength = varintAt(file, at + sizeLength, rowid);
            std::uint64_t end = std::max(above, pointer + 2);
            std::uint64_t overflow = 0;
            for (const auto& [page, bytes] : overflowOf[fmt::format("{}{:03x}", path, cell)]) {
                overflow += bytes;
                end = std::max(end, startOf(page) + 4 + bytes);
            }
            end = std::max(end, at + sizeLength + rowidLength + payload - overflow + (overflow > 0 ? 4 : 0));
            needed[static_cast<std::int64_t>(rowid)] = end;
        }
    }
    return needed;
}

/// Each of the rows that weren't read lies in a part of the tree that the reading lost, or its cell is counted lost.
void expectLostAccountedFor(const TableReading& reading, const std::set<std::int64_t>& unread) {
    std::map<std::int64_t, bool> covered;
    for (const std::int64_t rowid : unread)
        covered[rowid] = false;
    for (const TableReading::LostSpan& span : reading.lostSpans) {
        auto row = span.after ? covered.upper_bound(*span.after) : covered.begin();
        for (; row != covered.end() && (!span.upTo || row->first <= *span.upTo); ++row)
            row->second = true;
    }
    EXPECT_GE(reading.cellsLost, std::ranges::count(covered | std::views::values, false));
}

/// The reading of the file cut at `cut` gives the rows whose bytes all lie before it, as SQLite holds them, and says
/// that it lost every other.
void expectCut(std::span<const std::uint8_t> whole, std::uint64_t cut, std::uint32_t root,
               const std::map<std::int64_t, std::uint64_t>& needed, const Rows& truth) {
    SCOPED_TRACE(fmt::format("cut at {}", cut));
    MemoryPages pages{whole.first(cut)};
    EXPECT_EQ(headerFault(pages), cut < whole.size() ? std::optional(HeaderFault::LacksBytes) : std::nullopt);
    const Read read = readRows(pages, root);
    std::set<std::int64_t> expected;
    std::set<std::int64_t> unread;
    for (const auto& [rowid, end] : needed)
        (end <= cut ? expected : unread).insert(rowid);
    const auto got = read.rows | std::views::keys;
    ASSERT_EQ(std::set(got.begin(), got.end()), expected);
    expectRowsOf(read.rows, truth);
    // A row whose overflow the cut took gives only the values that lie wholly in its cell.
    for (const auto& [rowid, values] : read.cut) {
        EXPECT_TRUE(unread.erase(rowid) == 1) << "row " << rowid << " is whole, or none of the table's";
        const std::vector<StoredValue>& all = truth.at(rowid);
        ASSERT_LT(values.size(), all.size());
        for (std::size_t at = 0; at < values.size(); ++at)
            EXPECT_TRUE(values[at] == all[at]) << "row " << rowid << ", value " << at;
    }
    EXPECT_EQ(read.reading.damaged(), expected.size() + read.cut.size() < truth.size());
    expectLostAccountedFor(read.reading, unread);
}

TEST(TablePagesTest, AFileCutShortGivesEveryRowWhoseBytesAreAllInItAndNoOther) {
    for (const std::uint32_t pageSize : {512U, 4096U}) {
        SCOPED_TRACE(fmt::format("page size {}", pageSize));
        const TemporaryDirectory folder;
        const std::filesystem::path file = folder.path() / "data.db";
        SQLite::Database db = newTable(file, static_cast<int>(pageSize));
        makeTable(db, "levels", rowidsOf(Numbering::Spread, pageSize == 512 ? 500 : 1500), static_cast<int>(pageSize));
        const Rows truth = sqliteRows(db, "levels");
        const Bytes whole = bytesOf(file);
        const std::map<std::int64_t, std::uint64_t> needed = bytesNeeded(db, whole, "levels", pageSize);
        ASSERT_EQ(needed.size(), truth.size());

        // At every page's end, at offsets inside each page, and by a few bytes off the end.
        std::set<std::uint64_t> cuts;
        for (std::uint64_t end = pageSize; end <= whole.size(); end += pageSize) {
            for (const std::uint64_t into : {0U, 1U, 51U, 200U, 1000U, 1500U})
                cuts.insert(into < pageSize ? end - into : end);
        }
        for (const std::uint64_t off : {1U, 51U, 200U, 1000U, 1500U})
            cuts.insert(whole.size() - off);
        for (const std::uint64_t cut : cuts)
            expectCut(whole, cut, rootOf(db, "levels"), needed, truth);
    }
}

/// The pages of a table's b-tree, as SQLite's own account of them has it.
struct TreePages {
    std::uint32_t root = 0;
    std::vector<std::uint32_t> interiors;
    std::vector<std::uint32_t> leaves;
};

TreePages treePages(SQLite::Database& db, const std::string& table) {
    TreePages tree;
    SQLite::Statement pages(db, "SELECT path, pageno, pagetype FROM dbstat WHERE name = ? ORDER BY path");
    pages.bind(1, table);
    while (pages.executeStep()) {
        const auto page = static_cast<std::uint32_t>(pages.getColumn(1).getInt64());
        const std::string type = pages.getColumn(2).getString();
        if (pages.getColumn(0).getString() == "/")
            tree.root = page;
        else if (type == "internal")
            tree.interiors.push_back(page);
        if (type == "leaf")
            tree.leaves.push_back(page);
    }
    return tree;
}

/// Pages in memory that count the reads that begin at each page's start: one for each page of the tree, and one for
/// the number at the start of each page of overflow.
class CountedPages final : public PageSource {
public:
    CountedPages(std::span<const std::uint8_t> bytes, std::uint32_t pageSize) : under_(bytes), pageSize_(pageSize) {}

    std::uint64_t size() override { return under_.size(); }

    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override {
        if (offset % pageSize_ == 0)
            ++readsOf[static_cast<std::uint32_t>(offset / pageSize_ + 1)];
        return under_.read(into, offset);
    }

    std::map<std::uint32_t, int> readsOf;

private:
    MemoryPages under_;
    std::uint32_t pageSize_;
};

/// The cell's page number: a child's, or the right-most child's where `cell` is the page's count of cells.
void pointChild(Bytes& file, std::uint32_t pageSize, std::uint32_t page, std::uint32_t cell, std::uint32_t child) {
    const std::uint64_t start = std::uint64_t{page - 1} * pageSize;
    const std::uint32_t cells = bigEndianAt(file, start + 3, 2);
    putBigEndian(file, cell == cells ? start + 8 : start + bigEndianAt(file, start + 12 + std::uint64_t{2} * cell, 2),
                 child, 4);
}

struct Damage {
    std::string what;
    std::function<void(Bytes&)> done;
};

/// Bytes of 0x13, which no page begins with, or random ones, over the whole page.
std::function<void(Bytes&)> overwriting(std::uint32_t page, bool random, std::uint32_t pageSize) {
    return [=](Bytes& bytes) {
        std::mt19937 junk(page);
        for (std::size_t at = 0; at < pageSize; ++at)
            bytes.at(std::size_t{page - 1} * pageSize + at) = random ? static_cast<std::uint8_t>(junk()) : 0x13;
    };
}

/// The rows that SQLite still finds in the file, asked for each by its number.
Rows reachedBySqlite(const std::filesystem::path& file, const Rows& truth) {
    Rows reached;
    const SQLite::Database db("file:" + file.string() + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    SQLite::Statement select(db, "SELECT n, t, b FROM levels WHERE rowid = ?");
    for (const auto& [rowid, values] : truth) {
        // A failed step fails the reset after it too.
        select.tryReset();
        select.bind(1, rowid);
        try {
            if (select.executeStep())
                reached[rowid] = {valueOf(select.getColumn(0)), valueOf(select.getColumn(1)),
                                  valueOf(select.getColumn(2))};
        } catch (const SQLite::Exception&) {
            // Damaged on its way.
        }
    }
    return reached;
}

TEST(TablePagesTest, DamageTakesOnlyItsOwnPartOfTheTreeAndLeadsToNoOtherTablesRows) {
    constexpr int pageSize = 512;
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    // The other table's first rows are numbered below this one's, and its last ones above: a pointer that leads to rows
    // within the bounds that the tree gives is no damage that any reading could tell.
    std::vector<std::int64_t> others;
    for (int row = 1; row <= 1500; ++row)
        others.push_back(row <= 750 ? -1'000'000 - 751 + row : 1'000'000'000 + row);
    TreePages levels;
    TreePages other;
    Rows truth;
    Bytes whole;
    {
        SQLite::Database db = newTable(file, pageSize);
        makeTables(db, {{"levels", rowidsOf(Numbering::Dense, 1500)}, {"other", others}}, pageSize);
        truth = sqliteRows(db, "levels");
        levels = treePages(db, "levels");
        other = treePages(db, "other");
    }
    whole = bytesOf(file);
    // Deep enough that a damaged page lies between the root and the leaves.
    ASSERT_FALSE(levels.interiors.empty());
    const std::uint32_t middle = levels.interiors.front();

    std::vector<Damage> damages;
    for (const std::uint32_t page : levels.leaves) {
        damages.push_back({fmt::format("0x13 over leaf {}", page), overwriting(page, false, pageSize)});
        damages.push_back({fmt::format("junk over leaf {}", page), overwriting(page, true, pageSize)});
    }
    for (const std::uint32_t page : {levels.root, middle}) {
        damages.push_back({fmt::format("0x13 over interior page {}", page), overwriting(page, false, pageSize)});
        damages.push_back({fmt::format("junk over interior page {}", page), overwriting(page, true, pageSize)});
    }
    damages.push_back({"an interior page whose child is itself",
                       [&](Bytes& bytes) { pointChild(bytes, pageSize, middle, 1, middle); }});
    damages.push_back({"an interior page whose child is its parent",
                       [&](Bytes& bytes) { pointChild(bytes, pageSize, middle, 0, levels.root); }});
    damages.push_back({"a root whose every child is itself", [&](Bytes& bytes) {
                           const std::uint32_t cells = bigEndianAt(bytes, (levels.root - 1) * pageSize + 3, 2);
                           for (std::uint32_t cell = 0; cell <= cells; ++cell)
                               pointChild(bytes, pageSize, levels.root, cell, levels.root);
                       }});
    damages.push_back({"a child that leads to another table's leaf",
                       [&](Bytes& bytes) { pointChild(bytes, pageSize, middle, 1, other.leaves.back()); }});
    // The interior cell, with the child and key, goes where the page is free, and its pointer leads there.
    const auto placeCell = [&](Bytes& bytes, std::uint32_t cellAt, std::uint32_t child, std::uint64_t key) {
        const std::uint64_t start = std::uint64_t{middle - 1} * pageSize;
        const std::uint64_t cell = start + bigEndianAt(bytes, start + 5, 2) - 9;
        putBigEndian(bytes, cell, child, 4);
        for (int byte = 0; byte < 5; ++byte)
            bytes.at(cell + 4 + byte) =
                static_cast<std::uint8_t>((key >> (7 * (4 - byte))) & 0x7FU) | (byte < 4 ? 0x80U : 0);
        putBigEndian(bytes, start + 12 + std::uint64_t{2} * cellAt, static_cast<std::uint32_t>(cell - start), 2);
    };
    damages.push_back({"a key above what its parent bounds, whose child is another table's leaf",
                       [&](Bytes& bytes) { placeCell(bytes, 0, other.leaves.back(), 2'000'000'000); }});
    damages.push_back({"a key below the one before it", [&](Bytes& bytes) {
                           const std::uint64_t start = std::uint64_t{middle - 1} * pageSize;
                           const std::uint64_t cell = start + bigEndianAt(bytes, start + 14, 2);
                           placeCell(bytes, 1, bigEndianAt(bytes, cell, 4), 1);
                       }});
    damages.push_back({"a right-most child that leads to another table's leaf", [&](Bytes& bytes) {
                           const std::uint32_t cells = bigEndianAt(bytes, (levels.root - 1) * pageSize + 3, 2);
                           pointChild(bytes, pageSize, levels.root, cells, other.leaves.front());
                       }});

    const std::filesystem::path damagedFile = folder.path() / "damaged.db";
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        Bytes damaged = whole;
        damage.done(damaged);
        writeBytes(damagedFile, damaged);
        const Rows reached = reachedBySqlite(damagedFile, truth);
        ASSERT_LT(reached.size(), truth.size());

        CountedPages pages(damaged, pageSize);
        const Read read = readRows(pages, levels.root);
        expectRowsOf(read.rows, truth);
        for (const auto& [rowid, values] : reached)
            EXPECT_TRUE(read.rows.contains(rowid)) << "row " << rowid << " that SQLite reaches";
        EXPECT_TRUE(read.reading.damaged());
        std::set<std::int64_t> unread;
        for (const auto& [rowid, values] : truth)
            if (!read.rows.contains(rowid))
                unread.insert(rowid);
        expectLostAccountedFor(read.reading, unread);
        for (const TableReading::LostSpan& span : read.reading.lostSpans)
            EXPECT_TRUE(!span.after || !span.upTo || *span.after < *span.upTo) << *span.after << " to " << *span.upTo;
        EXPECT_TRUE(std::ranges::is_sorted(read.order));
        for (const auto& [page, reads] : pages.readsOf)
            EXPECT_LE(reads, 1) << "page " << page;
    }
}

/// Whether SQLite reads every value of the row, asked for it by its number.
bool sqliteReadsRow(const std::filesystem::path& file, std::int64_t rowid) {
    const SQLite::Database db("file:" + file.string() + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    SQLite::Statement select(db, "SELECT * FROM levels WHERE rowid = ?");
    select.bind(1, rowid);
    try {
        return select.executeStep();
    } catch (const SQLite::Exception&) {
        return false;
    }
}

TEST(TablePagesTest, ACellThatHoldsNoRecordIsLostAlone) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    {
        SQLite::Database db = newTable(file, 512);
        db.exec("CREATE TABLE levels (a, b); INSERT INTO levels VALUES (7, 'text'), (7, 'text'), (7, 'text')");
    }
    const Bytes made = bytesOf(file);
    // The record of row 2 in the table's only page: a header of 3 bytes, serial types 1 and 21, then 7 and "text".
    const std::uint64_t page = 512;
    const std::uint64_t cell = page + bigEndianAt(made, page + 8 + 2, 2);
    ASSERT_EQ(made.at(cell + 1), 2);
    const std::uint64_t record = cell + 2;
    ASSERT_EQ(made.at(record), 3);
    ASSERT_EQ(made.at(record + 2), 21);
    // Sizes that don't add up to the payload give no value, not values shifted from where their bytes lie.
    struct Edit {
        std::string what;
        std::uint64_t at;
        std::uint8_t byte;
        /// SQLite reads a record whose header is of no bytes as one of no values, none of them the file's.
        bool sqliteReads = false;
    };
    const Edit edits[]{
        {"a serial type of 10", record + 1, 10},
        {"a serial type of 11", record + 1, 11},
        {"a header longer than the payload", record, 100},
        {"a header shorter than its own size", record, 0, true},
        {"a serial type that runs past the header", record + 2, 0x81},
        {"a value that runs past the payload", record + 2, 127},
        {"a text a byte shorter than its bytes", record + 2, 19},
        {"a number a byte shorter than its bytes", record + 1, 0},
    };
    const std::filesystem::path damaged = folder.path() / "damaged.db";
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        Bytes bytes = made;
        bytes.at(edit.at) = edit.byte;
        writeBytes(damaged, bytes);
        EXPECT_EQ(sqliteReadsRow(damaged, 2), edit.sqliteReads);
        EXPECT_TRUE(sqliteReadsRow(damaged, 3));
        MemoryPages pages(bytes);
        const Read read = readRows(pages, 2);
        EXPECT_EQ(read.reading.cellsLost, 1);
        EXPECT_THAT(read.order, testing::ElementsAre(1, 3));
    }
}

/// The rows that SQLite's scan of the table gives before damage stops it.
Rows scannedBySqlite(const std::filesystem::path& file) {
    Rows scanned;
    const SQLite::Database db("file:" + file.string() + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    try {
        SQLite::Statement select(db, "SELECT rowid, n, t, b FROM levels");
        while (select.executeStep())
            scanned[select.getColumn(0).getInt64()] = {valueOf(select.getColumn(1)), valueOf(select.getColumn(2)),
                                                       valueOf(select.getColumn(3))};
    } catch (const SQLite::Exception&) {
        // What the scan met before the damage is kept.
    }
    return scanned;
}

/// A table of the 150 levels' rows, numbered from 7301, all on one leaf of 4096 bytes; its root, and its rows in
/// `truth`.
std::uint32_t levelsOnOneLeaf(const std::filesystem::path& file, Rows& truth) {
    SQLite::Database db = newTable(file, 4096);
    db.exec("CREATE TABLE levels (n, t, b); WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k WHERE i "
            "< 150) INSERT INTO levels (rowid, n, t, b) SELECT 7300 + i, 1000 + i, 'level ' || i, i % 3 FROM k");
    EXPECT_EQ(db.execAndGet("SELECT count(*) FROM dbstat WHERE name = 'levels'").getInt(), 1);
    truth = sqliteRows(db, "levels");
    return rootOf(db, "levels");
}

// Where a bit of a cell pointer is flipped, the cell that it now leads to, whose row's number breaks the leaf's order,
// is lost alone: every row that SQLite still finds by its number is read, with its values, in order.
TEST(TablePagesTest, ACellWhoseNumberBreaksTheLeafsOrderIsLostAlone) {
    constexpr std::uint32_t pageSize = 4096;
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    Rows truth;
    const std::uint32_t root = levelsOnOneLeaf(file, truth);
    const Bytes whole = bytesOf(file);
    const std::uint64_t header = std::uint64_t{root - 1} * pageSize;
    const std::filesystem::path damagedFile = folder.path() / "damaged.db";
    for (const std::uint32_t cell : {0U, 1U, 75U, 149U}) {
        for (int bit = 0; bit < 16; ++bit) {
            SCOPED_TRACE(fmt::format("bit {} of cell {}'s pointer", bit, cell));
            Bytes damaged = whole;
            damaged.at(header + 8 + std::uint64_t{2} * cell + (bit < 8 ? 1 : 0)) ^=
                static_cast<std::uint8_t>(1U << (bit % 8));
            writeBytes(damagedFile, damaged);
            const Rows reached = reachedBySqlite(damagedFile, truth);
            // Where the cell that the pointer now leads to reads as a row of another number, SQLite's scan gives it
            // too, with NULL for the columns that its record lacks.
            Rows given = scannedBySqlite(damagedFile);
            std::erase_if(given, [&](const auto& row) { return truth.contains(row.first); });
            given.insert(truth.begin(), truth.end());
            MemoryPages pages(damaged);
            const Read read = readRows(pages, root);
            Rows padded;
            for (const auto& [rowid, values] : read.rows) {
                std::vector<StoredValue> each = values;
                each.resize(truth.contains(rowid) ? each.size() : 3);
                padded.emplace(rowid, std::move(each));
            }
            expectRowsOf(padded, given);
            for (const auto& [rowid, values] : reached)
                EXPECT_TRUE(read.rows.contains(rowid)) << "row " << rowid << " that SQLite reaches";
            EXPECT_TRUE(std::ranges::is_sorted(read.order));
            EXPECT_EQ(std::set(read.order.begin(), read.order.end()).size(), read.order.size());
            EXPECT_GE(read.rows.size() + read.cut.size(), truth.size() - 1);
        }
    }
}

// A record of every size about the most that a cell holds, where the payload begins to spill, is read whole, with
// the values that SQLite gives.
TEST(TablePagesTest, RecordsAboutTheSizeThatACellHoldsReadWhole) {
    for (const auto& [pageSize, reserved] : {std::pair{512, 0}, std::pair{512, 32}, std::pair{4096, 0}}) {
        SCOPED_TRACE(fmt::format("page size {}, {} bytes reserved", pageSize, reserved));
        const TemporaryDirectory folder;
        const std::filesystem::path file = folder.path() / "data.db";
        const int usable = pageSize - reserved;
        Rows truth;
        std::uint32_t root = 0;
        {
            SQLite::Database db = newTable(file, pageSize);
            if (reserved > 0) {
                const int size = db.getHandle() == nullptr ? 0 : reserved;
                ASSERT_EQ(
                    sqlite3_file_control(db.getHandle(), "main", SQLITE_FCNTL_RESERVE_BYTES, const_cast<int*>(&size)),
                    SQLITE_OK);
            }
            db.exec("CREATE TABLE levels (n, t, b)");
            SQLite::Statement insert(db, "INSERT INTO levels (n, t) VALUES (?, zeroblob(?))");
            // A payload as long as a cell keeps whole, and one of a page's overflow beyond it, with a few about each.
            for (const int length : {usable - 45, 2 * usable - 49}) {
                for (int near = length - 12; near <= length + 12; ++near) {
                    insert.reset();
                    insert.bind(1, near);
                    insert.bind(2, near);
                    insert.exec();
                }
            }
            truth = sqliteRows(db, "levels");
            root = rootOf(db, "levels");
        }
        ASSERT_EQ(bytesOf(file).at(20), reserved);
        FilePages pages(file);
        const Read read = readRows(pages, root);
        EXPECT_EQ(read.rows.size(), truth.size());
        expectRowsOf(read.rows, truth);
        EXPECT_FALSE(read.reading.damaged());
    }
}

// A payload that says it is longer than the file's pages hold gives the values that lie in its cell, as SQLite gives
// them by the row's number.
TEST(TablePagesTest, APayloadLongerThanTheFileGivesWhatItsCellHolds) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    {
        SQLite::Database db = newTable(file, 512);
        db.exec("CREATE TABLE levels (n, t, b); INSERT INTO levels VALUES (7, 'text', zeroblob(700))");
    }
    Bytes bytes = bytesOf(file);
    const std::uint64_t cell = 512 + bigEndianAt(bytes, 512 + 8, 2);
    // The payload's size, of two bytes, made the most that two bytes hold: 16383 bytes, of pages that the file lacks.
    ASSERT_EQ(bytes.at(cell) & 0x80U, 0x80U);
    bytes.at(cell) = 0xFF;
    bytes.at(cell + 1) = 0x7F;
    const std::filesystem::path damaged = folder.path() / "damaged.db";
    writeBytes(damaged, bytes);
    const SQLite::Database db("file:" + damaged.string() + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    SQLite::Statement select(db, "SELECT n, t FROM levels WHERE rowid = 1");
    ASSERT_TRUE(select.executeStep());
    const std::vector<StoredValue> given{valueOf(select.getColumn(0)), valueOf(select.getColumn(1))};

    MemoryPages pages(bytes);
    const Read read = readRows(pages, 2);
    EXPECT_TRUE(read.rows.empty());
    ASSERT_EQ(read.cut.count(1), 1U);
    EXPECT_THAT(read.cut.at(1), ElementsAreArray(given));
}

/// The file of one row, its leaf below a chain of `interiors` interior pages, each of one cell that leads to the next
/// for the row's number and of an empty leaf for the numbers above it.
Bytes belowInteriors(const Bytes& oneLeaf, std::uint32_t interiors) {
    constexpr std::uint32_t pageSize = 512;
    Bytes bytes = oneLeaf;
    const Bytes leaf(oneLeaf.begin() + pageSize, oneLeaf.begin() + std::ptrdiff_t{2} * pageSize);
    const std::uint32_t pages = bigEndianAt(bytes, 28, 4);
    // Page 2, the root, becomes the first of the chain; the rest, the empty leaves and the leaf go after the file.
    std::vector<std::uint32_t> chain{2};
    for (std::uint32_t page = 1; page < interiors; ++page)
        chain.push_back(pages + page);
    const std::uint32_t leafPage = pages + interiors;
    const std::uint32_t last = leafPage + interiors;
    bytes.resize(std::size_t{last} * pageSize, 0);
    const auto startOf = [](std::uint32_t page) { return std::uint64_t{page - 1} * pageSize; };
    for (std::size_t at = 0; at < chain.size(); ++at) {
        const std::uint64_t start = startOf(chain[at]);
        const auto empty = static_cast<std::uint32_t>(leafPage + 1 + at);
        std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(start), pageSize, 0);
        bytes.at(start) = 5;
        putBigEndian(bytes, start + 3, 1, 2);
        putBigEndian(bytes, start + 5, pageSize - 5, 2);
        putBigEndian(bytes, start + 8, empty, 4);
        putBigEndian(bytes, start + 12, pageSize - 5, 2);
        putBigEndian(bytes, start + pageSize - 5, at + 1 < chain.size() ? chain[at + 1] : leafPage, 4);
        bytes.at(start + pageSize - 1) = 1;
        bytes.at(startOf(empty)) = 13;
        putBigEndian(bytes, startOf(empty) + 5, pageSize, 2);
    }
    std::ranges::copy(leaf, bytes.begin() + static_cast<std::ptrdiff_t>(startOf(leafPage)));
    putBigEndian(bytes, 28, last, 4);
    return bytes;
}

// A tree deeper than SQLite reads is lost below its depth, and one as deep as SQLite reads is read whole.
TEST(TablePagesTest, TheWalkGoesAsDeepAsSqliteReadsAndNoDeeper) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    Rows truth;
    {
        SQLite::Database db = newTable(file, 512);
        db.exec("CREATE TABLE levels (n, t, b); INSERT INTO levels VALUES (7, 'text', x'01')");
        truth = sqliteRows(db, "levels");
    }
    const Bytes oneLeaf = bytesOf(file);
    const std::filesystem::path deep = folder.path() / "deep.db";
    std::set<std::size_t> readBySqlite;
    for (const std::uint32_t interiors : {1U, 17U, 18U, 19U, 20U, 21U, 40U, 400U}) {
        SCOPED_TRACE(fmt::format("{} interior pages above the leaf", interiors));
        const Bytes bytes = belowInteriors(oneLeaf, interiors);
        writeBytes(deep, bytes);
        const Rows reached = reachedBySqlite(deep, truth);
        if (!reached.empty())
            readBySqlite.insert(interiors);
        MemoryPages pages(bytes);
        const Read read = readRows(pages, 2);
        EXPECT_EQ(read.rows, reached);
        EXPECT_EQ(read.reading.damaged(), reached.empty());
    }
    // The edge lies among the depths tried.
    EXPECT_TRUE(readBySqlite.contains(17));
    EXPECT_FALSE(readBySqlite.contains(21));
}

// However many parts of a tree are lost apart, the reading tells no more than a thousand of them apart, and those that
// it tells still hold every row that it didn't read.
TEST(TablePagesTest, TheLostPartsOfATreeAreBoundedAndHoldEveryLostRow) {
    constexpr std::uint32_t pageSize = 512;
    constexpr std::uint32_t interiors = 50;
    constexpr std::uint32_t cellsEach = 50;
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    {
        SQLite::Database db = newTable(file, static_cast<int>(pageSize));
        db.exec("CREATE TABLE levels (n, t, b)");
    }
    // The root leads to interior pages, whose children are by turns an empty leaf and a page beyond the file's end.
    Bytes bytes = bytesOf(file);
    const std::uint32_t firstInterior = 3;
    const std::uint32_t firstLeaf = firstInterior + interiors;
    const std::uint32_t pages = firstLeaf + interiors * cellsEach / 2;
    bytes.resize(std::size_t{pages} * pageSize, 0);
    const auto interior = [&](std::uint32_t page, std::uint32_t count, const auto& childOf, std::uint32_t right) {
        const std::uint64_t start = std::uint64_t{page - 1} * pageSize;
        bytes.at(start) = 5;
        putBigEndian(bytes, start + 3, count, 2);
        putBigEndian(bytes, start + 5, pageSize - 8 * count, 2);
        putBigEndian(bytes, start + 8, right, 4);
        for (std::uint32_t cell = 0; cell < count; ++cell) {
            const std::uint64_t at = pageSize - 8 * (cell + 1);
            putBigEndian(bytes, start + 12 + std::uint64_t{2} * cell, static_cast<std::uint32_t>(at), 2);
            const auto [child, key] = childOf(cell);
            putBigEndian(bytes, start + at, child, 4);
            // Every key in four bytes of seven bits.
            for (int byte = 0; byte < 4; ++byte)
                bytes.at(start + at + 4 + byte) =
                    static_cast<std::uint8_t>((key >> (7 * (3 - byte))) & 0x7FU) | (byte < 3 ? 0x80U : 0);
        }
    };
    constexpr std::uint32_t keyStep = 1000;
    interior(
        2, interiors - 1,
        [&](std::uint32_t cell) {
            return std::pair{firstInterior + cell, (cell + 1) * cellsEach * keyStep};
        },
        firstInterior + interiors - 1);
    for (std::uint32_t each = 0; each < interiors; ++each) {
        interior(
            firstInterior + each, cellsEach,
            [&](std::uint32_t cell) {
                const std::uint32_t child = cell % 2 == 0 ? firstLeaf + (each * cellsEach + cell) / 2 : pages + 1000;
                return std::pair{child, (each * cellsEach + cell + 1) * keyStep - 1};
            },
            pages + 1000);
    }
    for (std::uint32_t leaf = firstLeaf; leaf < pages; ++leaf) {
        const std::uint64_t start = std::uint64_t{leaf - 1} * pageSize;
        bytes.at(start) = 13;
        putBigEndian(bytes, start + 5, pageSize, 2);
    }
    putBigEndian(bytes, 28, pages, 4);

    MemoryPages source(bytes);
    const Read read = readRows(source, 2);
    EXPECT_TRUE(read.rows.empty());
    EXPECT_LE(read.reading.lostSpans.size(), 1024U);
    // Each lost child's rows, and the right-most ones', lie in a part that the reading counts lost.
    std::set<std::int64_t> unread;
    for (std::uint32_t child = 1; child < interiors * cellsEach; child += 2)
        unread.insert(std::int64_t{child} * keyStep + keyStep / 2);
    unread.insert(std::int64_t{interiors} * cellsEach * keyStep + 1);
    expectLostAccountedFor(read.reading, unread);
    EXPECT_EQ(read.reading.cellsLost, 0);
}

/// Each row read is as the file held it before the damage, or as SQLite gives it now, with NULL for the columns that
/// its record lacks. Where the damage gave a cell its neighbour's number, nothing tells the two apart: the row may hold
/// that cell's values.
void expectHeldOrGiven(const Rows& read, const Rows& truth, const Rows& given) {
    for (const auto& [rowid, values] : read) {
        std::vector<StoredValue> padded = values;
        padded.resize(std::max<std::size_t>(values.size(), 3));
        const auto found = given.find(rowid);
        const auto heldAs = [&](std::int64_t number) {
            const auto held = truth.find(number);
            return held != truth.end() && held->second == values;
        };
        EXPECT_TRUE(heldAs(rowid) || heldAs(rowid - 1) || heldAs(rowid + 1) ||
                    (found != given.end() && (found->second == values || found->second == padded)))
            << "row " << rowid << " that neither the file held nor SQLite gives";
    }
}

// Of every bit of the file's header, and of every 13th byte of the leaf, flipped in turn, the rows that SQLite still
// reads by their numbers are read with their values, and no other values but those that the file held or SQLite gives.
TEST(TablePagesTest, EachBitFlippedLeavesTheRowsThatSqliteReads) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    Rows truth;
    const std::uint32_t root = levelsOnOneLeaf(file, truth);
    const Bytes whole = bytesOf(file);
    const std::filesystem::path damagedFile = folder.path() / "damaged.db";
    int cases = 0;
    int fewer = 0;
    for (const auto& [from, to, step] :
         {std::array<std::uint64_t, 3>{0, 100, 1},
          std::array<std::uint64_t, 3>{std::uint64_t{root - 1} * 4096, std::uint64_t{root} * 4096, 13}}) {
        for (std::uint64_t at = from; at < to; at += step) {
            for (int bit = 0; bit < 8; ++bit) {
                SCOPED_TRACE(fmt::format("bit {} of byte {}", bit, at));
                Bytes damaged = whole;
                damaged.at(at) ^= static_cast<std::uint8_t>(1U << bit);
                writeBytes(damagedFile, damaged);
                Rows reached;
                Rows given;
                try {
                    reached = reachedBySqlite(damagedFile, truth);
                    given = scannedBySqlite(damagedFile);
                } catch (const SQLite::Exception&) {
                    // SQLite can't use the file at all.
                }
                for (const auto& [rowid, values] : reached)
                    given[rowid] = values;
                // SQLite gives a record whose header says it is of no bytes as one of NULLs, none of them the file's.
                std::erase_if(reached, [](const auto& row) {
                    return std::ranges::all_of(
                        row.second, [](const StoredValue& value) { return value.kind == StoredValue::Kind::Null; });
                });
                MemoryPages pages(damaged);
                const Read read = readHeader(pages) ? readRows(pages, root) : Read{};
                expectHeldOrGiven(read.rows, truth, given);
                ++cases;
                const auto missed =
                    std::ranges::count_if(reached, [&](const auto& row) { return !read.rows.contains(row.first); });
                fewer += missed > 0 ? 1 : 0;
                EXPECT_EQ(missed, 0);
            }
        }
    }
    EXPECT_EQ(fewer, 0) << "of " << cases;
}

struct HeaderCase {
    std::string what;
    std::function<void(Bytes&)> done;
    std::optional<HeaderFault> fault;
    /// Where the file has a header: its page size, usable size, count of pages and encoding.
    std::optional<std::array<std::uint32_t, 4>> header;
};

TEST(TablePagesTest, TheHeaderSaysWhySqliteCantUseTheFile) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    {
        SQLite::Database db = newTable(file, 512);
        makeTable(db, "levels", rowidsOf(Numbering::Dense, 30), 512);
    }
    const Bytes made = bytesOf(file);
    const auto pages = static_cast<std::uint32_t>(made.size() / 512);
    const auto set = [](std::size_t at, std::uint32_t number, int length) {
        return [=](Bytes& bytes) { putBigEndian(bytes, at, number, length); };
    };
    const auto cutTo = [](std::size_t size) { return [size](Bytes& bytes) { bytes.resize(size); }; };
    const auto stale = [](Bytes& bytes) { putBigEndian(bytes, 92, bigEndianAt(bytes, 24, 4) + 1, 4); };
    constexpr HeaderFault notADatabase = HeaderFault::NotATable;
    constexpr HeaderFault lacking = HeaderFault::LacksBytes;
    const std::array<std::uint32_t, 4> asMade{512, 512, pages, 1};

    const HeaderCase cases[]{
        {"as SQLite made it", [](Bytes&) {}, std::nullopt, asMade},
        {"empty, which SQLite makes a table in", cutTo(0), std::nullopt, std::nullopt},
        {"shorter than a header", cutTo(99), notADatabase, std::nullopt},
        {"of another magic", set(0, 'T', 1), notADatabase, std::nullopt},
        {"of a page size of no power of two", set(16, 1000, 2), notADatabase, std::nullopt},
        {"of a page size below 512", set(16, 256, 2), notADatabase, std::nullopt},
        {"of a page size of 65536, written as 1", set(16, 1, 2), lacking,
         std::array<std::uint32_t, 4>{65536, 65536, pages, 1}},
        {"with 32 bytes reserved of 512", set(20, 32, 1), std::nullopt,
         std::array<std::uint32_t, 4>{512, 480, pages, 1}},
        {"with 33 bytes reserved of 512", set(20, 33, 1), notADatabase, std::nullopt},
        {"of other payload fractions", set(21, 63, 1), notADatabase, std::nullopt},
        {"of read version 3", set(19, 3, 1), HeaderFault::UnreadableVersion, asMade},
        {"of read version 0", set(19, 0, 1), HeaderFault::UnreadableVersion, asMade},
        {"of write version 3", set(18, 3, 1), HeaderFault::UnwritableVersion, asMade},
        {"of schema format 5", set(44, 5, 4), HeaderFault::UnknownSchemaFormat, asMade},
        {"of schema format 0", set(44, 0, 4), std::nullopt, asMade},
        {"of text encoding 4", set(56, 4, 4), HeaderFault::UnknownEncoding,
         std::array<std::uint32_t, 4>{512, 512, pages, 4}},
        {"of text encoding 0, which is UTF-8", set(56, 0, 4), std::nullopt, asMade},
        {"of text encoding 3", set(56, 3, 4), std::nullopt, std::array<std::uint32_t, 4>{512, 512, pages, 3}},
        {"cut by a byte", cutTo(made.size() - 1), lacking, asMade},
        {"cut by a page", cutTo(made.size() - 512), lacking, asMade},
        {"longer than its pages", [](Bytes& bytes) { bytes.resize(bytes.size() + 700, 0xAB); }, std::nullopt, asMade},
        {"whose count is stale, cut by a page",
         [&](Bytes& bytes) {
             stale(bytes);
             bytes.resize(bytes.size() - 512);
         },
         std::nullopt, std::array<std::uint32_t, 4>{512, 512, pages - 1, 1}},
        {"whose count is stale, cut inside a page",
         [&](Bytes& bytes) {
             stale(bytes);
             bytes.resize(bytes.size() - 100);
         },
         lacking, asMade},
        {"whose count is 0, a page longer",
         [&](Bytes& bytes) {
             putBigEndian(bytes, 28, 0, 4);
             bytes.resize(bytes.size() + 512);
         },
         std::nullopt, std::array<std::uint32_t, 4>{512, 512, pages + 1, 1}},
    };
    for (const HeaderCase& header : cases) {
        SCOPED_TRACE(header.what);
        Bytes bytes = made;
        header.done(bytes);
        MemoryPages source(bytes);
        EXPECT_EQ(headerFault(source), header.fault);
        const std::optional<FileHeader> read = readHeader(source);
        ASSERT_EQ(read.has_value(), header.header.has_value());
        if (read) {
            EXPECT_EQ((std::array{read->pageSize, read->usableSize, read->pageCount, read->textEncoding}),
                      *header.header);
        }
    }
}

TEST(TablePagesTest, AHeaderOfNoPagesThatSqliteWritesReadsAsNoTree) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    {
        SQLite::Database db = newTable(file, 512);
        makeTable(db, "levels", rowidsOf(Numbering::Dense, 30), 512);
    }
    FilePages pages(file);
    const FileHeader made = readHeader(pages).value();
    for (const FileHeader& header : {FileHeader{}, FileHeader{.pageSize = 1000, .usableSize = 1000, .pageCount = 9},
                                     FileHeader{.pageSize = 512, .usableSize = 400, .pageCount = made.pageCount},
                                     FileHeader{.pageSize = 512, .usableSize = 1024, .pageCount = made.pageCount}}) {
        SCOPED_TRACE(fmt::format("{} of {} bytes", header.usableSize, header.pageSize));
        const TableReading reading = readTable(pages, header, 2, generously(), [](const StoredRow&) { return true; });
        EXPECT_EQ(reading.rowsRead, 0);
        EXPECT_EQ(reading.lostSpans.size(), 1U);
    }
}

TEST(TablePagesTest, AFileIsReadOnlyWhereItIsARegularOneReachedThroughNoLink) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    writeFile(file, "0123456789");
    std::filesystem::create_symlink(file, folder.path() / "link.db");
    std::filesystem::create_directory(folder.path() / "folder.db");
    makePipe(folder.path() / "pipe.db");
    const std::pair<std::string, int> refused[]{
        {"missing.db", ENOENT}, {"link.db", ELOOP}, {"folder.db", EINVAL}, {"pipe.db", EINVAL}};
    for (const auto& [name, error] : refused) {
        SCOPED_TRACE(name);
        try {
            const FilePages pages(folder.path() / name);
            ADD_FAILURE() << "it was opened";
        } catch (const std::system_error& refusal) {
            EXPECT_EQ(refusal.code(), std::error_code(error, std::generic_category()));
        }
    }

    FilePages pages(file);
    EXPECT_EQ(pages.size(), 10U);
    std::array<std::uint8_t, 8> bytes{};
    EXPECT_EQ(pages.read(bytes, 4), 6U);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 6), "456789");
    EXPECT_EQ(pages.read(bytes, 10), 0U);
}

TEST(TablePagesTest, TextsOfEveryEncodingReadAsUtf8AndTheSchemaAsSqliteHasIt) {
    struct Junk {
        std::string bytes;
        std::string text;
    };
    const std::string replaced = "\xEF\xBF\xBD";
    const std::pair<std::string, std::vector<Junk>> encodings[]{
        {"UTF-8",
         {{"41ff42c0af", "A" + replaced + "B" + replaced + replaced},
          {"eda080", replaced + replaced + replaced},
          {"f4908080", replaced + replaced + replaced + replaced},
          {"41e29c", "A" + replaced + replaced}}},
        {"UTF-16le", {{"3dd84100", replaced + "A"}, {"00dc4100", replaced + "A"}}},
        {"UTF-16be", {{"d83d0041", replaced + "A"}, {"0041dc00", "A" + replaced}}},
    };
    const std::vector<std::string> texts{"plain", "\u00e9 \u2713 \U0001F600", std::string(2000, 'x') + "\u2713"};
    for (const auto& [encoding, junk] : encodings) {
        SCOPED_TRACE(encoding);
        const TemporaryDirectory folder;
        const std::filesystem::path file = folder.path() / "data.db";
        std::vector<SchemaEntry> schema;
        std::uint32_t root = 0;
        {
            SQLite::Database db = newTable(file, 1024);
            db.exec(fmt::format("PRAGMA encoding = '{}'", encoding));
            db.exec("CREATE TABLE \"niveaux \u00e9\" (t, u UNIQUE); CREATE INDEX byText ON \"niveaux \u00e9\" (t); "
                    "CREATE VIEW everything AS SELECT * FROM \"niveaux \u00e9\"");
            SQLite::Statement insert(db, "INSERT INTO \"niveaux \u00e9\" (t) VALUES (?)");
            for (const std::string& text : texts) {
                insert.reset();
                insert.bind(1, text);
                insert.exec();
            }
            for (const Junk& bytes : junk)
                db.exec(fmt::format("INSERT INTO \"niveaux \u00e9\" (t) VALUES (CAST(x'{}' AS TEXT))", bytes.bytes));
            SQLite::Statement entries(db, "SELECT type, name, tbl_name, rootpage, sql FROM sqlite_schema");
            root = rootOf(db, "niveaux \u00e9");
            while (entries.executeStep())
                schema.push_back({entries.getColumn(0).getString(), entries.getColumn(1).getString(),
                                  entries.getColumn(2).getString(), entries.getColumn(3).getInt64(),
                                  entries.getColumn(4).getString()});
        }

        FilePages pages(file);
        const FileHeader header = readHeader(pages).value();
        const Schema read = readSchema(pages, header, generously(), 100, 100'000);
        EXPECT_FALSE(read.tooLong);
        EXPECT_FALSE(read.reading.damaged());
        ASSERT_EQ(read.entries.size(), schema.size());
        for (std::size_t entry = 0; entry < schema.size(); ++entry) {
            EXPECT_EQ(read.entries[entry].type, schema[entry].type);
            EXPECT_EQ(read.entries[entry].name, schema[entry].name);
            EXPECT_EQ(read.entries[entry].tableName, schema[entry].tableName);
            EXPECT_EQ(read.entries[entry].rootPage, schema[entry].rootPage);
            EXPECT_EQ(read.entries[entry].sql, schema[entry].sql);
        }

        std::vector<StoredValue> stored;
        readTable(pages, header, root, generously(), [&stored](const StoredRow& row) {
            stored.push_back(row.values.at(0));
            return true;
        });
        ASSERT_EQ(stored.size(), texts.size() + junk.size());
        for (std::size_t text = 0; text < texts.size(); ++text)
            EXPECT_EQ(textOf(stored[text], header), texts[text]);
        for (std::size_t bytes = 0; bytes < junk.size(); ++bytes) {
            const StoredValue& value = stored[texts.size() + bytes];
            EXPECT_EQ(fmt::format("{:02x}", fmt::join(value.bytes, "")), junk[bytes].bytes);
            EXPECT_EQ(textOf(value, header), junk[bytes].text) << junk[bytes].bytes;
        }

        // SQLite keeps no odd byte of a text in UTF-16.
        if (header.textEncoding != 1) {
            const Bytes odd = header.textEncoding == 2 ? Bytes{0x41, 0, 0x42} : Bytes{0, 0x41, 0x42};
            EXPECT_EQ(textOf({.kind = StoredValue::Kind::Text, .bytes = odd}, header), "A" + replaced);
        }

        const Schema fewer = readSchema(pages, header, generously(), 2, 100'000);
        EXPECT_TRUE(fewer.tooLong);
        EXPECT_EQ(fewer.entries.size(), 2U);
        const SchemaEntry& first = schema.front();
        const Schema shorter =
            readSchema(pages, header, generously(), 100,
                       first.type.size() + first.name.size() + first.tableName.size() + first.sql.size());
        EXPECT_TRUE(shorter.tooLong);
        EXPECT_EQ(shorter.entries.size(), 1U);
    }
}

/// Pages in memory whose read of the page `late` waits until the clock has passed `until`, as a slow disk would.
class LatePages final : public PageSource {
public:
    LatePages(std::span<const std::uint8_t> bytes, int late, std::chrono::steady_clock::time_point until)
        : under_(bytes), late_(late), until_(until) {}

    std::uint64_t size() override { return under_.size(); }

    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override {
        if (++reads == late_) {
            while (std::chrono::steady_clock::now() < until_)
                std::this_thread::yield();
        }
        return under_.read(into, offset);
    }

    int reads = 0;

private:
    MemoryPages under_;
    int late_;
    std::chrono::steady_clock::time_point until_;
};

TEST(TablePagesTest, TheReadingStopsAtItsBounds) {
    constexpr int pageSize = 1024;
    constexpr int rows = 400;
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    std::uint32_t root = 0;
    std::set<std::uint32_t> overflowPages;
    {
        SQLite::Database db = newTable(file, pageSize);
        db.exec("CREATE TABLE levels (n, b)");
        SQLite::Statement insert(db, "INSERT INTO levels (n, b) VALUES (?, zeroblob(?))");
        for (int row = 0; row < rows; ++row) {
            insert.reset();
            insert.bind(1, row);
            insert.bind(2, row % 10 == 0 ? 5000 : 8);
            insert.exec();
        }
        root = rootOf(db, "levels");
        SQLite::Statement pages(db, "SELECT pageno FROM dbstat WHERE name = 'levels' AND pagetype = 'overflow'");
        while (pages.executeStep())
            overflowPages.insert(static_cast<std::uint32_t>(pages.getColumn(0).getInt64()));
    }
    const Bytes bytes = bytesOf(file);
    {
        SCOPED_TRACE("a time that has passed");
        MemoryPages pages(bytes);
        const Read read = readRows(pages, root, {.until = std::chrono::steady_clock::now()});
        EXPECT_TRUE(read.reading.outOfTime);
        EXPECT_EQ(read.reading.rowsRead, 0);
    }
    {
        SCOPED_TRACE("a time that passes as the pages are read");
        const auto until = std::chrono::steady_clock::now() + 20ms;
        LatePages pages(bytes, 30, until);
        const Read read = readRows(pages, root, {.until = until});
        EXPECT_TRUE(read.reading.outOfTime);
        EXPECT_GT(read.reading.rowsRead, 0);
        EXPECT_LT(read.reading.rowsRead, rows);
        // The page read late is the last; a page of overflow is read in two.
        EXPECT_LE(pages.reads, 31);
    }
    {
        SCOPED_TRACE("fewer pages tracked than the table has");
        MemoryPages pages(bytes);
        ReadingBounds bounds = generously();
        bounds.mostPages = 5;
        const Read read = readRows(pages, root, bounds);
        EXPECT_TRUE(read.reading.outOfMemory);
        EXPECT_LT(read.reading.rowsRead, rows);
    }
    {
        SCOPED_TRACE("memory that runs out");
        MemoryPages pages(bytes);
        const FileHeader header = readHeader(pages).value();
        int handed = 0;
        const TableReading reading = readTable(pages, header, root, generously(), [&handed](const StoredRow&) {
            if (++handed == 10)
                throw std::bad_alloc();
            return true;
        });
        EXPECT_TRUE(reading.outOfMemory);
        EXPECT_EQ(handed, 10);
    }
    {
        SCOPED_TRACE("a caller that has seen enough");
        MemoryPages pages(bytes);
        const FileHeader header = readHeader(pages).value();
        int handed = 0;
        const TableReading reading =
            readTable(pages, header, root, generously(), [&handed](const StoredRow&) { return ++handed < 10; });
        EXPECT_EQ(handed, 10);
        EXPECT_EQ(reading.rowsRead, 10);
        EXPECT_FALSE(reading.outOfTime || reading.outOfMemory || reading.damaged());
    }
    {
        SCOPED_TRACE("records longer than the reading takes");
        CountedPages pages(bytes, pageSize);
        ReadingBounds bounds = generously();
        bounds.longestRecord = 1000;
        const Read read = readRows(pages, root, bounds);
        // Handed over with what their cells hold alone.
        EXPECT_EQ(read.reading.tooLong, rows / 10);
        EXPECT_EQ(read.reading.rowsRead, rows);
        EXPECT_EQ(read.rows.size(), static_cast<std::size_t>(rows - rows / 10));
        EXPECT_EQ(read.cut.size(), static_cast<std::size_t>(rows / 10));
        EXPECT_FALSE(read.reading.damaged());
        for (const std::uint32_t page : overflowPages)
            EXPECT_FALSE(pages.readsOf.contains(page)) << "overflow page " << page;
    }
}

} // namespace
} // namespace quobble
