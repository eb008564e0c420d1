#include "core/results/table_shape.h"

#include "core/results/level_table.h"
#include "core/saves/quoted.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace quobble {

namespace {

[[noreturn]] void damaged(const std::string& reason) {
    throw SQLite::Exception(reason, SQLITE_CORRUPT);
}

bool isWordCharacter(char character) {
    const auto byte = static_cast<unsigned char>(character);
    return std::isalnum(byte) || character == '_' || character == '$' || byte >= 0x80;
}

/// The words and signs of a statement as SQLite reads them: names without their quotes, all in one case.
std::vector<std::string> tokensOf(std::string_view sql) {
    std::vector<std::string> tokens;
    std::size_t at = 0;
    while (at < sql.size()) {
        const char character = sql[at];
        std::size_t end = at + 1;
        std::string_view token = sql.substr(at, 1);
        if (std::isspace(static_cast<unsigned char>(character))) {
            at = end;
            continue;
        }
        if (character == '"' || character == '`' || character == '\'' || character == '[') {
            end = std::min(sql.find(character == '[' ? ']' : character, at + 1), sql.size());
            token = sql.substr(at + 1, end - at - 1);
            ++end;
        } else if (isWordCharacter(character)) {
            end = std::find_if_not(sql.begin() + at, sql.end(), isWordCharacter) - sql.begin();
            token = sql.substr(at, end - at);
        }
        tokens.push_back(lowered(token));
        at = end;
    }
    return tokens;
}

const LevelColumn* gameColumn(std::string_view name) {
    const auto* const found =
        std::ranges::find_if(levelColumns, [name](const LevelColumn& column) { return sameName(column.name, name); });
    return found == levelColumns.end() ? nullptr : &*found;
}

const LevelColumn& keyColumn = levelColumns.front();

/// A column of the table as the file declares it.
struct Declared {
    std::string name;
    std::string type;
    bool isKey = false;
};

std::vector<Declared> declaredColumns(SQLite::Database& db) {
    std::vector<Declared> declared;
    SQLite::Statement columns(db, "SELECT name, type, pk FROM pragma_table_xinfo('levelInfo')");
    while (columns.executeStep()) {
        declared.push_back({.name = columns.getColumn(0).getString(),
                            .type = columns.getColumn(1).getString(),
                            .isKey = columns.getColumn(2).getInt() != 0});
    }
    return declared;
}

/// The game's columns that the table doesn't declare.
std::vector<const LevelColumn*> lackedColumns(const std::vector<Declared>& columns) {
    std::vector<const LevelColumn*> lacked;
    for (const LevelColumn& own : levelColumns) {
        if (std::ranges::none_of(columns, [&own](const Declared& column) { return sameName(column.name, own.name); }))
            lacked.push_back(&own);
    }
    return lacked;
}

/// Of the game's, holding whole numbers, and the key only where the game has it.
void requireOwnColumn(const Declared& column) {
    const LevelColumn* own = gameColumn(column.name);
    if (own == nullptr)
        damaged(fmt::format("levelInfo has a column {} of its own", quotedName(column.name)));
    const std::string type = lowered(column.type);
    // Only a column declared just so is the number of its row.
    const bool asDeclared =
        own == &keyColumn ? column.isKey && type == "integer" : !column.isKey && type.find("int") != std::string::npos;
    if (!asDeclared)
        damaged(fmt::format("levelInfo declares its column {} otherwise than the game", quotedName(column.name)));
}

/// The statement that made the table holds its columns as they are declared, and nothing more: no constraint, default,
/// collation or option, which would each make some of the game's statements fail or do something else.
void requireOwnStatement(std::string_view statement, const std::vector<Declared>& columns) {
    std::string own = "CREATE TABLE levelInfo (";
    for (const Declared& column : columns) {
        own += fmt::format("{}\"{}\" {}{}", &column == &columns.front() ? "" : ", ", column.name, column.type,
                           column.isKey ? " PRIMARY KEY" : "");
    }
    if (tokensOf(statement) != tokensOf(own + ")"))
        damaged("levelInfo is made with more than the game makes it with");
}

/// Whether SQLite made the object of itself: the statistics that ANALYZE keeps, the counter of AUTOINCREMENT, or an
/// index for one of a table's constraints, which has no statement and shows in the table's. Any other object may answer
/// the game's statements, whatever it is named: a name of SQLite's own can still be written into the schema.
bool isSqlitesOwn(std::string_view type, std::string_view name, std::string_view table, bool hasStatement) {
    static constexpr std::array<std::string_view, 5> ownTables{"sqlite_sequence", "sqlite_stat1", "sqlite_stat2",
                                                               "sqlite_stat3", "sqlite_stat4"};
    if (type == "table")
        return std::ranges::find(ownTables, name) != ownTables.end();
    const std::string indexPrefix = fmt::format("sqlite_autoindex_{}_", table);
    if (type != "index" || hasStatement || !name.starts_with(indexPrefix) || name.size() == indexPrefix.size())
        return false;
    return std::ranges::all_of(name.substr(indexPrefix.size()),
                               [](char digit) { return std::isdigit(static_cast<unsigned char>(digit)) != 0; });
}

} // namespace

std::string lowered(std::string_view text) {
    std::string result(text);
    // Of ASCII alone, whatever the locale, as SQLite folds them.
    std::ranges::transform(result, result.begin(), [](unsigned char letter) {
        return letter >= 'A' && letter <= 'Z' ? static_cast<char>(letter - 'A' + 'a') : static_cast<char>(letter);
    });
    return result;
}

bool sameName(std::string_view name, std::string_view other) {
    return lowered(name) == lowered(other);
}

Layout requireOwnShape(SQLite::Database& db) {
    std::optional<std::string> statement;
    SQLite::Statement objects(db, "SELECT type, name, tbl_name, sql FROM sqlite_schema");
    while (objects.executeStep()) {
        const std::string type = objects.getColumn(0).getString();
        const std::string name = objects.getColumn(1).getString();
        if (type == "table" && sameName(name, "levelInfo"))
            statement = objects.getColumn(3).getString();
        // SQLite refuses a schema that holds an object of any kind but its own four, which need no quotes.
        else if (!isSqlitesOwn(type, name, objects.getColumn(2).getString(), !objects.getColumn(3).isNull()))
            damaged(fmt::format("it holds the {} {}, which the game did not make", type, quotedName(name)));
    }
    if (!statement)
        return {};

    const std::vector<Declared> columns = declaredColumns(db);
    std::ranges::for_each(columns, requireOwnColumn);
    requireOwnStatement(*statement, columns);

    Layout layout{.made = true};
    for (const LevelColumn* own : lackedColumns(columns)) {
        // No statement adds the key, and without the level's number no row is any level's.
        if (own == &keyColumn || sameName(own->name, "levelNo"))
            damaged(fmt::format("levelInfo lacks the column {}", quotedName(own->name)));
        layout.lacking.push_back(own->name);
    }
    return layout;
}

std::optional<Layout> layoutAsItIs(SQLite::Database& db) {
    Layout layout{.made = true};
    for (const LevelColumn* own : lackedColumns(declaredColumns(db))) {
        if (sameName(own->name, "levelNo"))
            return std::nullopt;
        // The rows are read without their numbers.
        if (own != &keyColumn)
            layout.lacking.push_back(own->name);
    }
    return layout;
}

std::vector<std::string> completeLayout(SQLite::Database& db, const Layout& layout) {
    std::vector<std::string> mends;
    for (const std::string_view lacking : layout.lacking) {
        const LevelColumn& own = *gameColumn(lacking);
        db.exec(fmt::format("ALTER TABLE levelInfo ADD {} {}", own.name, own.type));
        // The oldest layout has no mode, as it knew the classic levels alone. In any other table, a row without a mode
        // is no row that play makes, and is left out as one of no level of the game.
        if (sameName(own.name, "GameMode")) {
            db.exec(fmt::format("UPDATE levelInfo SET GameMode = {}", static_cast<int>(GameMode::Classic)));
            continue;
        }
        db.exec(fmt::format("UPDATE levelInfo SET {} = 0", own.name));
        mends.push_back(
            fmt::format("levelInfo lacked the column {}, which is added, 0 in every row", quotedName(own.name)));
    }
    db.exec(createLevelTable());
    const std::vector<std::string> values = mendValues(db);
    mends.insert(mends.end(), values.begin(), values.end());
    return mends;
}

} // namespace quobble
