// Slows every sync of a program that preloads it, as a failing disk or a network folder does, while the file that
// QUOBBLE_SLOW_SYNCS names holds a number of milliseconds. Each slowed sync first adds a line to that file's name with
// ".heard" after it, so that a test knows when a write is under way. The library leans on the C library alone, and on
// no sanitizer, so that it can go ahead of the program's own.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string_view>

namespace {

/// Nothing where the file is missing or holds no number.
long delayInMilliseconds(const char* switchFile) {
    const int file = open(switchFile, O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return 0;
    std::array<char, 32> text{};
    const ssize_t length = read(file, text.data(), text.size() - 1);
    close(file);
    return length > 0 ? std::strtol(text.data(), nullptr, 10) : 0;
}

void tellOf(const char* switchFile) {
    constexpr std::string_view ending = ".heard";
    std::array<char, 4096> heard{};
    const std::size_t length = std::strlen(switchFile);
    if (length + ending.size() >= heard.size())
        return;
    std::memcpy(heard.data(), switchFile, length);
    std::memcpy(heard.data() + length, ending.data(), ending.size());
    const int file = open(heard.data(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0)
        return;
    [[maybe_unused]] const ssize_t written = write(file, "sync\n", 5);
    close(file);
}

void slowDown() {
    const int error = errno;
    const char* switchFile = std::getenv("QUOBBLE_SLOW_SYNCS");
    if (const long delay = switchFile != nullptr ? delayInMilliseconds(switchFile) : 0; delay > 0) {
        tellOf(switchFile);
        timespec wait{.tv_sec = delay / 1000, .tv_nsec = delay % 1000 * 1000000};
        while (nanosleep(&wait, &wait) != 0 && errno == EINTR) {
        }
    }
    errno = error;
}

} // namespace

// The parameters are named as the C library's declarations name them.
extern "C" int fsync(int fd) {
    slowDown();
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fildes) {
    slowDown();
    return static_cast<int>(syscall(SYS_fdatasync, fildes));
}
