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
#include <iterator>
#include <set>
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

} // namespace
} // namespace quobble
