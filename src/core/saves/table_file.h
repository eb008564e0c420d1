#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string_view>

namespace SQLite {
class Database;
class Exception;
} // namespace SQLite

// The file of the table of results, with the files that SQLite keeps beside it.
namespace quobble {

/// What SQLite names after the table's file: the log, its index, and the journal of a rollback, which it looks for even
/// beside a table that keeps a log. Each belongs to the table, and goes where it goes.
inline constexpr std::array<std::string_view, 3> tableCompanions{"-wal", "-shm", "-journal"};

/// Throws UnreadableSave unless the file and each of its companions is missing, or is a regular file, and no link, that
/// opens for reading and for writing. Never blocks, even on a pipe or a device.
void requireUsableTable(const std::filesystem::path& path);

/// Opens it, or makes it, once those checks pass: never through a link, and on guard against a schema that another
/// program wrote. Throws UnreadableSave, or SQLite::Exception.
std::unique_ptr<SQLite::Database> openTable(const std::filesystem::path& path, int busyTimeoutMs);

/// The file isn't a table, or is one of a shape or a content that the game doesn't make.
bool meansDamage(const SQLite::Exception& error);
/// Another program holds the file.
bool meansBusy(const SQLite::Exception& error);

} // namespace quobble
