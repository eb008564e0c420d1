/*
 * Works out what can still be had from a levelInfo table after one page of its file is damaged,
 * and measures readableRows against it. An undamaged table is made first, and its bytes are walked
 * as a SQLite b-tree to learn which leaf page holds which row numbers. Once the caller has damaged
 * the file, two yardsticks are built: the rows that SQLite still gives one by one, and the rows
 * whose leaves were not hit. The comparison counts what the reading missed of each, and what it
 * gave that neither SQLite nor the undamaged table supports.
 */
#include "support/damage_truth.h"

#include "core/game_mode.h"
#include "core/results/level_table.h"
#include "core/results/readable_rows.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>

namespace quobble {

namespace {

// The most significant byte comes first, so 0x02 0x00 gives 512. Reading past the end throws,
// because of at().
std::uint32_t bigEndian(const Bytes& bytes, std::size_t at, int length) {
    std::uint32_t number = 0;
    for (int byte = 0; byte < length; ++byte)
        number = number << 8U | bytes.at(at + static_cast<std::size_t>(byte));
    return number;
}

/// The number of 1 to 9 bytes at `at`, and where it ends.
std::int64_t varint(const Bytes& bytes, std::size_t& at) {
    // Each of the first eight bytes gives 7 bits, and its top bit says that another follows. A
    // ninth byte gives all 8. So 0x81 0x05 is 1 * 128 + 5 = 133.
    std::uint64_t number = 0;
    for (int length = 1; length <= 9; ++length) {
        const std::uint8_t byte = bytes.at(at++);
        if (length == 9)
            return static_cast<std::int64_t>(number << 8U | byte);
        number = number << 7U | (byte & 0x7FU);
        if ((byte & 0x80U) == 0)
            break;
    }
    return static_cast<std::int64_t>(number);
}

// Goes down from a page to its leaves and notes their row numbers in cell order. It expects an
// intact tree: a page of any type but 0x05, an interior one, is taken for a leaf.
void addLeaves(const Bytes& file, std::uint32_t pageSize, std::uint32_t page,
               std::map<std::uint32_t, std::vector<std::int64_t>>& leaves) {
    const std::size_t start = std::size_t{page - 1} * pageSize;
    // Page 1 begins with the 100 bytes of the file's own header. The cell offsets still count from
    // the start of the page, which is why both positions are kept.
    const std::size_t header = start + (page == 1 ? 100 : 0);
    const std::uint8_t type = file.at(header);
    const std::uint32_t cells = bigEndian(file, header + 3, 2);
    // An interior page's header is 4 bytes longer, as it ends with the number of the rightmost
    // child.
    const std::size_t pointers = header + (type == 0x05 ? 12 : 8);
    for (std::uint32_t cell = 0; cell < cells; ++cell) {
        std::size_t at = start + bigEndian(file, pointers + std::size_t{cell} * 2, 2);
        if (type == 0x05) {
            addLeaves(file, pageSize, bigEndian(file, at, 4), leaves);
        } else {
            // The payload's size comes first in a leaf cell and is read only to step over it. The
            // row number follows.
            varint(file, at);
            leaves[page].push_back(varint(file, at));
        }
    }
    // The rightmost child has no cell of its own, so the loop above does not reach it.
    if (type == 0x05)
        addLeaves(file, pageSize, bigEndian(file, header + 8, 4), leaves);
}

} // namespace

void makeEveryLevel(const std::filesystem::path& file, int pageSize) {
    SQLite::Database db(file.string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // This has to come before the table is made, since the page size is settled once the database
    // has content.
    db.exec(fmt::format("PRAGMA page_size = {}", pageSize));
    db.exec(createLevelTable());
    SQLite::Transaction transaction(db);
    SQLite::Statement insert(db, "INSERT INTO levelInfo (GameMode, levelNo, totalRetry, levelScore, totalStar, "
                                 "levelTime, levelBestTime) VALUES (?, ?, ?, ?, ?, ?, ?)");
    int played = 0;
    for (const GameMode mode : allModes) {
        for (int level = 1; level <= levelCount(mode); ++level, ++played) {
            // A statement that has run must be reset before it takes new values.
            insert.reset();
            insert.bind(1, static_cast<int>(mode));
            insert.bind(2, level);
            // The values follow from the running count, which goes on from mode to mode, so no two
            // rows have the same score. For a count of 10 they are 3, 1370, 2, 410 and 30.
            insert.bind(3, 2 + played % 9);
            insert.bind(4, 1000 + 37 * played);
            insert.bind(5, played % 4);
            insert.bind(6, 300 + 11 * played);
            insert.bind(7, 20 + played);
            insert.exec();
        }
    }
    transaction.commit();
}

// Asks for one row number at a time, so that a damaged page costs only the rows that SQLite cannot
// reach without it. A file that cannot be opened, or whose columns cannot be listed, gives no
// rows.
RowsByNumber readByEachNumber(const std::filesystem::path& file, const std::vector<std::int64_t>& numbers) {
    RowsByNumber rows;
    std::unique_ptr<SQLite::Database> db;
    try {
        db = std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READONLY);
    } catch (const SQLite::Exception&) {
        return rows;
    }
    // A column that the damage took reads as a table of an older layout's does: the mode as the classic one, any other
    // as 0.
    std::string added;
    // SQLite reads the schema only when it is first needed, so damage there can show here and not
    // at the opening.
    try {
        for (const ResultColumn column : resultColumns) {
            if (db->execAndGet(
                      fmt::format("SELECT count(*) FROM pragma_table_info('levelInfo') WHERE name = '{}'", column.name))
                    .getInt() == 0)
                added += fmt::format(", 0 AS {}", column.name);
        }
        if (db->execAndGet("SELECT count(*) FROM pragma_table_info('levelInfo') WHERE name = 'GameMode'").getInt() == 0)
            added += ", 1 AS GameMode";
    } catch (const SQLite::Exception&) {
        return rows;
    }
    std::string values;
    for (const ResultColumn column : resultColumns)
        values += ", " + inRange(column);
    // The inner query supplies the absent columns under their names. Without them the outer one
    // would name unknown columns and fail for every row.
    const std::string sql = fmt::format("SELECT GameMode, levelNo{} FROM (SELECT *{} FROM levelInfo WHERE rowid = ?1) "
                                        "WHERE {}",
                                        values, added, isGameLevel());
    for (const std::int64_t number : numbers) {
        try {
            // Prepared afresh inside the try, so that a failure at one number leaves the next ones
            // unharmed.
            SQLite::Statement query(*db, sql);
            query.bind(1, number);
            if (!query.executeStep())
                continue;
            ResultValues results{};
            // Columns 0 and 1 are the mode and the level, so the values start at 2, in the order
            // of resultColumns.
            for (std::size_t at = 0; at < results.size(); ++at)
                results[at] = query.getColumn(static_cast<int>(at) + 2).getInt64();
            rows[number] = {.level = {GameMode{query.getColumn(0).getInt()}, query.getColumn(1).getInt()},
                            .values = rowOf(results)};
        } catch (const SQLite::Exception&) {
            // Damage where the row lies: SQLite gives none.
        }
    }
    return rows;
}

LevelRows byLevel(const RowsByNumber& rows) {
    LevelRows levels;
    for (const auto& [number, row] : rows) {
        // Several row numbers may hold the same level. The first row is put in as it is, and later
        // ones are merged into it.
        const auto [place, isNew] = levels.try_emplace(row.level, row.values);
        if (!isNew)
            place->second = atLeastBoth(place->second, row.values);
    }
    return levels;
}

std::map<std::uint32_t, std::vector<std::int64_t>> leavesOf(const Bytes& file, std::uint32_t root) {
    // The field has two bytes, too few for 65536, which the file format writes as 1.
    const std::uint32_t pageSize = bigEndian(file, 16, 2) == 1 ? 65536 : bigEndian(file, 16, 2);
    std::map<std::uint32_t, std::vector<std::int64_t>> leaves;
    addLeaves(file, pageSize, root, leaves);
    return leaves;
}

// A level is missed if it was not read, if its row is none of the given ones, or if merging in the
// expected row would still change it. A read row that is not given counts as foreign, and may
// count as missed as well.
Comparison compare(const LevelRows& read, const LevelRows& bySqlite, const LevelRows& onWholeLeaves,
                   const LevelRows& before) {
    Comparison comparison;
    // A level that both give may come together from each.
    const auto given = [&](LevelKey level) {
        std::vector<LevelInfo> rows;
        const auto sqlite = bySqlite.find(level);
        const auto held = before.find(level);
        if (sqlite != bySqlite.end())
            rows.push_back(sqlite->second);
        if (held != before.end())
            rows.push_back(held->second);
        // With both rows at hand there are three acceptable answers: either row, or the two
        // merged. A level that neither side knows has none.
        if (rows.size() == 2)
            rows.push_back(atLeastBoth(rows[0], rows[1]));
        return rows;
    };
    const auto readAs = [&](LevelKey level) {
        const auto found = read.find(level);
        return found == read.end() ? std::nullopt : std::optional(found->second);
    };
    const auto isGiven = [&](LevelKey level, const LevelInfo& row) {
        const std::vector<LevelInfo> rows = given(level);
        return std::ranges::find(rows, row) != rows.end();
    };
    for (const auto& [level, row] : bySqlite) {
        const std::optional<LevelInfo> kept = readAs(level);
        if (!kept || !isGiven(level, *kept) || atLeastBoth(*kept, row) != *kept)
            ++comparison.missedOfSqlite;
    }
    for (const auto& [level, row] : onWholeLeaves) {
        const std::optional<LevelInfo> kept = readAs(level);
        if (!kept || !isGiven(level, *kept) || atLeastBoth(*kept, row) != *kept)
            ++comparison.missedOfLeaves;
    }
    for (const auto& [level, row] : read) {
        if (!isGiven(level, row))
            ++comparison.foreign;
    }
    return comparison;
}

// The file is made and closed before its bytes are read, so they hold the whole committed table.
// The rows come through the same reader that is later used on the damaged file, which keeps the
// two comparable.
Undamaged undamaged(const std::filesystem::path& file, int pageSize) {
    makeEveryLevel(file, pageSize);
    Undamaged table{.pageSize = static_cast<std::size_t>(pageSize)};
    std::ifstream stream(file, std::ios::binary);
    table.bytes.assign(std::istreambuf_iterator<char>(stream), {});
    SQLite::Database db(file.string(), SQLite::OPEN_READONLY);
    SQLite::Statement numbers(db, "SELECT rowid FROM levelInfo ORDER BY rowid");
    while (numbers.executeStep())
        table.numbers.push_back(numbers.getColumn(0).getInt64());
    table.leaves = leavesOf(
        table.bytes, static_cast<std::uint32_t>(
                         db.execAndGet("SELECT rootpage FROM sqlite_schema WHERE name = 'levelInfo'").getInt64()));
    table.rows = readByEachNumber(file, table.numbers);
    return table;
}

// Expects the file to be damaged already, at the given page, and changes nothing itself.
DamagedReading readDamaged(const Undamaged& table, const std::filesystem::path& file, std::size_t page) {
    RowsByNumber whole;
    for (const auto& [leaf, numbers] : table.leaves) {
        // Damage to page 1 may take the file's header and schema, so no leaf is counted on then.
        // If an interior page was hit, no leaf is left out, and the rows of all of them are
        // expected.
        if (page == 1 || leaf == page)
            continue;
        // The lookup is not checked: every number found in a leaf must also be in the rows of the
        // undamaged table.
        for (const std::int64_t number : numbers)
            whole.insert(*table.rows.find(number));
    }
    DamagedReading reading{.read = readableRows(file).rows,
                           .bySqlite = byLevel(readByEachNumber(file, table.numbers)),
                           .onWholeLeaves = byLevel(whole)};
    reading.comparison = compare(reading.read, reading.bySqlite, reading.onWholeLeaves, byLevel(table.rows));
    return reading;
}

} // namespace quobble
