#include "desktop/services/analytics_file.h"

#include "engine/log.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quobble {

AnalyticsFile::~AnalyticsFile() {
    if (descriptor_ >= 0)
        close(descriptor_);
}

void AnalyticsFile::start(const std::string& key) {
    if (key.empty() || descriptor_ >= 0)
        return;
    const std::filesystem::path path = device_.documentsDirectory() / "analytics.log";
    // As the saves are written: never through a link, never blocked by a pipe, and only to a regular file.
    const int descriptor =
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
    struct stat status {};
    if (descriptor >= 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        descriptor_ = descriptor;
        return;
    }
    const std::string reason = descriptor < 0 ? std::strerror(errno) : "it is not a regular file";
    if (descriptor >= 0)
        close(descriptor);
    reportProblem(fmt::format("can't log the usage events in {}: {}", path.string(), reason));
}

void AnalyticsFile::logEvent(const std::string& name) {
    if (descriptor_ < 0)
        return;
    const std::string line = fmt::format("{:%FT%TZ} {}\n", fmt::gmtime(device_.now()), name);
    // One write, so that the line goes whole to the end of the file. A log that can't grow loses the line alone.
    [[maybe_unused]] const ssize_t written = write(descriptor_, line.data(), line.size());
}

} // namespace quobble
