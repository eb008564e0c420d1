/*
 * Runs each table reading on a `TableWalk` made for that one call, and builds the schema on top.
 * `readSchema` walks the tree at page 1 and turns each row into an entry as it is handed over;
 * returning false ends the walk.
 */
#include "sqlite_format/table_pages.h"

#include "sqlite_format/table_walk.h"

namespace quobble {

TableReading readTable(PageSource& source, const FileHeader& header, std::uint32_t root, const ReadingBounds& bounds,
                       const std::function<bool(const StoredRow&)>& row) {
    return TableWalk(source, header, bounds, row).walk(root);
}

TableReading readTableAndStrays(PageSource& source, const FileHeader& header, std::uint32_t root,
                                std::span<const std::uint32_t> otherRoots, const ReadingBounds& bounds,
                                const std::function<bool(const StoredRow&)>& row) {
    return TableWalk(source, header, bounds, row).walkWithStrays(root, otherRoots);
}

Schema readSchema(PageSource& source, const FileHeader& header, const ReadingBounds& bounds, std::size_t mostEntries,
                  std::size_t mostBytes) {
    Schema schema;
    std::size_t bytes = 0;
    schema.reading = readTable(source, header, 1, bounds, [&](const StoredRow& row) {
        // Exactly `mostEntries` entries still fit: only a further row sets `tooLong`. That row is
        // not kept, yet `reading.rowsRead` has counted it.
        if (schema.entries.size() == mostEntries) {
            schema.tooLong = true;
            return false;
        }
        // A cut or short record may lack columns: they read as empty, and the entry is kept.
        const auto text = [&](std::size_t column) {
            return column < row.values.size() ? textOf(row.values[column], header) : std::string();
        };
        constexpr std::size_t rootColumn = 3;
        const bool hasRoot =
            rootColumn < row.values.size() && row.values[rootColumn].kind == StoredValue::Kind::Integer;
        SchemaEntry entry{.type = text(0),
                          .name = text(1),
                          .tableName = text(2),
                          .rootPage = hasRoot ? row.values[rootColumn].integer : 0,
                          .sql = text(4)};
        // Counted before the entry is kept: with `mostBytes` 100 and 90 taken, 10 more fit, but an
        // entry of 11 is dropped whole.
        bytes += entry.type.size() + entry.name.size() + entry.tableName.size() + entry.sql.size();
        if (bytes > mostBytes) {
            schema.tooLong = true;
            return false;
        }
        schema.entries.push_back(std::move(entry));
        return true;
    });
    return schema;
}

} // namespace quobble
