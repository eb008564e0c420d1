#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace SQLite {
class Database;
class Exception;
} // namespace SQLite

// How the game's SQLite reads the table's file. SQLite reads the bytes that a file lacks, as one cut short by a copy or
// a download does, as zeros, without a word, so that a table that lacks the end of its last page answers every
// statement with values that were never written; and it parses whatever schema the file holds, however long another
// program made it. The game reads its table through a VFS of its own over SQLite's, which refuses both.
namespace quobble {

/// The name of the SQLite VFS through which the game opens its table, for `SQLite::Database`. Through it:
/// - a read of the table's file that needs bytes that the file lacks fails, as a damaged file does: no value comes
///   from them;
/// - as SQLite reads the first page, under its lock and after it has put right any write cut short, the file is
///   refused where it is no table that SQLite can use as it stands (`headerFault`), where it is far larger than a
///   table of results can be, or where its schema is far longer than the game's, before SQLite parses any of it.
/// - the look at the file, as SQLite first reads its first page or its log, counts the committed pages of its log as
///   SQLite reads them, over the file's own, and refuses a log far larger than a table's can be;
/// - a file opened read only as it stands ("immutable"), with `withLogParameter` in its URI, is given to SQLite with
///   the committed pages of the log that stands beside it over its own, as the game's reading of its pages reads them.
/// The journal and the log read as they are, and an empty file reads as the new table that it is.
const char* guardedVfs();

/// The parameter of a URI that has `guardedVfs` give SQLite a file opened as it stands with its log.
inline constexpr const char* withLogParameter = "with_log";

/// What is wrong with the file, in the game's words, where the connection's VFS has refused it.
std::optional<std::string> refusalOf(SQLite::Database& db);

/// A read that the VFS refused.
bool meansRefused(const SQLite::Exception& error);

/// What the game says of a file that lacks bytes of its pages.
inline constexpr std::string_view lackingBytesDamage = "it lacks bytes of its pages, as a file cut short does";

/// What is wrong with the file, in the game's words where the VFS refused it, otherwise in SQLite's.
std::string damageOf(const SQLite::Exception& error, SQLite::Database* db);

} // namespace quobble
