#include "support/files.h"

#include <fcntl.h>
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
    content << stream.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
    if (!(std::ofstream(file, std::ios::binary) << content << std::flush))
        throw std::runtime_error("cannot write " + file.string());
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
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
    }
    reading.get();
    return waited;
}

} // namespace quobble
