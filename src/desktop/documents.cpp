#include "desktop/documents.h"

#include "engine/environment.h"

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

void prepareDocumentsDirectory(const fs::path& directory) {
    std::error_code error;
    fs::create_directories(directory, error);
    if (!error && access(directory.c_str(), R_OK | W_OK | X_OK) != 0)
        error.assign(errno, std::generic_category());
    if (error)
        throw std::system_error(error, "cannot use the data directory " + directory.string());
}

TemporaryDirectory::TemporaryDirectory() {
    std::string pattern = fs::temp_directory_path() / "quobble-XXXXXX";
    if (!mkdtemp(pattern.data()))
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary directory");
    path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

} // namespace quobble
