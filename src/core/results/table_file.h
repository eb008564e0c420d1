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

/// Opens it, or makes it, once those checks pass: never through a link, on guard against a schema that another program
/// wrote, refusing every statement that a trigger or a view would run, and through `guardedVfs`, which refuses, as a
/// damaged file, every read that needs bytes that the file lacks, and a file that SQLite can't use as it stands or that
/// no table of results can be, before SQLite parses it. The connection waits for
/// another program's lock for `busyTimeoutMs` at most, from its first statement on. Throws UnreadableSave, or
/// SQLite::Exception.
std::unique_ptr<SQLite::Database> openTable(const std::filesystem::path& path, int busyTimeoutMs);

/// Opens the file to read it as it stands, where the table can't be used as it is: the file is never written or
/// locked, no journal beside it is read, and it is read through `guardedVfs` with the committed pages of the log that
/// stands beside it as it opens, as SQLite reads a log (the game sets aside one that may be another file's first).
/// What another program put into its schema runs with no function that reaches outside the file. Throws
/// SQLite::Exception.
std::unique_ptr<SQLite::Database> openAsItStands(const std::filesystem::path& path);

/// Throws SQLite::Exception with SQLITE_CORRUPT, as a damaged file does, where SQLite's own check of the file's pages
/// finds anything amiss, or with what `refusalOf` says, where the VFS refused a read: a file cut short, or written over
/// in place, may yet answer every statement.
void requireWhole(SQLite::Database& db);

/// How long the game waits for another program that is writing the table, where nothing else is said.
inline constexpr int usualBusyTimeoutMs = 250;

/// How one use of the table waits: for another program's lock, and for the disk.
struct Pace {
    int busyTimeoutMs = 0;
    /// Even a power cut can't undo a commit once it returns.
    bool durable = false;
};

/// Sets the pace of a connection that `openTable` has just opened. Throws SQLite::Exception.
void setPace(SQLite::Database& db, Pace pace);

/// As the game lets go of the table, which keeps the journal's mode between uses: a program that opens it then follows
/// that mode, and leaves nothing beside it once its write ends. A table of an earlier build, in the log's mode, has its
/// log written into it first, where no other program has it open; otherwise it stays as it is until a later use.
/// Throws nothing.
void leaveInJournalMode(SQLite::Database& db);

/// The file isn't a table, or is one that the VFS refused, or one of a shape or a content that the game doesn't make.
bool meansDamage(const SQLite::Exception& error);
/// Another program holds the file.
bool meansBusy(const SQLite::Exception& error);

} // namespace quobble
