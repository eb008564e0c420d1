#include "core/saves/table_rows.h"

#include "core/saves/level_table.h"
#include "core/saves/table_file.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <string>

namespace quobble {

using SQLite::Database;

namespace {

/// In the statements that write a row, ?1 and ?2 pick the level, and the results follow in the order of
/// `resultColumns`.
constexpr int firstResultParameter = 3;
/// As `readRows` selects them, after the mode and the level.
constexpr int firstResultColumn = 2;

/// Enough for every row that the game makes many times over, and few enough that a view of another program's that
/// never ends is given up in a moment.
constexpr int readSteps = 10'000'000;
constexpr int stepsACall = 1000;

/// Adds each row as it is read, so that those read before an error are kept.
void readRowsInto(Database& db, const Layout& layout, Rows& rows) {
    if (!layout.made)
        return;
    // Each lacking column reads as the completion gives it: the mode as the classic one, any other as 0.
    std::string added;
    for (const std::string_view lacking : layout.lacking)
        added += fmt::format(", {} AS {}", lacking == "GameMode" ? static_cast<int>(GameMode::Classic) : 0, lacking);
    std::string columns;
    for (const ResultColumn column : resultColumns)
        columns += ", " + inRange(column);
    SQLite::Statement query(db, fmt::format("SELECT GameMode, levelNo{} FROM (SELECT *{} FROM levelInfo) WHERE {}",
                                            columns, added, isGameLevel()));
    while (query.executeStep()) {
        ResultValues values{};
        for (std::size_t at = 0; at < values.size(); ++at)
            values[at] = query.getColumn(static_cast<int>(at) + firstResultColumn).getInt64();
        const LevelInfo row = rowOf(values);
        const auto [place, isNew] =
            rows.try_emplace({GameMode{query.getColumn(0).getInt()}, query.getColumn(1).getInt()}, row);
        if (!isNew)
            place->second = atLeastBoth(place->second, row);
    }
}

} // namespace

Rows readRows(Database& db, const Layout& layout) {
    Rows rows;
    readRowsInto(db, layout, rows);
    return rows;
}

Rows readableRows(const std::filesystem::path& file) {
    Rows rows;
    int calls = 0;
    try {
        const std::unique_ptr<Database> db = openAsItStands(file);
        sqlite3_progress_handler(
            db->getHandle(), stepsACall,
            [](void* calls) { return ++*static_cast<int*>(calls) > readSteps / stepsACall ? 1 : 0; }, &calls);
        if (const std::optional<Layout> layout = layoutAsItIs(*db))
            readRowsInto(*db, *layout, rows);
    } catch (const SQLite::Exception&) {
        // What was read before is kept.
    }
    return rows;
}

void writeRow(Database& db, LevelKey level, const LevelInfo& row) {
    std::string assignments;
    std::string names;
    std::string parameters;
    for (std::size_t at = 0; at < resultColumns.size(); ++at) {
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
    if (withValues(fmt::format("UPDATE levelInfo SET {} WHERE GameMode = ?1 AND levelNo = ?2", assignments)).exec() ==
        0)
        withValues(fmt::format("INSERT INTO levelInfo (GameMode, levelNo{}) VALUES (?1, ?2{})", names, parameters))
            .exec();
}

} // namespace quobble
