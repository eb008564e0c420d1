#pragma once

#include <filesystem>
#include <memory>

namespace SQLite {
class Database;
}

// The file of the table of results, with the log and the log's index that stand beside it.
namespace quobble {

/// Throws UnreadableSave unless each of the three is missing, or is a regular file, and no link, that opens for reading
/// and for writing. Never blocks, even on a pipe or a device.
void requireUsableTable(const std::filesystem::path& path);

/// Opens it, or makes it, once those checks pass: never through a link, and on guard against a schema that another
/// program wrote. Throws UnreadableSave, or SQLite::Exception.
std::unique_ptr<SQLite::Database> openTable(const std::filesystem::path& path, int busyTimeoutMs);

} // namespace quobble
