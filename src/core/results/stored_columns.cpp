#include "core/results/stored_columns.h"

#include "core/results/table_shape.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>
#include <string>

namespace quobble {

namespace {

/// SQLite's affinity of a declared type, by its rules in their order.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(std::string_view type) {
    const std::string declared = lowered(type);
    const auto has = [&declared](std::string_view part) { return declared.find(part) != std::string::npos; };
    if (has("int"))
        return Affinity::Integer;
    if (has("char") || has("clob") || has("text"))
        return Affinity::Text;
    if (has("blob") || declared.empty())
        return Affinity::Blob;
    if (has("real") || has("floa") || has("doub"))
        return Affinity::Real;
    return Affinity::Numeric;
}

StoredValue storedValueOf(const SQLite::Column& column) {
    if (column.isInteger())
        return {.kind = StoredValue::Kind::Integer, .integer = column.getInt64()};
    if (column.isFloat())
        return {.kind = StoredValue::Kind::Real, .real = column.getDouble()};
    if (column.isNull())
        return {};
    const auto* bytes = static_cast<const std::uint8_t*>(column.getBlob());
    return {.kind = column.isText() ? StoredValue::Kind::Text : StoredValue::Kind::Blob,
            .bytes = {bytes, bytes + column.getBytes()}};
}

using Authorizer = int (*)(void*, int, const char*, const char*, const char*, const char*);

bool inMain(const char* database) {
    return database != nullptr && std::string_view(database) == "main";
}

bool isNamed(const char* name, std::string_view expected) {
    return name != nullptr && sameName(name, expected);
}

/// SQLite's record of the schema, which any creation writes.
bool isSchemaTable(const char* name) {
    return name != nullptr && std::string_view(name) == "sqlite_master";
}

/// All that the file's statement may ask of SQLite as it is prepared: to make `levelInfo` in `main`, with the indexes
/// of its own constraints and AUTOINCREMENT's counter, and to write that into the schema. Anything else, an attachment,
/// a pragma, a select to fill the table, a temporary or virtual table, is refused. It notes whether it saw the table
/// made, as a statement may ask nothing at all of it, as VACUUM doesn't.
int allowTheTablesCreation(void* sawTable, int action, const char* first, const char* second, const char* database,
                           const char* /*triggerOrView*/) {
    switch (action) {
    case SQLITE_CREATE_TABLE:
        if (inMain(database) && isNamed(first, "levelInfo")) {
            *static_cast<bool*>(sawTable) = true;
            return SQLITE_OK;
        }
        return inMain(database) && isNamed(first, "sqlite_sequence") ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_CREATE_INDEX: return inMain(database) && isNamed(second, "levelInfo") ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_READ:
        return inMain(database) && (isSchemaTable(first) || isNamed(first, "levelInfo")) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_INSERT:
    case SQLITE_UPDATE: return inMain(database) && isSchemaTable(first) ? SQLITE_OK : SQLITE_DENY;
    // Named by a constraint or a computed column, which the creation checks and never calls.
    case SQLITE_FUNCTION: return SQLITE_OK;
    default: return SQLITE_DENY;
    }
}

/// A connection in memory that reaches no file, loads nothing and runs no trigger or view, within `bounds`.
void closeOff(SQLite::Database& memory, SqliteBounds& bounds) {
    bounds.bound(memory);
    sqlite3* handle = memory.getHandle();
    sqlite3_limit(handle, SQLITE_LIMIT_ATTACHED, 0);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(handle, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
}

/// What preparing the addition of a column with a default asks of SQLite: to change the table `absent`, through
/// SQLite's own rewrite of its statement in the schema. A default that isn't a constant has SQLite look for rows first,
/// which is refused, as SQLite would refuse that default all the same.
int allowTheDefaultsColumn(void* sawAddition, int action, const char* first, const char* second, const char* database,
                           const char* /*triggerOrView*/) {
    static constexpr std::array<std::string_view, 3> rewrite{"printf", "substr", "length"};
    switch (action) {
    case SQLITE_ALTER_TABLE:
        if (inMain(first) && isNamed(second, "absent")) {
            *static_cast<bool*>(sawAddition) = true;
            return SQLITE_OK;
        }
        return SQLITE_DENY;
    case SQLITE_READ:
    case SQLITE_UPDATE: return inMain(database) && isSchemaTable(first) ? SQLITE_OK : SQLITE_DENY;
    case SQLITE_FUNCTION:
        return second != nullptr && std::ranges::find(rewrite, std::string_view(second)) != rewrite.end() ? SQLITE_OK
                                                                                                          : SQLITE_DENY;
    default: return SQLITE_DENY;
    }
}

/// What a statement that failed with `result` leaves: false, unless a bound of the reading stopped it, which throws.
bool failed(SQLite::Database& memory, const SqliteBounds& bounds, int result) {
    if (bounds.reached(SQLite::Exception(memory.getHandle(), result)))
        throw SQLite::Exception(memory.getHandle(), result);
    return false;
}

/// Runs `sql` where it is one statement alone, no EXPLAIN, and `allow` lets all that preparing it asks, with `noted`
/// left true by it. Says whether it ran to its end.
bool runAlone(SQLite::Database& memory, const SqliteBounds& bounds, std::string_view sql, Authorizer allow,
              bool& noted) {
    sqlite3* handle = memory.getHandle();
    // Until it has run: SQLite prepares it again where the schema changed meanwhile.
    sqlite3_set_authorizer(handle, allow, &noted);
    const auto allowAll = [](sqlite3* db) { sqlite3_set_authorizer(db, nullptr, nullptr); };
    const std::unique_ptr<sqlite3, decltype(allowAll)> allowing(handle, allowAll);
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    const int result = sqlite3_prepare_v2(handle, sql.data(), static_cast<int>(sql.size()), &prepared, &tail);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
    if (result != SQLITE_OK)
        return failed(memory, bounds, result);
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!statement || !noted || sqlite3_stmt_isexplain(statement.get()) != 0 ||
        !std::ranges::all_of(rest, [](unsigned char character) { return std::isspace(character); }))
        return false;
    const int stepped = sqlite3_step(statement.get());
    if (stepped != SQLITE_DONE)
        return failed(memory, bounds, stepped);
    return true;
}

/// A declared type of the affinity.
std::string_view typeOf(Affinity affinity) {
    switch (affinity) {
    case Affinity::Integer: return "INTEGER";
    case Affinity::Text: return "TEXT";
    case Affinity::Blob: return "";
    case Affinity::Real: return "REAL";
    case Affinity::Numeric: return "NUMERIC";
    }
    return "";
}

/// A default as its declaration gives it, from the text that SQLite keeps of it: that of a name alone, which reads as
/// its text, or of what stood within parentheses, which SQLite keeps without them.
std::string asDeclared(const std::string& kept) {
    const auto isWordCharacter = [](unsigned char character) {
        return std::isalnum(character) != 0 || character == '_' || character == '$' || character >= 0x80;
    };
    const bool quotedName = kept.size() >= 2 && std::string_view("\"`[").find(kept.front()) != std::string_view::npos &&
                            kept.back() == (kept.front() == '[' ? ']' : kept.front());
    if (quotedName || (!kept.empty() && std::ranges::all_of(kept, isWordCharacter)))
        return kept;
    return "(" + kept + ")";
}

/// What a record that holds fewer values than its table has columns gives of a column, as SQLite itself reads it: the
/// value of a column of the same affinity and default added to a row written before it, in a connection of its own.
/// SQLite takes that value from the default only where it is a constant that it works out without calling any function,
/// and reads a null otherwise; it refuses to add a column of any other default to a table with rows, which reads so as
/// a null too.
class AbsentValues {
public:
    explicit AbsentValues(SqliteBounds& bounds) : bounds_(bounds) {
        closeOff(memory_, bounds);
        memory_.exec("CREATE TABLE absent (x); INSERT INTO absent VALUES (NULL)");
    }

    /// Of a column whose default SQLite keeps as `expression`. Where a bound of the reading stops it, that default
    /// alone reads as a null.
    StoredValue of(Affinity affinity, const std::string& expression) {
        const std::string column = fmt::format("c{}", added_++);
        try {
            bool added = false;
            if (!runAlone(memory_, bounds_,
                          fmt::format("ALTER TABLE absent ADD COLUMN {} {} DEFAULT {}", column, typeOf(affinity),
                                      asDeclared(expression)),
                          allowTheDefaultsColumn, added))
                return {};
            SQLite::Statement value(memory_, fmt::format("SELECT {} FROM absent", column));
            return value.executeStep() ? storedValueOf(value.getColumn(0)) : StoredValue{};
        } catch (const SQLite::Exception&) {
            return {};
        }
    }

private:
    SQLite::Database memory_{":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE};
    SqliteBounds& bounds_;
    int added_ = 0;
};

} // namespace

std::optional<StoredLayout> storedLayout(std::string_view createTable, SqliteBounds& bounds) {
    SQLite::Database memory(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    closeOff(memory, bounds);
    bool madeTheTable = false;
    if (!runAlone(memory, bounds, createTable, allowTheTablesCreation, madeTheTable))
        return std::nullopt;
    // One ordinary table with the rows' numbers, or nothing that the pages can give as SQLite would.
    SQLite::Statement tables(memory, "SELECT name, type, wr FROM pragma_table_list WHERE schema = 'main' AND name NOT "
                                     "LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!tables.executeStep() || !sameName(tables.getColumn(0).getString(), "levelInfo") ||
        tables.getColumn(1).getString() != "table" || tables.getColumn(2).getInt() != 0)
        return std::nullopt;
    const std::string table = tables.getColumn(0).getString();
    if (tables.executeStep())
        return std::nullopt;

    SQLite::Statement columns(memory, "SELECT cid, name, type, dflt_value, pk, hidden FROM pragma_table_xinfo(?1) "
                                      "ORDER BY cid");
    columns.bind(1, table);
    struct Declared {
        std::size_t at;
        std::string name;
        std::string type;
        std::optional<std::string> byDefault;
        bool isKey;
    };
    std::vector<Declared> declared;
    while (columns.executeStep()) {
        // A computed column isn't stored, or not where its place says.
        if (columns.getColumn(5).getInt() != 0)
            return std::nullopt;
        declared.push_back({.at = static_cast<std::size_t>(columns.getColumn(0).getInt()),
                            .name = columns.getColumn(1).getString(),
                            .type = columns.getColumn(2).getString(),
                            .byDefault = columns.getColumn(3).isNull()
                                             ? std::nullopt
                                             : std::optional(columns.getColumn(3).getString()),
                            .isKey = columns.getColumn(4).getInt() != 0});
    }
    // The key is the row's number only where it is one column for which SQLite makes no index: one declared "INTEGER",
    // and not "INTEGER PRIMARY KEY DESC".
    SQLite::Statement keyIndex(memory, "SELECT EXISTS (SELECT 1 FROM pragma_index_list(?1) WHERE origin = 'pk')");
    keyIndex.bind(1, table);
    keyIndex.executeStep();
    const bool keyIsRowNumber =
        std::ranges::count_if(declared, &Declared::isKey) == 1 && keyIndex.getColumn(0).getInt() == 0;

    // Only the game's columns' defaults are worked out, and only where there are any.
    std::optional<AbsentValues> absent;
    StoredLayout layout;
    for (std::size_t own = 0; own < levelColumns.size(); ++own) {
        const auto found = std::ranges::find_if(
            declared, [&](const Declared& column) { return sameName(column.name, levelColumns[own].name); });
        if (found == declared.end())
            continue;
        const Affinity affinity = affinityOf(found->type);
        if (found->byDefault && !absent)
            absent.emplace(bounds);
        layout[own] = StoredColumn{
            .at = found->isKey && keyIsRowNumber ? std::nullopt : std::optional(found->at),
            .absent = found->byDefault ? absent->of(affinity, *found->byDefault) : StoredValue{},
            .readsAsReal = affinity == Affinity::Real,
            .comparesAsText = affinity == Affinity::Text,
        };
    }
    const auto levelNo = static_cast<std::size_t>(
        std::ranges::find(levelColumns, std::string_view("levelNo"), &LevelColumn::name) - levelColumns.begin());
    if (!layout[levelNo])
        return std::nullopt;
    return layout;
}

std::optional<StoredValue> valueIn(const StoredRow& row, const StoredColumn& column) {
    if (!column.at)
        return StoredValue{.kind = StoredValue::Kind::Integer, .integer = row.rowid};
    if (*column.at >= row.values.size() && row.cut)
        return std::nullopt;
    StoredValue value = *column.at < row.values.size() ? row.values[*column.at] : column.absent;
    if (column.readsAsReal && value.kind == StoredValue::Kind::Integer)
        value = {.kind = StoredValue::Kind::Real, .real = static_cast<double>(value.integer)};
    return value;
}

} // namespace quobble
