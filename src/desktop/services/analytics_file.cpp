#include "desktop/services/analytics_file.h"

#include "engine/log.h"

#include <fcntl.h>
#include <fmt/chrono.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace quobble {

void AnalyticsFile::start(const std::string& key) {
    if (key.empty() || log_.get() >= 0)
        return;
    const std::filesystem::path path = device_.documentsDirectory() / "analytics.log";
    // As the saves are written: never through a link, never blocked by a pipe, and only to a regular file.
    FileDescriptor log(
        open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
    struct stat status {};
    if (log.get() >= 0 && fstat(log.get(), &status) == 0 && S_ISREG(status.st_mode)) {
        log_ = std::move(log);
        return;
    }
    const std::string reason = log.get() < 0 ? std::strerror(errno) : "it is not a regular file";
    reportProblem(fmt::format("can't log the usage events in {}: {}", path.string(), reason));
}

void AnalyticsFile::logEvent(const std::string& name) {
    if (log_.get() < 0)
        return;
    const std::string line = fmt::format("{:%FT%TZ} {}\n", fmt::gmtime(device_.now()), name);
    // One write, so that the line goes whole to the end of the file. A log that can't grow loses the line alone.
    [[maybe_unused]] const ssize_t written = write(log_.get(), line.data(), line.size());
}

} // namespace quobble
