#include "desktop/documents.h"
#include "sqlite_format/table_pages.h"
#include "support/files.h"
#include "support/memory_pages.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace quobble {
namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), {}};
}

std::uint32_t rootOf(SQLite::Database& db, const std::string& table) {
    return static_cast<std::uint32_t>(
        db.execAndGet("SELECT rootpage FROM sqlite_schema WHERE name = '" + table + "'").getInt64());
}

/// The numbers of the rows that the reading hands over.
std::set<std::int64_t> strays(PageSource& pages, std::uint32_t root, std::span<const std::uint32_t> others,
                              TableReading& reading, std::chrono::milliseconds within = 60s) {
    std::set<std::int64_t> read;
    const std::optional<FileHeader> header = readHeader(pages);
    EXPECT_TRUE(header.has_value());
    reading = readTableAndStrays(pages, *header, root, others, {.until = std::chrono::steady_clock::now() + within},
                                 [&read](const StoredRow& row) {
                                     read.insert(row.rowid);
                                     return true;
                                 });
    return read;
}

/// A file that says it is a TiB long, of which all but its first bytes read as zeros.
class HugeFile final : public PageSource {
public:
    explicit HugeFile(const Bytes& start) : start_(start) {}

    std::uint64_t size() override { return std::uint64_t{1} << 40U; }

    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override {
        std::ranges::fill(into, 0);
        MemoryPages(start_).read(into, offset);
        return into.size();
    }

private:
    const Bytes& start_;
};

void junkPage(Bytes& bytes, std::uint32_t page, int pageSize) {
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(page - 1) * pageSize, pageSize, 0x13);
}

// Where junk covers the page that leads to the leaves, each leaf is still read for the rows that lay below it, but no
// leaf of another table, and no page that the list of free pages holds, with rows that were deleted.
TEST(StrayLeavesTest, TheLeavesThatALostPageLedToAreReadAndNoOthers) {
    constexpr int pageSize = 512;
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    std::uint32_t root = 0;
    std::uint32_t otherRoot = 0;
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        // Deleted rows stay on the pages that go to the list of free pages, as SQLite elsewhere leaves them.
        db.exec("PRAGMA page_size = 512; PRAGMA secure_delete = OFF; CREATE TABLE levels (id INTEGER PRIMARY KEY, n); "
                "CREATE TABLE others (id INTEGER PRIMARY KEY, n)");
        SQLite::Transaction once(db);
        for (int row = 1; row <= 400; ++row) {
            db.exec("INSERT INTO levels VALUES (" + std::to_string(row) + ", 'level')");
            db.exec("INSERT INTO others VALUES (" + std::to_string(2000 + row) + ", 'other')");
        }
        db.exec("INSERT INTO levels SELECT id + 1000, 'deleted' FROM levels");
        once.commit();
        // Rows deleted once they were on the disk: their pages are free, and hold them still.
        db.exec("DELETE FROM levels WHERE id > 1000");
        ASSERT_GT(db.execAndGet("PRAGMA freelist_count").getInt(), 0);
        root = rootOf(db, "levels");
        otherRoot = rootOf(db, "others");
    }
    Bytes bytes = bytesOf(file);
    junkPage(bytes, root, pageSize);
    const std::vector<std::uint32_t> others{1, otherRoot};
    MemoryPages pages(bytes);
    TableReading reading;
    const std::set<std::int64_t> read = strays(pages, root, others, reading);
    std::set<std::int64_t> wanted;
    for (std::int64_t row = 1; row <= 400; ++row)
        wanted.insert(row);
    EXPECT_EQ(read, wanted);
    EXPECT_EQ(reading.lostSpans.size(), 1U);
}

// However many pages the file says it has, the search for leaves that no page leads to ends at the reading's bounds.
TEST(StrayLeavesTest, TheSearchEndsAtTheBoundsOfTheReading) {
    const TemporaryDirectory folder;
    const std::filesystem::path file = folder.path() / "data.db";
    std::uint32_t root = 0;
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec("PRAGMA page_size = 512; CREATE TABLE levels (id INTEGER PRIMARY KEY, n); INSERT INTO levels VALUES "
                "(1, 'level')");
        root = rootOf(db, "levels");
    }
    Bytes bytes = bytesOf(file);
    junkPage(bytes, root, 512);
    // Of a file whose count of pages is stale, the pages are as many as its size gives.
    bytes[95] ^= 1;
    HugeFile pages(bytes);
    TableReading reading;
    strays(pages, root, {}, reading, 50ms);
    EXPECT_TRUE(reading.outOfTime || reading.outOfMemory);
}

/// A table of the game's kind of rows, each level's score by its row's number, in a file of 512-byte pages.
struct Made {
    Bytes bytes;
    std::uint32_t root = 0;
    /// Every other tree's root, as the schema gives them.
    std::vector<std::uint32_t> others;
    std::map<std::int64_t, std::int64_t> scores;
};

constexpr int smallPages = 512;
constexpr std::int64_t foreignScore = 9'000'000;
constexpr std::int64_t deletedScore = 7'000'000;

const char* const levelsTable = "CREATE TABLE levels (id INTEGER PRIMARY KEY, score, stars, name)";

/// The file as SQLite made it, the table's root, the roots of the other trees, and the levels' scores.
Made account(const std::filesystem::path& file) {
    Made made;
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
        made.root = rootOf(db, "levels");
        SQLite::Statement roots(db, "SELECT rootpage FROM sqlite_schema WHERE rootpage > 0 AND name != 'levels'");
        while (roots.executeStep())
            made.others.push_back(static_cast<std::uint32_t>(roots.getColumn(0).getInt64()));
        SQLite::Statement rows(db, "SELECT id, score FROM levels");
        while (rows.executeStep())
            made.scores[rows.getColumn(0).getInt64()] = rows.getColumn(1).getInt64();
    }
    made.bytes = bytesOf(file);
    return made;
}

void insertLevels(SQLite::Database& db, const std::string& table, int from, int to,
                  const std::function<std::int64_t(int)>& score) {
    SQLite::Statement insert(db, "INSERT INTO " + table + " VALUES (?, ?, ?, printf('level %040d', ?))");
    for (int row = from; row <= to; ++row) {
        insert.reset();
        insert.bind(1, row);
        insert.bind(2, score(row));
        insert.bind(3, row % 4);
        insert.bind(4, row);
        insert.exec();
    }
}

std::int64_t playedScore(int row) {
    return 8'500'000 + std::int64_t{row} * 7;
}

/// The game's table and another of the same columns and rows' numbers, each row of it worth 9,000,000, written first,
/// so that its leaves lie before the game's.
Made besideAnother(const std::filesystem::path& file) {
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(std::string("PRAGMA page_size = 512; ") + levelsTable +
                "; CREATE TABLE others (id INTEGER PRIMARY KEY, score, stars, name)");
        SQLite::Transaction once(db);
        insertLevels(db, "others", 1, 150, [](int) { return foreignScore; });
        insertLevels(db, "levels", 1, 150, playedScore);
        once.commit();
    }
    return account(file);
}

/// Rows of 7,000,000 deleted without their pages cleared, and 40 rows written after.
Made afterDeletedRows(const std::filesystem::path& file) {
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(std::string("PRAGMA page_size = 512; PRAGMA secure_delete = OFF; ") + levelsTable);
        insertLevels(db, "levels", 1, 150, [](int) { return deletedScore; });
        db.exec("DELETE FROM levels");
        insertLevels(db, "levels", 1, 40, playedScore);
        EXPECT_GT(db.execAndGet("PRAGMA freelist_count").getInt(), 0);
    }
    return account(file);
}

/// A table three pages deep: a root, the interior pages below it, and their leaves.
Made deepTableOf(const std::filesystem::path& file, const std::function<std::int64_t(int)>& score) {
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(std::string("PRAGMA page_size = 512; ") + levelsTable);
        SQLite::Transaction once(db);
        insertLevels(db, "levels", 1, 1500, score);
        once.commit();
        EXPECT_EQ(db.execAndGet("SELECT max(length(path)) FROM dbstat WHERE name = 'levels'").getInt(), 9);
    }
    return account(file);
}

Made deepTable(const std::filesystem::path& file) {
    return deepTableOf(file, playedScore);
}

/// The table, and a schema of many views, whose own tree takes pages of leaves, written before the table's rows.
Made besideManyViews(const std::filesystem::path& file) {
    {
        SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(std::string("PRAGMA page_size = 512; ") + levelsTable);
        for (int view = 1; view <= 40; ++view)
            db.exec("CREATE VIEW view" + std::to_string(view) +
                    " AS SELECT id, score, stars, name FROM levels WHERE id > " + std::to_string(view));
        // The schema's leaves lie before the table's.
        insertLevels(db, "levels", 1, 150, playedScore);
        EXPECT_GT(db.execAndGet("SELECT count(*) FROM dbstat WHERE name = 'sqlite_schema'").getInt(), 2);
    }
    return account(file);
}

std::uint32_t numberAt(const Bytes& bytes, std::size_t at, int length) {
    std::uint32_t number = 0;
    for (int byte = 0; byte < length; ++byte)
        number = number << 8U | bytes.at(at + byte);
    return number;
}

std::size_t pageStart(std::uint32_t page) {
    return std::size_t{page - 1} * smallPages;
}

/// What SQLite gives of the damaged file: each row asked for by its number, and each that a scan of the table meets
/// before its damage stops it.
struct SqliteReads {
    std::map<std::int64_t, std::int64_t> byNumber;
    std::set<std::int64_t> scanned;
};

SqliteReads sqliteReads(const std::filesystem::path& file, const std::map<std::int64_t, std::int64_t>& scores) {
    SqliteReads reads;
    const SQLite::Database db("file:" + file.string() + "?immutable=1", SQLite::OPEN_READONLY | SQLite::OPEN_URI);
    // Each read ends where SQLite finds the file damaged on its way, its schema among it.
    try {
        SQLite::Statement select(db, "SELECT score FROM levels WHERE id = ?");
        for (const auto& [rowid, score] : scores) {
            select.tryReset();
            select.bind(1, rowid);
            try {
                if (select.executeStep() && select.getColumn(0).isInteger())
                    reads.byNumber[rowid] = select.getColumn(0).getInt64();
            } catch (const SQLite::Exception&) {
                // Damaged on the way to this row alone.
            }
        }
        SQLite::Statement scan(db, "SELECT id FROM levels");
        while (scan.executeStep())
            reads.scanned.insert(scan.getColumn(0).getInt64());
    } catch (const SQLite::Exception&) {
        // What was read before the damage is kept.
    }
    return reads;
}

struct StrayCase {
    std::string what;
    std::function<Made(const std::filesystem::path&)> make;
    std::function<void(Bytes&, const Made&)> damage;
    /// Every leaf of the table is whole and its own: all its rows are read.
    bool allKept;
};

void junk(Bytes& bytes, std::uint32_t page) {
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(pageStart(page)), smallPages, 0x13);
}

// A leaf that no page of the table leads to gives its rows only where nothing else in the file can have made it; where
// that can't be shown, none of its rows are read and they count as lost.
TEST(StrayLeavesTest, OnlyLeavesThatNothingElseCanHaveMadeGiveTheirRows) {
    const StrayCase cases[]{
        {"another table's beside, the file cut at half", besideAnother,
         [](Bytes& bytes, const Made&) { bytes.resize(bytes.size() / 2); }, false},
        {"another table's beside, junk over both roots", besideAnother,
         [](Bytes& bytes, const Made& made) {
             junk(bytes, made.root);
             junk(bytes, made.others.back());
         },
         false},
        {"deleted rows, the root junked and the first trunk of free pages lost", afterDeletedRows,
         [](Bytes& bytes, const Made& made) {
             junk(bytes, made.root);
             junk(bytes, numberAt(bytes, 32, 4));
         },
         false},
        {"deleted rows, the root junked and the header's first trunk of free pages made none", afterDeletedRows,
         [](Bytes& bytes, const Made& made) {
             junk(bytes, made.root);
             std::fill_n(bytes.begin() + 32, 4, 0);
         },
         false},
        {"a schema of many views, the table's root junked", besideManyViews,
         [](Bytes& bytes, const Made& made) { junk(bytes, made.root); }, true},
        {"the root's count of cells made 1", deepTable,
         [](Bytes& bytes, const Made& made) {
             bytes.at(pageStart(made.root) + 3) = 0;
             bytes.at(pageStart(made.root) + 4) = 1;
         },
         true},
        {"the root's type made a leaf's", deepTable,
         [](Bytes& bytes, const Made& made) { bytes.at(pageStart(made.root)) = 13; }, true},
        {"a copy of a leaf, of other scores, that no page leads to", deepTable,
         [](Bytes& bytes, const Made&) {
             const TemporaryDirectory other;
             const Made copied = deepTableOf(other.path() / "copy.db", [](int) { return foreignScore; });
             const std::uint32_t pages = numberAt(bytes, 28, 4);
             const std::uint32_t leaf = pages / 2;
             ASSERT_EQ(copied.bytes.at(pageStart(leaf)), 13);
             bytes.insert(bytes.end(), copied.bytes.begin() + static_cast<std::ptrdiff_t>(pageStart(leaf)),
                          copied.bytes.begin() + static_cast<std::ptrdiff_t>(pageStart(leaf + 1)));
             for (int byte = 0; byte < 4; ++byte)
                 bytes.at(28 + byte) = static_cast<std::uint8_t>((pages + 1) >> (8 * (3 - byte)));
         },
         true},
    };
    for (const StrayCase& each : cases) {
        SCOPED_TRACE(each.what);
        const TemporaryDirectory folder;
        const Made made = each.make(folder.path() / "data.db");
        Bytes bytes = made.bytes;
        each.damage(bytes, made);
        const std::filesystem::path damaged = folder.path() / "damaged.db";
        {
            std::ofstream out(damaged, std::ios::binary);
            out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        const SqliteReads sqlite = sqliteReads(damaged, made.scores);

        MemoryPages pages(bytes);
        const std::optional<FileHeader> header = readHeader(pages);
        ASSERT_TRUE(header.has_value());
        std::map<std::int64_t, std::int64_t> read;
        const TableReading reading =
            readTableAndStrays(pages, *header, made.root, made.others,
                               {.until = std::chrono::steady_clock::now() + 60s}, [&read](const StoredRow& row) {
                                   EXPECT_FALSE(read.contains(row.rowid)) << "row " << row.rowid << " twice";
                                   read[row.rowid] =
                                       row.values.size() > 1 && row.values[1].kind == StoredValue::Kind::Integer
                                           ? row.values[1].integer
                                           : -1;
                                   return true;
                               });
        // Rows of no values that the root holds as a leaf's cells, as SQLite's scan meets them too, are none of the
        // player's: every other is the table's own, with its score.
        for (const auto& [rowid, score] : read) {
            if (score == -1 && sqlite.scanned.contains(rowid))
                continue;
            EXPECT_TRUE(made.scores.contains(rowid) && made.scores.at(rowid) == score)
                << "row " << rowid << " of score " << score;
        }
        for (const auto& [rowid, score] : sqlite.byNumber)
            EXPECT_TRUE(read.contains(rowid) && read.at(rowid) == score) << "row " << rowid << " that SQLite reads";
        if (each.allKept) {
            for (const auto& [rowid, score] : made.scores)
                EXPECT_TRUE(read.contains(rowid)) << "row " << rowid << " of a whole leaf";
        } else {
            EXPECT_GT(reading.cellsLost, 0);
        }
        EXPECT_TRUE(reading.damaged() || read.size() == made.scores.size());
    }
}

} // namespace
} // namespace quobble
