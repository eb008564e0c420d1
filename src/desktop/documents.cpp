/*
 * Chooses, prepares and locks the directory of the saves, and makes temporary directories that go
 * with their object. The directory is created and checked before the lock is taken, since the lock
 * file lies inside it. The kernel drops the lock when the process ends, so a lock file left behind
 * keeps nobody out.
 */
#include "desktop/documents.h"

#include "engine/environment.h"
#include "engine/log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace quobble {

namespace fs = std::filesystem;

fs::path defaultDocumentsDirectory() {
    // The base directory rules say to ignore a relative path.
    if (const fs::path dataHome = environmentVariable("XDG_DATA_HOME"); dataHome.is_absolute())
        return dataHome / "quobble";
    if (const fs::path home = environmentVariable("HOME"); !home.empty())
        return home / ".local/share/quobble";
    throw std::runtime_error("there is no home directory to keep the saves in; name a place with --data-dir");
}

DocumentsLock::DocumentsLock(const fs::path& directory) {
    const fs::path file = directory / "quobble.lock";
    // Not inherited by the programs that the game starts, which could outlive it.
    descriptor_ = open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (descriptor_ < 0)
        throw std::system_error(errno, std::generic_category(), "cannot use the lock file " + file.string());
    holds_ = flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
    if (holds_)
        return;
    // Kept at once, as the calls that follow may change errno.
    const int reason = errno;
    if (reason == EWOULDBLOCK) {
        // The destructor does not run for an object whose constructor throws, so the descriptor is
        // closed here.
        close(descriptor_);
        throw std::runtime_error("the game is already running on the saves in " + directory.string());
    }
    // A file system without locks still has the saves' own safeguards.
    reportProblem("cannot lock " + file.string() + ": " + std::generic_category().message(reason));
}

DocumentsLock::~DocumentsLock() {
    // Closing gives up the lock. The file stays.
    close(descriptor_);
}

DocumentsLock prepareDocumentsDirectory(const fs::path& directory) {
    std::error_code error;
    // A directory that exists already is no error.
    fs::create_directories(directory, error);
    if (!error && access(directory.c_str(), R_OK | W_OK | X_OK) != 0)
        error.assign(errno, std::generic_category());
    if (error)
        throw std::system_error(error, "cannot use the data directory " + directory.string());
    // Built in place in the caller, so no second object closes the same descriptor.
    return DocumentsLock(directory);
}

TemporaryDirectory::TemporaryDirectory() {
    // mkdtemp writes the name it chose over the six X's in this string.
    std::string pattern = fs::temp_directory_path() / "quobble-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    // Takes the error, as an exception leaving a destructor would end the program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace quobble
