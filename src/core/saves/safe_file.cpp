#include "core/saves/safe_file.h"

#include "engine/log.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <cerrno>
#include <random>
#include <system_error>

namespace quobble {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

/// Opens a new file beside `path` under a name that no other writer can choose, so that two writes never mix. It gets
/// the mode of any new file, as the saves always have.
int createDraft(const fs::path& path, fs::path& draft) {
    std::random_device random;
    for (;;) {
        const fs::path name = fmt::format("{}.new-{:08x}", path.string(), random());
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0)
            draft = name;
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
}

/// Leaves `draft` empty if there is none to remove.
std::error_code writeDraft(const fs::path& path, std::string_view content, fs::path& draft) {
    const int descriptor = createDraft(path, draft);
    if (descriptor < 0)
        return lastError();
    std::error_code error;
    while (!content.empty() && !error) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written >= 0)
            content.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            error = lastError();
    }
    if (!error && fsync(descriptor) != 0)
        error = lastError();
    if (close(descriptor) != 0 && !error)
        error = lastError();
    return error;
}

/// A rename or a deletion lasts through a power cut only once the directory that records it has reached the disk.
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

bool replaceFile(const fs::path& path, std::string_view content) {
    fs::path draft;
    std::error_code error = writeDraft(path, content, draft);
    if (!error)
        fs::rename(draft, path, error);
    if (!error) {
        syncDirectoryOf(path);
        return true;
    }
    reportProblem(fmt::format("can't save {}: {}", path.string(), error.message()));
    if (!draft.empty())
        unlink(draft.c_str());
    return false;
}

void moveAside(const fs::path& path, std::string_view reason) {
    const fs::path name = freeNameBeside(path);
    std::error_code error;
    fs::rename(path, name, error);
    const std::string outcome =
        error ? "can't move it aside: " + error.message() : "it is kept as " + name.filename().string();
    reportProblem(fmt::format("{} is damaged ({}); {}", path.string(), reason, outcome));
}

bool deleteFile(const fs::path& path) {
    std::error_code error;
    if (fs::remove(path, error))
        syncDirectoryOf(path);
    if (error)
        reportProblem(fmt::format("can't delete {}: {}", path.string(), error.message()));
    return !error;
}

} // namespace quobble
