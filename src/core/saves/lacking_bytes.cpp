#include "core/saves/lacking_bytes.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Exception.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace quobble {

namespace {

/// A way of reading, over whichever VFS is SQLite's default as a file is opened, which does all the rest.
struct Way : sqlite3_vfs {
    LackingBytes bytes = LackingBytes::Refused;
};

/// A file opened through a way, over the one that the VFS under it opened.
struct File : sqlite3_file {
    sqlite3_file* under = nullptr;
    /// Only the table's own file: SQLite reads a journal or a log to its end, and knows where it ends.
    std::optional<LackingBytes> lacking;
    /// A read was refused, as it needed bytes that the file lacks.
    bool refused = false;
};

sqlite3_file* fileUnder(sqlite3_file* file) {
    return static_cast<File*>(file)->under;
}

sqlite3_vfs* vfsUnder(sqlite3_vfs* /*way*/) {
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

/// What SQLite reads of a file as it opens it, before it reads the first page; a file that holds less is told as it
/// reads that page.
constexpr int openingRead = 100;

/// A file that doesn't even begin as a table is no table cut short, and SQLite says what it is.
bool beginsAsTable(sqlite3_file* under) {
    constexpr std::string_view magic{"SQLite format 3\0", 16};
    std::array<char, magic.size()> start{};
    return under->pMethods->xRead(under, start.data(), static_cast<int>(start.size()), 0) == SQLITE_OK &&
           std::string_view(start.data(), start.size()) == magic;
}

int read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* under = fileUnder(file);
    const int result = under->pMethods->xRead(under, buffer, amount, offset);
    const std::optional<LackingBytes> lacking = static_cast<File*>(file)->lacking;
    if (result != SQLITE_IOERR_SHORT_READ || !lacking || (offset == 0 && amount <= openingRead))
        return result;
    sqlite3_int64 size = 0;
    if (under->pMethods->xFileSize(under, &size) != SQLITE_OK)
        return SQLITE_IOERR_READ;
    // An empty file is a new table, which lacks nothing; the VFS under it has filled the rest with zeros.
    if (size == 0 || !beginsAsTable(under))
        return result;
    switch (*lacking) {
    case LackingBytes::Refused: static_cast<File*>(file)->refused = true; return SQLITE_IOERR_CORRUPTFS;
    case LackingBytes::AsZeros:
    case LackingBytes::AsOnes: {
        const auto held = static_cast<int>(std::clamp<sqlite3_int64>(size - offset, 0, amount));
        std::memset(static_cast<char*>(buffer) + held, *lacking == LackingBytes::AsOnes ? 0xff : 0, amount - held);
        return SQLITE_OK;
    }
    }
    return result;
}

int close(sqlite3_file* file) {
    sqlite3_file* under = fileUnder(file);
    const int result = under->pMethods->xClose(under);
    sqlite3_free(under);
    return result;
}

/// Every read goes through `read`: SQLite maps no file into memory through a VFS of the second version.
template <int version>
constexpr sqlite3_io_methods methods{
    .iVersion = version,
    .xClose = close,
    .xRead = read,
    .xWrite = Forward<&sqlite3_io_methods::xWrite>::call,
    .xTruncate = Forward<&sqlite3_io_methods::xTruncate>::call,
    .xSync = Forward<&sqlite3_io_methods::xSync>::call,
    .xFileSize = Forward<&sqlite3_io_methods::xFileSize>::call,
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

int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* place, int flags, int* openedFlags) {
    auto* file = new (place) File{};
    sqlite3_vfs* under = vfsUnder(vfs);
    file->under = static_cast<sqlite3_file*>(sqlite3_malloc(under->szOsFile));
    if (file->under == nullptr)
        return SQLITE_NOMEM;
    std::memset(file->under, 0, static_cast<std::size_t>(under->szOsFile));
    const int result = under->xOpen(under, name, file->under, flags, openedFlags);
    if (result != SQLITE_OK) {
        // The VFS under it wants its file closed once it has methods, even where the open failed.
        if (file->under->pMethods != nullptr)
            file->under->pMethods->xClose(file->under);
        sqlite3_free(file->under);
        return result;
    }
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0)
        file->lacking = static_cast<Way*>(vfs)->bytes;
    file->pMethods = file->under->pMethods->iVersion >= 2 ? &methods<2> : &methods<1>;
    return SQLITE_OK;
}

Way wayOver(const sqlite3_vfs* under, LackingBytes bytes, const char* name) {
    Way way;
    static_cast<sqlite3_vfs&>(way) = {
        .iVersion = 2,
        .szOsFile = static_cast<int>(sizeof(File)),
        .mxPathname = under->mxPathname,
        .pNext = nullptr,
        .zName = name,
        .pAppData = nullptr,
        .xOpen = open,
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
    way.bytes = bytes;
    return way;
}

/// The three ways, registered once for the whole process and never taken back, as SQLite keeps a pointer to each.
class Ways {
public:
    Ways() {
        const sqlite3_vfs* under = sqlite3_vfs_find(nullptr);
        if (under == nullptr)
            throw std::runtime_error("SQLite has no VFS");
        ways_ = {wayOver(under, LackingBytes::Refused, "quobble-lacking-refused"),
                 wayOver(under, LackingBytes::AsZeros, "quobble-lacking-as-zeros"),
                 wayOver(under, LackingBytes::AsOnes, "quobble-lacking-as-ones")};
        for (Way& way : ways_)
            sqlite3_vfs_register(&way, 0);
    }

    const char* nameOf(LackingBytes bytes) const { return ways_.at(static_cast<std::size_t>(bytes)).zName; }

private:
    std::array<Way, 3> ways_;
};

} // namespace

const char* vfsFor(LackingBytes bytes) {
    static const Ways ways;
    return ways.nameOf(bytes);
}

bool refusedLackingBytes(SQLite::Database& db) {
    sqlite3_file* file = nullptr;
    if (sqlite3_file_control(db.getHandle(), "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK ||
        file == nullptr || (file->pMethods != &methods<1> && file->pMethods != &methods<2>))
        return false;
    return static_cast<File*>(file)->refused;
}

bool meansLackingBytes(const SQLite::Exception& error) {
    return error.getExtendedErrorCode() == SQLITE_IOERR_CORRUPTFS;
}

std::string damageOf(const SQLite::Exception& error) {
    return meansLackingBytes(error) ? std::string(lackingBytesDamage) : error.what();
}

} // namespace quobble
