#include "disk.h"

#include "engine/regular_file.h"

#include <fcntl.h>
#include <fmt/core.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <random>
#include <system_error>
#include <vector>

namespace quobble {
namespace {

/// Of each write of the file, which is a download's size or a build's, and more than a disk's cache takes at once.
constexpr int mebibytesAPass = 64;
/// The file is written in pieces of this size, so that a stop comes soon.
constexpr int mebibytesAPiece = 4;
constexpr std::size_t mebibyte = std::size_t{1} << 20;

volatile std::sig_atomic_t stopping = 0;

extern "C" void stopWriting(int /*signal*/) {
    stopping = 1;
}

/// The game's temporary directory, made in `parent`; nothing where it can't be made there.
std::unique_ptr<TemporaryDirectory> temporaryDirectoryIn(const std::filesystem::path& parent) {
    // It goes where the temporary directory is, which this variable names first.
    const char* const variable = "TMPDIR";
    const char* const was = std::getenv(variable);
    const std::optional<std::string> before = was ? std::optional<std::string>(was) : std::nullopt;
    setenv(variable, parent.c_str(), 1);
    std::unique_ptr<TemporaryDirectory> directory;
    try {
        directory = std::make_unique<TemporaryDirectory>();
    } catch (const std::exception&) {
    }
    if (before)
        setenv(variable, before->c_str(), 1);
    else
        unsetenv(variable);
    return directory;
}

/// All of it, at that place in the file, unless a stop comes first.
void writeAt(int file, const std::vector<unsigned char>& bytes, off_t offset) {
    for (std::size_t written = 0; written < bytes.size() && stopping == 0;) {
        const ssize_t wrote =
            pwrite(file, bytes.data() + written, bytes.size() - written, offset + static_cast<off_t>(written));
        if (wrote < 0 && errno != EINTR)
            throw std::system_error(errno, std::generic_category(), "cannot write the file that keeps the disk busy");
        written += wrote < 0 ? 0 : static_cast<std::size_t>(wrote);
    }
}

} // namespace

bool isInMemory(const std::filesystem::path& directory) {
    struct statfs system {};
    if (statfs(directory.c_str(), &system) != 0)
        throw std::runtime_error("cannot tell the file system of " + directory.string());
    return system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC;
}

std::unique_ptr<TemporaryDirectory> folderOnADisk(std::string_view what) {
    std::vector<std::string> tried;
    for (const std::filesystem::path& parent :
         {std::filesystem::temp_directory_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path()}) {
        auto directory = temporaryDirectoryIn(parent);
        if (directory && !isInMemory(directory->path()))
            return directory;
        tried.push_back(parent.string());
    }
    throw std::runtime_error(fmt::format(
        "{} can't be measured on a disk: no folder could be made on one in {} or in {}", what, tried[0], tried[1]));
}

void dropFromPageCache(const std::filesystem::path& file) {
    const FileDescriptor opened(open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (opened.get() < 0)
        throw std::system_error(errno, std::generic_category(), "cannot open " + file.string());
    // What was written and not yet synced stays; the game's files are only read.
    const int trouble = posix_fadvise(opened.get(), 0, 0, POSIX_FADV_DONTNEED);
    if (trouble != 0)
        throw std::system_error(trouble, std::generic_category(), "cannot drop the pages of " + file.string());
}

double Synced::mebibytesASecond() const {
    const double seconds = std::chrono::duration<double>(time).count();
    return seconds > 0 ? mebibytes / seconds : 0;
}

BusyDisk::BusyDisk(const std::filesystem::path& folder)
    : writer_({std::filesystem::read_symlink("/proc/self/exe"), "--keep-disk-busy", folder}) {
    if (!eventually([this] { return !writer_.isRunning() || !writer_.output().empty(); }) || !writer_.isRunning())
        throw std::runtime_error("the disk could not be kept busy: " + writer_.errors());
    firstSync_ = Stopwatch::now();
}

BusyDisk::~BusyDisk() {
    // What is still running when the wait is over, `writer_` kills as it goes.
    if (!synced_) {
        writer_.signal(SIGTERM);
        static_cast<void>(writer_.exitCode());
    }
}

Synced BusyDisk::stop() {
    if (synced_)
        return *synced_;
    writer_.signal(SIGTERM);
    const std::optional<int> ended = writer_.exitCode();
    const Stopwatch::duration time = Stopwatch::now() - firstSync_;
    // Whatever befell it, it has been told.
    synced_ = Synced{};
    if (!ended || *ended != 0)
        throw std::runtime_error("the disk was not kept busy all along: " + writer_.errors());
    // The first sync came before the time began.
    const auto syncs = std::ranges::count(writer_.output(), '\n');
    synced_ = Synced{.mebibytes = static_cast<double>((syncs - 1) * mebibytesAPass), .time = time};
    return *synced_;
}

void keepTheDiskBusy(const std::filesystem::path& folder) {
    struct sigaction action {};
    action.sa_handler = stopWriting;
    sigaction(SIGTERM, &action, nullptr);
    // Without a name in the folder, the file is gone once the process is, however it ends.
    const FileDescriptor file(open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600));
    if (file.get() < 0)
        throw std::system_error(errno, std::generic_category(), "cannot make a file in " + folder.string());
    std::vector<unsigned char> bytes(mebibytesAPiece * mebibyte);
    std::independent_bits_engine<std::mt19937, 8, unsigned> random;
    std::ranges::generate(bytes, [&] { return static_cast<unsigned char>(random()); });
    while (stopping == 0) {
        // Anew each time, as a program that writes new files does, so that the file system finds room for it again.
        if (ftruncate(file.get(), 0) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot empty the file that keeps the disk busy");
        for (int piece = 0; piece < mebibytesAPass / mebibytesAPiece; ++piece)
            writeAt(file.get(), bytes, static_cast<off_t>(piece) * static_cast<off_t>(bytes.size()));
        if (stopping != 0)
            break;
        if (fdatasync(file.get()) != 0) {
            if (errno == EINTR)
                continue;
            throw std::system_error(errno, std::generic_category(), "cannot sync the file that keeps the disk busy");
        }
        const std::string_view said = "synced\n";
        if (write(STDOUT_FILENO, said.data(), said.size()) != static_cast<ssize_t>(said.size()))
            throw std::runtime_error("cannot say that the file was synced");
    }
}

} // namespace quobble
