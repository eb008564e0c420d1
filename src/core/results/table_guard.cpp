#include "core/results/table_guard.h"

#include "core/saves/quoted.h"
#include "sqlite_format/logged_pages.h"
#include "sqlite_format/table_pages.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>
#include <unordered_map>

namespace quobble {

namespace {

/// The pages of the file under the game's, as SQLite has it open: read through its own descriptor, under its lock, as
/// another descriptor's close would let go of every lock that SQLite holds on the file.
class PagesUnder final : public PageSource {
public:
    explicit PagesUnder(sqlite3_file* file) : file_(file) {}

    std::uint64_t size() override {
        sqlite3_int64 size = 0;
        if (file_->pMethods->xFileSize(file_, &size) != SQLITE_OK || size < 0)
            throw std::system_error(EIO, std::generic_category());
        return static_cast<std::uint64_t>(size);
    }

    std::size_t read(std::span<std::uint8_t> into, std::uint64_t offset) override {
        const std::uint64_t held = size();
        if (offset >= held)
            return 0;
        const auto amount = static_cast<int>(std::min<std::uint64_t>(into.size(), held - offset));
        if (file_->pMethods->xRead(file_, into.data(), amount, static_cast<sqlite3_int64>(offset)) != SQLITE_OK)
            throw std::system_error(EIO, std::generic_category());
        return static_cast<std::size_t>(amount);
    }

private:
    sqlite3_file* file_;
};

/// Far more than a log of the game's table holds, however long another program keeps the game from writing its log
/// into the table; what SQLite's reading of a log of this size takes is a fraction of a second.
constexpr std::uint64_t largestLog = LogBounds{}.largestLog;
/// What the reading of a log of that size takes at the most, and far less on any disk.
constexpr std::chrono::milliseconds logReadingTime{250};

/// A table read as it stands, with no lock and no log of SQLite's own: SQLite is given the file with the committed
/// pages of the log that stood beside it as it was opened over it, as the game's own reading of its pages reads it.
struct WithLog {
    WithLog(sqlite3_file* under, const char* name)
        : file(under), log(logBeside(name)),
          pages(file, log ? &*log : nullptr,
                {.until = std::chrono::steady_clock::now() + logReadingTime, .largestLog = largestLog}) {}

    PagesUnder file;
    std::optional<FilePages> log;
    LoggedPages pages;
};

/// A file opened through the game's VFS, over the one that the VFS under it opened.
struct File : sqlite3_file {
    sqlite3_file* under = nullptr;
    /// Only the table's own file is guarded: SQLite reads a journal or a log to its end, and knows where it ends.
    bool isTable = false;
    /// A log, whose first read is where SQLite may first read the table's pages, as they lie in the log.
    bool isLog = false;
    bool logLookedAt = false;
    /// Of a table, the log that SQLite has open beside it; of a log, its table.
    File* partner = nullptr;
    /// Of a table read as it stands, with its log.
    std::unique_ptr<WithLog> withLog;
    /// Why a read was refused, where one was.
    std::optional<std::string> refusal;
    /// Of a table, the name that SQLite opened it by.
    const char* name = nullptr;
};

/// The tables open, by the name that SQLite gives each, which it gives their logs too.
class OpenTables {
public:
    void add(const char* name, File* table) {
        const std::scoped_lock locked(mutex_);
        tables_[name] = table;
    }

    void remove(const char* name) {
        const std::scoped_lock locked(mutex_);
        tables_.erase(name);
    }

    File* find(const char* name) {
        const std::scoped_lock locked(mutex_);
        const auto found = tables_.find(name);
        return found == tables_.end() ? nullptr : found->second;
    }

private:
    std::mutex mutex_;
    std::unordered_map<const char*, File*> tables_;
};

OpenTables& openTables() {
    static OpenTables tables;
    return tables;
}

sqlite3_file* fileUnder(sqlite3_file* file) {
    return static_cast<File*>(file)->under;
}

sqlite3_vfs* vfsUnder(sqlite3_vfs* /*guarded*/) {
    return sqlite3_vfs_find(nullptr);
}

template <auto method>
struct Forward;

template <typename Result, typename... Arguments, Result (*sqlite3_io_methods::*method)(sqlite3_file*, Arguments...)>
struct Forward<method> {
    static Result call(sqlite3_file* file, Arguments... arguments) {
        sqlite3_file* under = fileUnder(file);
        return (under->pMethods->*method)(under, arguments...);
    }
};

template <typename Result, typename... Arguments, Result (*sqlite3_vfs::*method)(sqlite3_vfs*, Arguments...)>
struct Forward<method> {
    static Result call(sqlite3_vfs* vfs, Arguments... arguments) {
        sqlite3_vfs* under = vfsUnder(vfs);
        return (under->*method)(under, arguments...);
    }
};

/// What SQLite reads of a file as it opens it, without a lock and before it reads the first page; a file that holds
/// less is told as it reads that page.
constexpr int openingRead = 100;

/// Far more than the game's table takes, with the rows of many more levels than it has, in pages of any size: no table
/// of results comes near. What SQLite's check and the game's reading of a file of this size take is a fraction of a
/// second; of one of a few MiB more, seconds.
constexpr std::uint64_t largestTable = 1024ULL * 1024;
/// The game's schema is one table. However many more another program adds, SQLite would parse them all before the
/// game could see that they are there, and a few hundred thousand take minutes.
constexpr std::size_t mostSchemaEntries = 64;
constexpr std::size_t mostSchemaBytes = std::size_t{64} * 1024;
/// What the reading of a schema of those bounds takes at the most, and far less on any disk.
constexpr std::chrono::milliseconds schemaReadingTime{250};

/// What the game says of a header that SQLite can't use.
std::string wordsFor(HeaderFault fault) {
    switch (fault) {
    case HeaderFault::NotATable: return "file is not a database";
    case HeaderFault::UnreadableVersion: return "it is of a version of SQLite's format that the game can't read";
    case HeaderFault::UnwritableVersion: return "it is of a version of SQLite's format that the game can't write";
    case HeaderFault::UnknownSchemaFormat: return "its schema is of a format that SQLite doesn't know";
    case HeaderFault::UnknownEncoding: return "its text is of an encoding that SQLite doesn't know";
    case HeaderFault::LacksBytes: return std::string(lackingBytesDamage);
    }
    return "file is not a database";
}

/// Why SQLite can't be given the file at all, where it can't, as `pages` give it.
std::optional<std::string> faultOfTable(PageSource& pages) {
    if (const std::optional<HeaderFault> fault = headerFault(pages))
        return wordsFor(*fault);
    if (pages.size() > largestTable)
        return "it is far larger than a table of results can be";
    const std::optional<FileHeader> header = readHeader(pages);
    if (!header)
        return std::nullopt;
    const Schema schema = readSchema(pages, *header, {.until = std::chrono::steady_clock::now() + schemaReadingTime},
                                     mostSchemaEntries, mostSchemaBytes);
    // A schema that is only damaged is SQLite's to tell of.
    if (schema.tooLong || schema.reading.outOfTime || schema.reading.outOfMemory)
        return "its schema is far longer than that of a table of results";
    return std::nullopt;
}

/// Why SQLite can't be given the table at all, as it reads it: with the log's committed pages over the file's, where
/// it has a log open, or was given the log with the file. Throws std::system_error where the disk fails it.
std::optional<std::string> faultOfTable(File& table) {
    if (table.withLog)
        return faultOfTable(table.withLog->pages);
    PagesUnder file(table.under);
    std::optional<PagesUnder> log;
    if (table.partner != nullptr)
        log.emplace(table.partner->under);
    LoggedPages pages(file, log ? &*log : nullptr,
                      {.until = std::chrono::steady_clock::now() + logReadingTime, .largestLog = largestLog});
    switch (pages.reading()) {
    case LogReading::None:
    case LogReading::Read: return faultOfTable(pages);
    case LogReading::TooLarge:
    case LogReading::OutOfTime: return "its log is far larger than that of a table of results";
    case LogReading::Unreadable: throw std::system_error(EIO, std::generic_category());
    }
    return std::nullopt;
}

/// Reads the table as SQLite is given it.
int readTable(File& table, void* buffer, int amount, sqlite3_int64 offset) {
    if (!table.withLog)
        return table.under->pMethods->xRead(table.under, buffer, amount, offset);
    try {
        const std::span into(static_cast<std::uint8_t*>(buffer), static_cast<std::size_t>(amount));
        const std::size_t got = table.withLog->pages.read(into, static_cast<std::uint64_t>(offset));
        if (got == into.size())
            return SQLITE_OK;
        // As the VFS under it does.
        std::fill(into.begin() + static_cast<std::ptrdiff_t>(got), into.end(), 0);
        return SQLITE_IOERR_SHORT_READ;
    } catch (const std::system_error&) {
        return SQLITE_IOERR_READ;
    }
}

int tableSize(File& table, sqlite3_int64* size) {
    if (!table.withLog)
        return table.under->pMethods->xFileSize(table.under, size);
    try {
        *size = static_cast<sqlite3_int64>(table.withLog->pages.size());
        return SQLITE_OK;
    } catch (const std::system_error&) {
        return SQLITE_IOERR_FSTAT;
    }
}

/// A file that doesn't even begin as a table is no table cut short, and SQLite says what it is.
bool beginsAsTable(File& table) {
    std::array<char, fileMagic.size()> start{};
    return readTable(table, start.data(), static_cast<int>(start.size()), 0) == SQLITE_OK &&
           std::string_view(start.data(), start.size()) == fileMagic;
}

int refuse(File& file, std::string why) {
    file.refusal = std::move(why);
    return SQLITE_IOERR_CORRUPTFS;
}

/// Where SQLite first reads a log, it may be about to read the table's first page from it, or its schema.
int readLog(File& log, void* buffer, int amount, sqlite3_int64 offset) {
    if (!log.logLookedAt && log.partner != nullptr) {
        log.logLookedAt = true;
        try {
            if (std::optional<std::string> fault = faultOfTable(*log.partner)) {
                log.partner->refusal = *std::move(fault);
                return SQLITE_IOERR_CORRUPTFS;
            }
        } catch (const std::system_error&) {
            return SQLITE_IOERR_READ;
        }
    }
    return log.under->pMethods->xRead(log.under, buffer, amount, offset);
}

int readFile(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    File& guarded = *static_cast<File*>(file);
    if (guarded.isLog)
        return readLog(guarded, buffer, amount, offset);
    sqlite3_file* under = guarded.under;
    if (!guarded.isTable)
        return under->pMethods->xRead(under, buffer, amount, offset);
    // SQLite reads the first page whole only once it holds its lock on the file and has rolled back any write that was
    // cut short, so that what the game finds there is the table as SQLite is about to read it.
    if (offset == 0 && amount > openingRead) {
        try {
            if (std::optional<std::string> fault = faultOfTable(guarded))
                return refuse(guarded, *std::move(fault));
        } catch (const std::system_error&) {
            return SQLITE_IOERR_READ;
        }
    }
    const int result = readTable(guarded, buffer, amount, offset);
    if (result != SQLITE_IOERR_SHORT_READ || (offset == 0 && amount <= openingRead))
        return result;
    sqlite3_int64 size = 0;
    if (tableSize(guarded, &size) != SQLITE_OK)
        return SQLITE_IOERR_READ;
    // An empty file is a new table, which lacks nothing; the VFS under it has filled the rest with zeros.
    if (size == 0 || !beginsAsTable(guarded))
        return result;
    return refuse(guarded, std::string(lackingBytesDamage));
}

int fileSize(sqlite3_file* file, sqlite3_int64* size) {
    File& guarded = *static_cast<File*>(file);
    return tableSize(guarded, size);
}

int closeFile(sqlite3_file* file) {
    File& guarded = *static_cast<File*>(file);
    if (guarded.partner != nullptr)
        guarded.partner->partner = nullptr;
    if (guarded.isTable)
        openTables().remove(guarded.name);
    sqlite3_file* under = guarded.under;
    const int result = under->pMethods->xClose(under);
    sqlite3_free(under);
    guarded.~File();
    return result;
}

/// Every read goes through `read`: SQLite maps no file into memory through a VFS of the second version.
template <int version>
constexpr sqlite3_io_methods methods{
    .iVersion = version,
    .xClose = closeFile,
    .xRead = readFile,
    .xWrite = Forward<&sqlite3_io_methods::xWrite>::call,
    .xTruncate = Forward<&sqlite3_io_methods::xTruncate>::call,
    .xSync = Forward<&sqlite3_io_methods::xSync>::call,
    .xFileSize = fileSize,
    .xLock = Forward<&sqlite3_io_methods::xLock>::call,
    .xUnlock = Forward<&sqlite3_io_methods::xUnlock>::call,
    .xCheckReservedLock = Forward<&sqlite3_io_methods::xCheckReservedLock>::call,
    .xFileControl = Forward<&sqlite3_io_methods::xFileControl>::call,
    .xSectorSize = Forward<&sqlite3_io_methods::xSectorSize>::call,
    .xDeviceCharacteristics = Forward<&sqlite3_io_methods::xDeviceCharacteristics>::call,
    .xShmMap = version >= 2 ? Forward<&sqlite3_io_methods::xShmMap>::call : nullptr,
    .xShmLock = version >= 2 ? Forward<&sqlite3_io_methods::xShmLock>::call : nullptr,
    .xShmBarrier = version >= 2 ? Forward<&sqlite3_io_methods::xShmBarrier>::call : nullptr,
    .xShmUnmap = version >= 2 ? Forward<&sqlite3_io_methods::xShmUnmap>::call : nullptr,
    .xFetch = nullptr,
    .xUnfetch = nullptr,
};

int openFile(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* place, int flags, int* openedFlags) {
    auto* file = new (place) File{};
    sqlite3_vfs* under = vfsUnder(vfs);
    file->under = static_cast<sqlite3_file*>(sqlite3_malloc(under->szOsFile));
    if (file->under == nullptr) {
        file->~File();
        return SQLITE_NOMEM;
    }
    std::memset(file->under, 0, static_cast<std::size_t>(under->szOsFile));
    const int result = under->xOpen(under, name, file->under, flags, openedFlags);
    if (result != SQLITE_OK) {
        // The VFS under it wants its file closed once it has methods, even where the open failed.
        if (file->under->pMethods != nullptr)
            file->under->pMethods->xClose(file->under);
        sqlite3_free(file->under);
        file->~File();
        return result;
    }
    file->isTable = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    file->isLog = (flags & SQLITE_OPEN_WAL) != 0;
    if (file->isTable && name != nullptr) {
        file->name = sqlite3_filename_database(name);
        if (sqlite3_uri_boolean(name, withLogParameter, 0) != 0) {
            try {
                file->withLog = std::make_unique<WithLog>(file->under, file->name);
            } catch (const std::bad_alloc&) {
                file->under->pMethods->xClose(file->under);
                sqlite3_free(file->under);
                file->~File();
                return SQLITE_NOMEM;
            }
        }
        openTables().add(file->name, file);
    } else if (file->isLog && name != nullptr) {
        file->partner = openTables().find(sqlite3_filename_database(name));
        if (file->partner != nullptr)
            file->partner->partner = file;
    }
    file->pMethods = file->under->pMethods->iVersion >= 2 ? &methods<2> : &methods<1>;
    return SQLITE_OK;
}

/// Over whichever VFS is SQLite's default as a file is opened, which does all that the game's leaves to it.
sqlite3_vfs guardedOver(const sqlite3_vfs* under) {
    return {
        .iVersion = 2,
        .szOsFile = static_cast<int>(sizeof(File)),
        .mxPathname = under->mxPathname,
        .pNext = nullptr,
        .zName = "quobble-guarded",
        .pAppData = nullptr,
        .xOpen = openFile,
        .xDelete = Forward<&sqlite3_vfs::xDelete>::call,
        .xAccess = Forward<&sqlite3_vfs::xAccess>::call,
        .xFullPathname = Forward<&sqlite3_vfs::xFullPathname>::call,
        .xDlOpen = Forward<&sqlite3_vfs::xDlOpen>::call,
        .xDlError = Forward<&sqlite3_vfs::xDlError>::call,
        .xDlSym = Forward<&sqlite3_vfs::xDlSym>::call,
        .xDlClose = Forward<&sqlite3_vfs::xDlClose>::call,
        .xRandomness = Forward<&sqlite3_vfs::xRandomness>::call,
        .xSleep = Forward<&sqlite3_vfs::xSleep>::call,
        .xCurrentTime = Forward<&sqlite3_vfs::xCurrentTime>::call,
        .xGetLastError = Forward<&sqlite3_vfs::xGetLastError>::call,
        .xCurrentTimeInt64 = Forward<&sqlite3_vfs::xCurrentTimeInt64>::call,
        .xSetSystemCall = nullptr,
        .xGetSystemCall = nullptr,
        .xNextSystemCall = nullptr,
    };
}

/// Registered once for the whole process and never taken back, as SQLite keeps a pointer to it.
class Registered {
public:
    Registered() {
        const sqlite3_vfs* under = sqlite3_vfs_find(nullptr);
        if (under == nullptr)
            throw std::runtime_error("SQLite has no VFS");
        vfs_ = guardedOver(under);
        sqlite3_vfs_register(&vfs_, 0);
    }

    const char* name() const { return vfs_.zName; }

private:
    sqlite3_vfs vfs_{};
};

} // namespace

const char* guardedVfs() {
    static const Registered vfs;
    return vfs.name();
}

std::optional<std::string> refusalOf(SQLite::Database& db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.getHandle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || (file->pMethods != &methods<1> && file->pMethods != &methods<2>))
        return std::nullopt;
    return static_cast<File*>(file)->refusal;
}

bool meansRefused(const SQLite::Exception& error) {
    return error.getExtendedErrorCode() == SQLITE_IOERR_CORRUPTFS;
}

std::string damageOf(const SQLite::Exception& error, SQLite::Database* db) {
    if (meansRefused(error) && db != nullptr) {
        if (std::optional<std::string> refusal = refusalOf(*db))
            return *std::move(refusal);
    }
    return escapedControls(error.what());
}

} // namespace quobble
