#pragma once

#include <string>
#include <string_view>

namespace SQLite {
class Database;
class Exception;
} // namespace SQLite

// SQLite reads the bytes that a file lacks, as one cut short by a copy or a download does, as zeros, without a word, so
// that a table that lacks the end of its last page answers every statement with values that were never written. The
// game opens its table through a way of reading that never does so.
namespace quobble {

/// What a read of the table's file makes of the bytes that the file lacks.
enum class LackingBytes {
    /// A read that needs any of them fails, as a damaged file does: no value comes from them.
    Refused,
    // They read as these, so that a value that reads alike either way is wholly in the file.
    AsZeros,
    AsOnes,
};

/// The name of the SQLite VFS that reads so, for `SQLite::Database`. The journal and the log read as they are, and an
/// empty file reads as the new table that it is.
const char* vfsFor(LackingBytes bytes);

/// Whether the connection, opened through the way that refuses them, has refused a read that needed bytes that the file
/// lacks, even where SQLite told of it only as a finding of its check.
bool refusedLackingBytes(SQLite::Database& db);

/// A read that needed bytes that the file lacks.
bool meansLackingBytes(const SQLite::Exception& error);

/// What the game says of a file that lacks bytes of its pages.
inline constexpr std::string_view lackingBytesDamage = "it lacks bytes of its pages, as a file cut short does";

/// What SQLite says of the error, or where it is one of lacking bytes, what the file lacks, in the game's words.
std::string damageOf(const SQLite::Exception& error);

} // namespace quobble
