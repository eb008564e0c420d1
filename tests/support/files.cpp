/*
 * Reads, writes and lists files through the standard library, and turns to Linux calls for the
 * immutable flag and for pipes. Failures throw, except that a flag which can't be changed comes
 * back as false.
 */
#include "support/files.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <future>
#include <sstream>
#include <system_error>

namespace quobble {

std::string readFile(const std::filesystem::path& file) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    // An empty file sets the fail bit of `content`, as nothing is inserted, and still gives an
    // empty string.
    content << stream.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
    // The flush brings out a failed write while the stream can still be asked; its destructor
    // would drop the error.
    if (!(std::ofstream(file, std::ios::binary) << content << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

std::map<std::string, std::string> folderContent(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> content;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        // Links are asked about first, as the other questions follow a link and would describe its
        // target.
        if (entry.is_symlink()) {
            content[name] = "a link to " + fs::read_symlink(entry).string();
        } else if (entry.is_regular_file()) {
            const std::string bytes = readFile(entry);
            content[name] = fmt::format("{} bytes, {:x}", bytes.size(), std::hash<std::string>{}(bytes));
        } else {
            content[name] = entry.is_directory() ? "a directory" : "something else";
        }
    }
    return content;
}

bool setImmutable(const std::filesystem::path& file, bool immutable) {
    const int descriptor = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    bool done = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // Skipped if the flags could not be read, as writing back a bare 0 would clear the file's
    // other flags.
    done = done && ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    close(descriptor);
    return done;
}

void makePipe(const std::filesystem::path& file) {
    std::error_code ignored;
    std::filesystem::remove(file, ignored);
    if (mkfifo(file.c_str(), 0600) != 0)
        throw std::system_error(errno, std::generic_category(), "cannot make a pipe at " + file.string());
}

bool waitsForAWriter(const std::filesystem::path& pipe, const std::function<void()>& read) {
    std::future<void> reading = std::async(std::launch::async, read);
    bool waited = false;
    while (reading.wait_for(std::chrono::seconds{10}) == std::future_status::timeout) {
        waited = true;
        // Opening and closing the writing end gives a blocked reader an end of file. With no
        // reader the open fails at once instead of blocking, and the loop serves a `read` that
        // opens the pipe again.
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }
    reading.get();
    return waited;
}

} // namespace quobble
