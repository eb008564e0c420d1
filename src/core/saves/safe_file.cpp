#include "core/saves/safe_file.h"

#include "engine/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>

namespace quobble {

namespace fs = std::filesystem;

namespace {

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

std::error_code writeAndSync(const fs::path& path, std::string_view content) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "wbe"));
    const bool written = file && std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
                         std::fflush(file.get()) == 0 && fsync(fileno(file.get())) == 0;
    return written ? std::error_code{} : std::error_code{errno, std::generic_category()};
}

/// A rename lasts through a power cut only once the directory that records it has reached the disk.
void syncDirectoryOf(const fs::path& path) {
    const fs::path directory = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const int descriptor = open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0)
        return;
    fsync(descriptor);
    close(descriptor);
}

fs::path freeNameBeside(const fs::path& path) {
    std::error_code ignored;
    for (int number = 1;; ++number) {
        fs::path name = fmt::format("{}.damaged-{}", path.string(), number);
        if (!fs::exists(fs::symlink_status(name, ignored)))
            return name;
    }
}

} // namespace

void replaceFile(const fs::path& path, std::string_view content) {
    const fs::path draft = path.string() + ".new";
    std::error_code error = writeAndSync(draft, content);
    if (!error)
        fs::rename(draft, path, error);
    if (!error) {
        syncDirectoryOf(path);
        return;
    }
    reportProblem(fmt::format("can't save {}: {}", path.string(), error.message()));
    unlink(draft.c_str());
}

void moveAside(const fs::path& path, std::string_view reason) {
    const fs::path name = freeNameBeside(path);
    std::error_code error;
    fs::rename(path, name, error);
    const std::string outcome =
        error ? "can't move it aside: " + error.message() : "it is kept as " + name.filename().string();
    reportProblem(fmt::format("{} is damaged ({}); {}", path.string(), reason, outcome));
}

void deleteFile(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    if (error)
        reportProblem(fmt::format("can't delete {}: {}", path.string(), error.message()));
}

} // namespace quobble
