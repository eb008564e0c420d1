/*
 * Writes the SQL that creates the table and tells usable values from others, and converts rows to
 * plain arrays and back. One condition, holdsRange, decides both what a read through inRange
 * accepts and what mendValues sets to 0, so the two can't disagree.
 */
#include "core/results/level_table.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>

namespace quobble {

namespace {

std::string holdsRange(ResultColumn column) {
    // A fraction, a text or a number past the 64-bit range would each compare as something else again.
    return fmt::format("(typeof({0}) = 'integer' AND {0} BETWEEN 0 AND {1})", column.name, column.most);
}

std::string modeName(GameMode mode) {
    switch (mode) {
    case GameMode::Halloween: return "Halloween";
    case GameMode::Christmas: return "Christmas";
    case GameMode::Classic: break;
    }
    // Classic comes here, and so does a number that is none of the modes, as the switch has no
    // default.
    return "classic";
}

} // namespace

std::string levelName(GameMode mode, int levelNo) {
    return fmt::format("{} level {}", modeName(mode), levelNo);
}

std::string createLevelTable() {
    std::string columns;
    for (const LevelColumn& column : levelColumns)
        columns += fmt::format("{}{} {}", columns.empty() ? "" : ", ", column.name, column.type);
    return fmt::format("CREATE TABLE IF NOT EXISTS levelInfo ({});", columns);
}

ResultValues valuesOf(const LevelInfo& row) {
    // The order must stay that of resultColumns, since rowOf and inRanges go by position. The
    // table's own order differs: there the stars come after both times.
    return {row.totalRetry, row.levelScore, row.totalStar, row.levelTime.count(), row.levelBestTime.count()};
}

LevelInfo rowOf(const ResultValues& values) {
    const auto [starts, score, stars, time, bestTime] = values;
    return {.totalRetry = static_cast<int>(starts),
            .levelScore = static_cast<int>(score),
            .totalStar = static_cast<int>(stars),
            .levelTime = std::chrono::seconds{time},
            .levelBestTime = std::chrono::seconds{bestTime}};
}

std::string inRange(ResultColumn column) {
    return fmt::format("(CASE WHEN {} THEN {} ELSE 0 END)", holdsRange(column), column.name);
}

std::string isGameLevel() {
    std::string modes;
    for (const GameMode mode : allModes)
        modes += fmt::format("{}GameMode = {} AND levelNo BETWEEN 1 AND {}", modes.empty() ? "" : " OR ",
                             static_cast<int>(mode), levelCount(mode));
    // The inner brackets hold the modes' OR together; without them the integer check would bind to
    // the first mode alone.
    return fmt::format("(typeof(levelNo) = 'integer' AND ({}))", modes);
}

std::vector<std::string> mendValues(SQLite::Database& db) {
    std::vector<std::string> mends;
    for (const ResultColumn column : resultColumns) {
        // A NULL is caught too: its typeof is 'null', so holdsRange is false rather than NULL, and
        // NOT makes it true.
        const std::string wrong = fmt::format("{} AND NOT {}", isGameLevel(), holdsRange(column));
        // The rows are counted and the first is named before the update, after which none would
        // match, as 0 is in range.
        SQLite::Statement query(db, "SELECT GameMode, levelNo FROM levelInfo WHERE " + wrong +
                                        " ORDER BY GameMode, levelNo");
        int count = 0;
        std::string first;
        while (query.executeStep()) {
            if (count++ == 0)
                first = levelName(GameMode{query.getColumn(0).getInt()}, query.getColumn(1).getInt());
        }
        if (count == 0)
            continue;
        db.exec(fmt::format("UPDATE levelInfo SET {} = 0 WHERE {}", column.name, wrong));
        mends.push_back(count == 1
                            ? fmt::format("\"{}\" of {} held a value of no use, and is now 0", column.name, first)
                            : fmt::format("\"{}\" of {} and of {} more levels held values of no use, and is "
                                          "now 0 in each",
                                          column.name, first, count - 1));
    }
    return mends;
}

} // namespace quobble
