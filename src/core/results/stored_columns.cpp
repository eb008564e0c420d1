#include "core/results/stored_columns.h"

#include "core/results/table_shape.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

namespace quobble {

namespace {

std::string upper(std::string_view text) {
    std::string result(text);
    std::ranges::transform(result, result.begin(), [](unsigned char letter) { return std::toupper(letter); });
    return result;
}

/// SQLite's affinity of a declared type, by its rules in their order.
enum class Affinity { Integer, Text, Blob, Real, Numeric };

Affinity affinityOf(std::string_view type) {
    const std::string declared = upper(type);
    const auto has = [&declared](std::string_view part) { return declared.find(part) != std::string::npos; };
    if (has("INT"))
        return Affinity::Integer;
    if (has("CHAR") || has("CLOB") || has("TEXT"))
        return Affinity::Text;
    if (has("BLOB") || declared.empty())
        return Affinity::Blob;
    if (has("REAL") || has("FLOA") || has("DOUB"))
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

/// What the default of a column, as SQLite keeps its expression, reads as; a null where it reads as nothing.
StoredValue defaultOf(SQLite::Database& memory, const SqliteBounds& bounds, const SQLite::Column& expression) {
    if (expression.isNull())
        return {};
    try {
        SQLite::Statement value(memory, "SELECT " + expression.getString());
        return value.executeStep() ? storedValueOf(value.getColumn(0)) : StoredValue{};
    } catch (const SQLite::Exception& error) {
        if (bounds.reached(error))
            throw;
        return {};
    }
}

/// What a statement that failed with `result` leaves: false, unless a bound of the reading stopped it, which throws.
bool failed(SQLite::Database& memory, const SqliteBounds& bounds, int result) {
    if (bounds.reached(SQLite::Exception(memory.getHandle(), result)))
        throw SQLite::Exception(memory.getHandle(), result);
    return false;
}

/// Runs the one statement, where `sql` holds one alone. Says whether it did.
bool runAlone(SQLite::Database& memory, const SqliteBounds& bounds, std::string_view sql) {
    sqlite3_stmt* prepared = nullptr;
    const char* tail = nullptr;
    const int result =
        sqlite3_prepare_v2(memory.getHandle(), sql.data(), static_cast<int>(sql.size()), &prepared, &tail);
    const std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)> statement(prepared, sqlite3_finalize);
    if (result != SQLITE_OK)
        return failed(memory, bounds, result);
    const std::string_view rest(tail, static_cast<std::size_t>(sql.data() + sql.size() - tail));
    if (!statement || !std::ranges::all_of(rest, [](unsigned char character) { return std::isspace(character); }))
        return false;
    const int stepped = sqlite3_step(statement.get());
    if (stepped != SQLITE_DONE)
        return failed(memory, bounds, stepped);
    return true;
}

} // namespace

std::optional<StoredLayout> storedLayout(std::string_view createTable, SqliteBounds& bounds) {
    SQLite::Database memory(":memory:", SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    bounds.bound(memory);
    if (!runAlone(memory, bounds, createTable))
        return std::nullopt;
    // One ordinary table with the rows' numbers, whatever its name, or nothing that the pages can give as SQLite would.
    SQLite::Statement tables(memory, "SELECT name, type, wr FROM pragma_table_list WHERE schema = 'main' AND name NOT "
                                     "LIKE 'sqlite\\_%' ESCAPE '\\'");
    if (!tables.executeStep() || tables.getColumn(1).getString() != "table" || tables.getColumn(2).getInt() != 0)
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
        StoredValue absent;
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
                            .absent = defaultOf(memory, bounds, columns.getColumn(3)),
                            .isKey = columns.getColumn(4).getInt() != 0});
    }
    // The key is the row's number only where it is one column declared "INTEGER", for which SQLite makes no index.
    SQLite::Statement keyIndex(memory, "SELECT EXISTS (SELECT 1 FROM pragma_index_list(?1) WHERE origin = 'pk')");
    keyIndex.bind(1, table);
    keyIndex.executeStep();
    const bool keyIsRowNumber =
        std::ranges::count_if(declared, &Declared::isKey) == 1 && keyIndex.getColumn(0).getInt() == 0;

    StoredLayout layout;
    for (std::size_t own = 0; own < levelColumns.size(); ++own) {
        const auto found = std::ranges::find_if(
            declared, [&](const Declared& column) { return sameName(column.name, levelColumns[own].name); });
        if (found == declared.end())
            continue;
        const Affinity affinity = affinityOf(found->type);
        layout[own] = StoredColumn{
            .at = found->isKey && keyIsRowNumber && sameName(found->type, "INTEGER") ? std::nullopt
                                                                                     : std::optional(found->at),
            .absent = found->absent,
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
