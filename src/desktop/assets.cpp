/*
 * Finds the directory of assets and tells whether a name in it is a regular file. The first
 * question about a name looks at the disk and keeps the answer in found_, which asked() lists
 * from, so a file that comes or goes later is not noticed.
 */
#include "desktop/assets.h"

#include "engine/environment.h"
#include "engine/log.h"

namespace quobble {

namespace fs = std::filesystem;

fs::path Assets::locate() {
    fs::path directory = environmentVariable("QUOBBLE_ASSETS_DIR");
    if (directory.empty()) {
        // A build tree has them beside the program.
        const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
        directory = programs / "assets";
        if (!fs::is_directory(directory))
            directory = (programs / QUOBBLE_ASSETS_FROM_PROGRAM).lexically_normal();
    }
    // A directory named by the variable is checked here too: a wrong one throws and does not fall
    // back to the program's own.
    if (!fs::is_directory(directory))
        throw std::runtime_error("the assets directory is missing: " + directory.string());
    return directory;
}

bool Assets::has(const std::string& name) {
    // A new name goes in as false; a known one keeps its answer and is not reported again.
    const auto [entry, isNew] = found_.try_emplace(name);
    if (isNew) {
        std::error_code ignored;
        const fs::file_status status = fs::status(pathOf(name), ignored);
        entry->second = fs::is_regular_file(status);
        if (!entry->second)
            reportProblem(fs::exists(status) ? "unusable asset: " + name + ": it is not a regular file"
                                             : "missing asset: " + name);
    }
    return entry->second;
}

std::set<std::string> Assets::asked(std::optional<bool> found) const {
    std::set<std::string> names;
    for (const auto& [name, isFound] : found_) {
        if (!found || isFound == *found)
            names.insert(name);
    }
    return names;
}

} // namespace quobble
