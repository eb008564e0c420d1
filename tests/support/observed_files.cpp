/*
 * Puts itself in front of SQLite's default VFS and passes its calls on to it, with hooks, a count
 * of sleeps and made-up failures on the way. Calls on the VFS find their ObservedFiles through
 * `pAppData`; calls on an open file find it, and the real file, in the `File` that `open` filled
 * in. The constructor makes this VFS the default, and the destructor gives that place back, so a
 * connection is observed only if it opens in between.
 */
#include "support/observed_files.h"

#include <cstddef>
#include <cstring>
#include <new>

namespace quobble {

/// SQLite's structures are C's: a file is a block of its size, which this one's file opens in, after its own header.
struct ObservedFilesAccess {
    // SQLite knows only a `sqlite3_file*`, which is cast to this type and back, so `base` must
    // stay the first member.
    struct File {
        sqlite3_file base;
        ObservedFiles* owner;
        // A pointer, as SQLite hands over raw memory in which no constructor runs: `open` makes
        // the string and `close` deletes it.
        std::string* name;
        sqlite3_file* real;
    };

    static ObservedFiles& of(sqlite3_vfs* vfs) { return *static_cast<ObservedFiles*>(vfs->pAppData); }
    static sqlite3_vfs& real(sqlite3_vfs* vfs) { return *of(vfs).real_; }
    static sqlite3_file* real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }
    static const sqlite3_io_methods& methods(sqlite3_file* file) { return *real(file)->pMethods; }

    // The name goes even where the real close fails, as SQLite doesn't close a file twice.
    static int close(sqlite3_file* file) {
        const int result = methods(file).xClose(real(file));
        delete reinterpret_cast<File*>(file)->name;
        return result;
    }
    static int read(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset) {
        const File& observed = *reinterpret_cast<File*>(file);
        // A read of the 100 bytes of the header still passes, while one of a page of 4096 bytes
        // fails. A log such as "data.db-wal" doesn't end with ".db", so it stays readable.
        constexpr int headerBytes = 100;
        if (observed.owner->tableUnreadable && observed.name->ends_with(".db") && amount > headerBytes)
            return SQLITE_IOERR_READ;
        return methods(file).xRead(real(file), into, amount, offset);
    }
    static int write(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset) {
        const File& observed = *reinterpret_cast<File*>(file);
        // The hook comes before the look at `diskFull`, so it also hears of writes that then fail,
        // and may set the flag to fail the very write that it is told of.
        if (observed.owner->onWrite)
            observed.owner->onWrite(*observed.name);
        if (observed.owner->diskFull)
            return SQLITE_FULL;
        return methods(file).xWrite(real(file), from, amount, offset);
    }
    static int truncate(sqlite3_file* file, sqlite3_int64 size) { return methods(file).xTruncate(real(file), size); }
    static int sync(sqlite3_file* file, int flags) {
        const File& observed = *reinterpret_cast<File*>(file);
        // Told before the real sync, so what was written may not be on the disk yet while the hook
        // runs.
        if (observed.owner->onSync)
            observed.owner->onSync(*observed.name);
        return methods(file).xSync(real(file), flags);
    }
    static int fileSize(sqlite3_file* file, sqlite3_int64* size) { return methods(file).xFileSize(real(file), size); }
    static int lock(sqlite3_file* file, int level) { return methods(file).xLock(real(file), level); }
    static int unlock(sqlite3_file* file, int level) { return methods(file).xUnlock(real(file), level); }
    static int checkReservedLock(sqlite3_file* file, int* out) {
        return methods(file).xCheckReservedLock(real(file), out);
    }
    static int fileControl(sqlite3_file* file, int operation, void* argument) {
        return methods(file).xFileControl(real(file), operation, argument);
    }
    static int sectorSize(sqlite3_file* file) { return methods(file).xSectorSize(real(file)); }
    static int deviceCharacteristics(sqlite3_file* file) { return methods(file).xDeviceCharacteristics(real(file)); }
    static int shmMap(sqlite3_file* file, int region, int size, int extend, void volatile** at) {
        return methods(file).xShmMap(real(file), region, size, extend, at);
    }
    static int shmLock(sqlite3_file* file, int offset, int count, int flags) {
        return methods(file).xShmLock(real(file), offset, count, flags);
    }
    static void shmBarrier(sqlite3_file* file) { methods(file).xShmBarrier(real(file)); }
    static int shmUnmap(sqlite3_file* file, int deleteFlag) { return methods(file).xShmUnmap(real(file), deleteFlag); }
    static int fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** at) {
        return methods(file).xFetch(real(file), offset, amount, at);
    }
    static int unfetch(sqlite3_file* file, sqlite3_int64 offset, void* at) {
        return methods(file).xUnfetch(real(file), offset, at);
    }

    // The values follow the order of SQLite's structure. Version 3 tells SQLite that the shared
    // memory calls, which a write-ahead log needs, and `fetch` and `unfetch` are there; they go
    // straight to the real file's methods, which must therefore have them too.
    static constexpr sqlite3_io_methods ioMethods{3,
                                                  close,
                                                  read,
                                                  write,
                                                  truncate,
                                                  sync,
                                                  fileSize,
                                                  lock,
                                                  unlock,
                                                  checkReservedLock,
                                                  fileControl,
                                                  sectorSize,
                                                  deviceCharacteristics,
                                                  shmMap,
                                                  shmLock,
                                                  shmBarrier,
                                                  shmUnmap,
                                                  fetch,
                                                  unfetch};

    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        auto& observed = *reinterpret_cast<File*>(file);
        // The real file lies right behind this one in the same block: with four pointers of 8
        // bytes each, it begins at byte 32.
        observed.real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<std::byte*>(file) + sizeof(File));
        // The real VFS gets itself as the first argument, not `vfs`, as it may look for its own
        // data there.
        const int result = real(vfs).xOpen(&real(vfs), name, observed.real, flags, outFlags);
        // SQLite closes a file only where its methods are set.
        if (observed.real->pMethods == nullptr) {
            // No `close` will follow, so this returns before the name is made, which would leak.
            // The methods decide and not `result`: a failed open that did set them is still closed
            // by SQLite, and `close` then needs the fields below.
            observed.base.pMethods = nullptr;
            return result;
        }
        observed.owner = &of(vfs);
        // SQLite opens temporary files without a name, and a string can't be made from null.
        observed.name = new std::string(name != nullptr ? name : "");
        observed.base.pMethods = &ioMethods;
        return result;
    }
    static int remove(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
        // Told while the file is still there, and whether or not the deletion then succeeds.
        if (of(vfs).onDelete)
            of(vfs).onDelete(name, syncDirectory != 0);
        return real(vfs).xDelete(&real(vfs), name, syncDirectory);
    }
    static int access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
        return real(vfs).xAccess(&real(vfs), name, flags, out);
    }
    static int fullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
        return real(vfs).xFullPathname(&real(vfs), name, size, out);
    }
    static int randomness(sqlite3_vfs* vfs, int size, char* out) {
        return real(vfs).xRandomness(&real(vfs), size, out);
    }
    static int sleep(sqlite3_vfs* vfs, int microseconds) {
        // Counted before the hook runs, so `sleeps()` asked from within it includes this sleep.
        // The hook can let go of the lock that is waited for, and the connection finds it free
        // after the sleep.
        ++of(vfs).sleeps_;
        if (of(vfs).onSleep)
            of(vfs).onSleep();
        return real(vfs).xSleep(&real(vfs), microseconds);
    }
    static int currentTime(sqlite3_vfs* vfs, double* out) { return real(vfs).xCurrentTime(&real(vfs), out); }
    static int lastError(sqlite3_vfs* vfs, int size, char* out) {
        return real(vfs).xGetLastError(&real(vfs), size, out);
    }
    static int currentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
        return real(vfs).xCurrentTimeInt64(&real(vfs), out);
    }
};

// Looked up before this VFS is registered: afterwards the default would be this one, and its calls
// would go round in circles.
ObservedFiles::ObservedFiles() : real_(sqlite3_vfs_find(nullptr)) {
    using Access = ObservedFilesAccess;
    // SQLite allocates `szOsFile` bytes for each file, so the size covers both `File` and the real
    // file behind it. It also sizes the buffer for `fullPathname` by `mxPathname`, which must suit
    // the real VFS that fills it. Version 2 is what makes SQLite look at `xCurrentTimeInt64`.
    vfs_ = {.iVersion = 2,
            .szOsFile = static_cast<int>(sizeof(Access::File)) + real_->szOsFile,
            .mxPathname = real_->mxPathname,
            .zName = "observed",
            .pAppData = this,
            .xOpen = Access::open,
            .xDelete = Access::remove,
            .xAccess = Access::access,
            .xFullPathname = Access::fullPathname,
            .xRandomness = Access::randomness,
            .xSleep = Access::sleep,
            .xCurrentTime = Access::currentTime,
            .xGetLastError = Access::lastError,
            .xCurrentTimeInt64 = Access::currentTimeInt64};
    // The 1 makes it the default, which connections that name no VFS take.
    sqlite3_vfs_register(&vfs_, 1);
}

ObservedFiles::~ObservedFiles() {
    sqlite3_vfs_unregister(&vfs_);
    // Registering a VFS again does no harm and makes it the default, which the removal alone
    // doesn't promise for this one.
    sqlite3_vfs_register(real_, 1);
}

} // namespace quobble
