#include "core/results/table_file.h"
#include "desktop/documents.h"
#include "sqlite_format/logged_pages.h"
#include "sqlite_format/table_pages.h"
#include "support/files.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <gmock/gmock.h>
#include <sqlite3.h>

#include <functional>
#include <map>

// A file in the log's mode read through its log, against SQLite's own reading of a copy of the file and its log by the
// rows' numbers.
namespace quobble {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Bytes = std::string;
/// Each row's value by its number.
using Rows = std::map<std::int64_t, std::string>;

constexpr std::size_t logHeaderLength = 32;
constexpr std::size_t frameHeaderLength = 24;
constexpr std::uint32_t pageSize = 1024;
constexpr std::size_t frameLength = frameHeaderLength + pageSize;

std::uint32_t bigEndianAt(const Bytes& bytes, std::size_t at) {
    std::uint32_t number = 0;
    for (std::size_t byte = 0; byte < 4; ++byte)
        number = number << 8 | static_cast<std::uint8_t>(bytes[at + byte]);
    return number;
}

void putBigEndian(Bytes& bytes, std::size_t at, std::uint32_t number) {
    for (std::size_t byte = 0; byte < 4; ++byte)
        bytes[at + byte] = static_cast<char>(number >> (24 - 8 * byte));
}

std::size_t framesIn(const Bytes& log) {
    return (log.size() - logHeaderLength) / frameLength;
}

std::size_t frameAt(std::size_t frame) {
    return logHeaderLength + frame * frameLength;
}

/// The log's checksums written anew, in big-endian words, as a machine of that byte order writes them: the format's
/// own sum, apart from the game's.
void asBigEndianLog(Bytes& log) {
    std::array<std::uint32_t, 2> sum{};
    const auto add = [&](std::size_t from, std::size_t length) {
        for (std::size_t at = from; at < from + length; at += 8) {
            sum[0] += bigEndianAt(log, at) + sum[1];
            sum[1] += bigEndianAt(log, at + 4) + sum[0];
        }
    };
    putBigEndian(log, 0, 0x377f0683);
    add(0, 24);
    putBigEndian(log, 24, sum[0]);
    putBigEndian(log, 28, sum[1]);
    for (std::size_t frame = 0; frame < framesIn(log); ++frame) {
        add(frameAt(frame), 8);
        add(frameAt(frame) + frameHeaderLength, pageSize);
        putBigEndian(log, frameAt(frame) + 16, sum[0]);
        putBigEndian(log, frameAt(frame) + 20, sum[1]);
    }
}

class LoggedPagesTest : public testing::Test {
protected:
    /// A table of rows that spill over many pages: the first 40 rows written into the file itself, then 8 commits of 10
    /// rows, and 2 rows of the first changed, left in its log.
    LoggedPagesTest() {
        SQLite::Database db(file().string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
        db.exec(fmt::format("PRAGMA page_size = {}; PRAGMA journal_mode = WAL; PRAGMA wal_autocheckpoint = 0; "
                            "CREATE TABLE t (v)",
                            pageSize));
        const auto add = [&db](int from, int to) {
            db.exec(fmt::format("WITH RECURSIVE n(value) AS (SELECT {} UNION ALL SELECT value + 1 FROM n WHERE value < "
                                "{}) INSERT INTO t (rowid, v) SELECT value, printf('%0200d', value) FROM n",
                                from, to));
        };
        add(1, 40);
        db.exec("PRAGMA wal_checkpoint(TRUNCATE)");
        for (int commit = 0; commit < 8; ++commit)
            add(41 + commit * 10, 50 + commit * 10);
        db.exec("UPDATE t SET v = 'changed in the log' WHERE rowid IN (1, 2)");
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }

    fs::path file() const { return folder_.path() / "t.db"; }

    Bytes log() const { return readFile(logOf(file())); }
    void setLog(const Bytes& log) const { writeFile(logOf(file()), log); }

    /// What SQLite reads of a copy of the file and its log, by each row's number.
    Rows sqlitesRows() const {
        const fs::path copy = folder_.path() / "copy.db";
        fs::copy_file(file(), copy, fs::copy_options::overwrite_existing);
        fs::remove(logOf(copy));
        if (fs::exists(logOf(file())))
            fs::copy_file(logOf(file()), logOf(copy));
        fs::remove(copy.string() + "-shm");
        SQLite::Database db(copy.string(), SQLite::OPEN_READWRITE);
        Rows rows;
        const std::int64_t last = db.execAndGet("SELECT max(rowid) FROM t").getInt64();
        SQLite::Statement byRowid(db, "SELECT v FROM t WHERE rowid = ?");
        for (std::int64_t rowid = 1; rowid <= last; ++rowid) {
            byRowid.bind(1, rowid);
            if (byRowid.executeStep())
                rows[rowid] = byRowid.getColumn(0).getString();
            byRowid.reset();
        }
        return rows;
    }

    /// What SQLite reads of the file opened as it stands, which reads no log of its own, by each row's number.
    Rows asItStandsRows() const {
        const std::unique_ptr<SQLite::Database> db = openAsItStands(file());
        Rows rows;
        SQLite::Statement all(*db, "SELECT rowid, v FROM t");
        while (all.executeStep())
            rows[all.getColumn(0).getInt64()] = all.getColumn(1).getString();
        return rows;
    }

    /// What the game's reading of the pages reads of the file through its log.
    static Rows pagesRows(PageSource& pages) {
        const std::optional<FileHeader> header = readHeader(pages);
        if (!header)
            return {};
        const ReadingBounds bounds{.until = std::chrono::steady_clock::now() + 60s};
        const Schema schema = readSchema(pages, *header, bounds, 10, 10000);
        Rows rows;
        for (const SchemaEntry& entry : schema.entries) {
            if (entry.name != "t")
                continue;
            readTable(pages, *header, static_cast<std::uint32_t>(entry.rootPage), bounds, [&](const StoredRow& row) {
                rows[row.rowid] = row.values.empty() ? "" : textOf(row.values[0], *header);
                return true;
            });
        }
        return rows;
    }

    Rows pagesRows(const LogBounds& bounds) const {
        LoggedFilePages pages(file(), bounds);
        return pagesRows(pages);
    }

    static LogBounds generously() { return {.until = std::chrono::steady_clock::now() + 60s}; }

private:
    TemporaryDirectory folder_;
};

TEST_F(LoggedPagesTest, EachPageIsReadFromTheLastCommitOfItAsSQLiteReadsIt) {
    const Bytes whole = log();
    ASSERT_GT(framesIn(whole), 20U);
    const std::size_t middle = framesIn(whole) / 2;
    const auto lastCommit = [&whole] {
        std::size_t last = 0;
        for (std::size_t frame = 0; frame < framesIn(whole); ++frame) {
            if (bigEndianAt(whole, frameAt(frame) + 4) != 0)
                last = frame;
        }
        return last;
    }();
    struct Case {
        std::string name;
        std::function<void(Bytes&)> damage;
        /// Rows that SQLite's reading of the case must give, which tell that the case is what it says.
        std::size_t rows;
        bool changedInTheLog;
    };
    const std::vector<Case> cases{
        {"the whole log", [](Bytes&) {}, 120, true},
        {"its last transaction cut before its commit", [&](Bytes& log) { log.resize(frameAt(lastCommit)); }, 120,
         false},
        {"the last frame cut short", [&](Bytes& log) { log.resize(log.size() - 1); }, 120, false},
        {"a byte of a page half-way changed", [&](Bytes& log) { log[frameAt(middle) + frameHeaderLength + 100] ^= 1; },
         0, false},
        {"a frame's salt half-way changed", [&](Bytes& log) { log[frameAt(middle) + 8] ^= 1; }, 0, false},
        {"a frame's checksum half-way changed", [&](Bytes& log) { log[frameAt(middle) + 23] ^= 1; }, 0, false},
        {"a frame half-way of page 0", [&](Bytes& log) { putBigEndian(log, frameAt(middle), 0); }, 0, false},
        {"the header's checksum changed", [](Bytes& log) { log[31] ^= 1; }, 40, false},
        {"the header of another version", [](Bytes& log) { putBigEndian(log, 4, 3007001); }, 40, false},
        {"its checksums in big-endian words", asBigEndianLog, 120, true},
        {"no log", [](Bytes& log) { log.clear(); }, 40, false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        Bytes damaged = whole;
        each.damage(damaged);
        setLog(damaged);
        Rows sqlite;
        try {
            sqlite = sqlitesRows();
        } catch (const SQLite::Exception& error) {
            // SQLite opens no file beside a log of another version: the file's own pages are what is left of it.
            EXPECT_EQ(error.getErrorCode(), SQLITE_CANTOPEN) << error.what();
            fs::remove(logOf(file()));
            sqlite = sqlitesRows();
        }
        if (each.rows != 0) {
            EXPECT_EQ(sqlite.size(), each.rows);
        } else {
            // Some of the commits before the damage.
            EXPECT_GT(sqlite.size(), 40U);
            EXPECT_LT(sqlite.size(), 120U);
        }
        EXPECT_EQ(sqlite.at(1) == "changed in the log", each.changedInTheLog);
        EXPECT_EQ(pagesRows(generously()), sqlite);
        EXPECT_EQ(asItStandsRows(), sqlite);
    }
}

// A program that still has the file open may write the log into it as it is read, and begin the log anew over it.
TEST_F(LoggedPagesTest, AFrameThatALogBegunAnewWroteOverGivesTheFilesPageInstead) {
    const Rows before = sqlitesRows();
    LoggedFilePages pages(file(), generously());
    {
        SQLite::Database db(file().string(), SQLite::OPEN_READWRITE);
        db.exec("PRAGMA wal_checkpoint(RESTART); UPDATE t SET v = 'after the log began anew' WHERE rowid > 100");
        sqlite3_db_config(db.getHandle(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    }
    EXPECT_EQ(pagesRows(pages), before);
}

TEST_F(LoggedPagesTest, ALogBeyondItsBoundsIsNotReadAndTheFilesOwnPagesStand) {
    const std::uint64_t logSize = fs::file_size(logOf(file()));
    const Rows withLog = pagesRows(generously());
    ASSERT_EQ(withLog.size(), 120U);
    struct Case {
        std::string name;
        LogBounds bounds;
        LogReading reading;
    };
    const std::vector<Case> cases{
        {"at its largest", {.until = generously().until, .largestLog = logSize}, LogReading::Read},
        {"a byte larger", {.until = generously().until, .largestLog = logSize - 1}, LogReading::TooLarge},
        {"out of time", {.until = std::chrono::steady_clock::now() - 1s}, LogReading::OutOfTime},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        LoggedFilePages pages(file(), each.bounds);
        EXPECT_EQ(pages.reading(), each.reading);
        EXPECT_EQ(pagesRows(pages).size(), each.reading == LogReading::Read ? 120U : 40U);
    }
}

} // namespace
} // namespace quobble
