/*
 * Turns rows of levelInfo into the game's map of levels and writes single levels back. Reading
 * wraps the table in a subquery that supplies the columns it lacks, selects the game's levels from
 * that, and merges each row into the map, so one query serves every layout. Writing names the
 * result columns directly and so needs a table that already has them all.
 */
#include "core/results/table_rows.h"

#include "core/results/level_table.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>

#include <string>

namespace quobble {

using SQLite::Database;

namespace {

/// In the statements that write a row, ?1 and ?2 pick the level, and the results follow in the order of
/// `resultColumns`.
constexpr int firstResultParameter = 3;
/// As `levelRowColumns` has them, after the mode and the level.
constexpr int firstResultColumn = 2;

} // namespace

// The mode and the level stay first, since readers take the results from index 2 on.
std::string levelRowColumns() {
    std::string columns = "GameMode, levelNo";
    for (const ResultColumn column : resultColumns)
        columns += ", " + inRange(column);
    return columns;
}

std::string completedRows(const Layout& layout, std::string_view before, std::string_view where) {
    // Each lacking column reads as the completion gives it: the mode as the classic one, any other as 0.
    std::string added;
    for (const std::string_view lacking : layout.lacking)
        added += fmt::format(", {} AS {}", lacking == "GameMode" ? static_cast<int>(GameMode::Classic) : 0, lacking);
    // `before` stands directly against the star, so unless empty it must end in a comma, as
    // "rowid, " does.
    return fmt::format("(SELECT {}*{} FROM levelInfo{})", before, added, where);
}

void addLevelRow(Rows& rows, LevelKey level, const ResultValues& values) {
    const LevelInfo row = rowOf(values);
    const auto [place, isNew] = rows.try_emplace(level, row);
    // try_emplace leaves a row already there untouched, so a second row of the level is merged
    // here instead of being lost.
    if (!isNew)
        place->second = atLeastBoth(place->second, row);
}

void readRowsInto(Rows& rows, Database& db, const Layout& layout) {
    // Without the table the SELECT would throw; `rows` stays as the caller passed it.
    if (!layout.made)
        return;
    SQLite::Statement query(
        db, fmt::format("SELECT {} FROM {} WHERE {}", levelRowColumns(), completedRows(layout), isGameLevel()));
    while (query.executeStep()) {
        ResultValues values{};
        for (std::size_t at = 0; at < values.size(); ++at)
            values[at] = query.getColumn(static_cast<int>(at) + firstResultColumn).getInt64();
        addLevelRow(rows, {GameMode{query.getColumn(0).getInt()}, query.getColumn(1).getInt()}, values);
    }
}

Rows readRows(Database& db, const Layout& layout) {
    Rows rows;
    readRowsInto(rows, db, layout);
    return rows;
}

void writeRow(Database& db, LevelKey level, const LevelInfo& row) {
    std::string assignments;
    std::string names;
    std::string parameters;
    for (std::size_t at = 0; at < resultColumns.size(); ++at) {
        // The first result gets ?3 and the next ?4, in both statements, so the same binding serves
        // either.
        const auto parameter = static_cast<int>(at) + firstResultParameter;
        assignments += fmt::format("{}{} = ?{}", at == 0 ? "" : ", ", resultColumns[at].name, parameter);
        names += fmt::format(", {}", resultColumns[at].name);
        parameters += fmt::format(", ?{}", parameter);
    }
    const auto withValues = [&](const std::string& sql) {
        SQLite::Statement statement(db, sql);
        statement.bind(1, static_cast<int>(level.mode));
        statement.bind(2, level.levelNo);
        const ResultValues values = valuesOf(row);
        for (std::size_t at = 0; at < values.size(); ++at)
            statement.bind(static_cast<int>(at) + firstResultParameter, values[at]);
        return statement;
    };
    // SQLite counts the rows that the UPDATE matches, even where their values stay the same, so 0
    // means that the level has no row. Where it has two, both are set and nothing is inserted.
    if (withValues(fmt::format("UPDATE levelInfo SET {} WHERE GameMode = ?1 AND levelNo = ?2", assignments)).exec() ==
        0)
        withValues(fmt::format("INSERT INTO levelInfo (GameMode, levelNo{}) VALUES (?1, ?2{})", names, parameters))
            .exec();
}

} // namespace quobble
