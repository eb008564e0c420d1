#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace SQLite {
class Database;
}

namespace quobble {

/// What became of the file that the connection had open, as another program left the path.
enum class TableLoss {
    /// Another file stands at the path.
    Replaced,
    /// Nothing does.
    Deleted,
    /// A link does, which the game never writes through, even one to the file itself.
    Linked,
};

/// The game's one connection to the table of results, always to the file that stands at the path: opened, or made,
/// with the start's checks, with its log turned on where no other program reads the file, let go where another program
/// moved the file, and moved aside with its companions where the file is damaged. Nothing it does waits for another
/// program longer than the wait that its caller set.
class TableConnection {
public:
    using OnLost = std::function<void(TableLoss)>;

    /// `onLost` is told each time the file that the connection had open is found gone from the path, before the file
    /// that stands there now is opened.
    TableConnection(std::filesystem::path path, OnLost onLost);
    TableConnection(const TableConnection&) = delete;
    TableConnection& operator=(const TableConnection&) = delete;
    /// Closes as `close` does.
    ~TableConnection();

    const std::filesystem::path& path() const { return path_; }
    /// Throws UnreadableSave when the file, or one that SQLite keeps beside it, is there and is a link, or no regular
    /// file that opens for reading and writing.
    void requireUsable() const;
    /// Whether anything stands at the path, a link to nothing too.
    bool isThere() const;

    /// The connection to the file at the path, opened when it is first needed. Where the file that it had open has
    /// left the path, it is closed as `close` closes it, `onLost` is told, and the file there now is opened. Tries to
    /// turn the log on until it is on. Throws UnreadableSave and SQLite::Exception.
    SQLite::Database& use();
    /// Whether the file that the connection has open still stands at the path, as no link. Without a connection, true.
    bool isAtPath() const;

    /// Brings the table from any older layout, or from nothing, to one row a level, and puts right each value that play
    /// can't leave in it, each told in a line, at the caller's pace. Throws SQLite::Exception.
    void completeLayout();
    /// Whether `completeLayout` has run to its end on this connection.
    bool isComplete() const { return complete_; }

    /// The file is damaged: it is moved aside with its log and the log's index as they stand, and the connection closes
    /// without writing the log into it.
    void setAside(std::string_view reason);
    /// Closes the connection, if there is one. Where its file has left the path, what the log holds goes into that file
    /// first, and the log is emptied, so that it is never read with the file that stands there now; where another
    /// program's read keeps it from being emptied, the log and its index leave the path, unless another program put
    /// its own there.
    void close();

private:
    /// A file as the file system knows it, whatever its name.
    struct FileId {
        dev_t device;
        ino_t inode;
        bool operator==(const FileId&) const = default;
    };

    static std::optional<FileId> idOf(const std::filesystem::path& path);
    /// Tries to turn the log on, and to commit without waiting for the disk where it is on, without waiting for
    /// another program.
    void turnOnLog();
    /// Notes which files at the companions' paths are the connection's own log and index.
    void noteCompanions();
    void closeMoved();
    /// Deletes each companion at the path that is the connection's own.
    void removeOwnCompanions();

    std::filesystem::path path_;
    OnLost onLost_;
    std::unique_ptr<SQLite::Database> db_;
    /// The log is not on yet, or its pace of commits not set, which another program kept the connection from.
    bool logPending_ = false;
    bool complete_ = false;
    /// The log and its index that the connection opened, once they are known.
    std::optional<FileId> ownLog_;
    std::optional<FileId> ownIndex_;
};

} // namespace quobble
