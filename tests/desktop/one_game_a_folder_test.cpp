/*
 * Checks that one game at a time holds a saves folder, through a lock file in it: a second game is
 * started beside the first, the lock file is spoilt, locks are made to fail, and the holder is
 * killed. The flock below replaces the system's for code linked into this program, so a Driver
 * made in a test meets lockFailure, while programs started through Process do not. A test must
 * therefore set lockFailure before it makes its Driver, and put it back to 0 for whatever follows.
 */
#include "support/files.h"
#include "support/game_test.h"
#include "support/process.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

/// While it is not 0, every lock fails with it, as on a file system that has none.
std::atomic<int> lockFailure = 0;

} // namespace

// Stands in for the system's, in this program alone.
extern "C" int flock(int descriptor, int operation) {
    // Read once, so that the value tested and the one put in errno are the same.
    if (const int failure = lockFailure) {
        errno = failure;
        return -1;
    }
    // Goes to the kernel directly, as a call of flock here would come back to this function.
    return static_cast<int>(syscall(SYS_flock, descriptor, operation));
}

namespace quobble {
namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

/// A digest of each file's content, and the time it was last changed, by name.
std::map<std::string, std::pair<std::size_t, fs::file_time_type::rep>> filesIn(const fs::path& directory) {
    std::map<std::string, std::pair<std::size_t, fs::file_time_type::rep>> files;
    // The time shows a file written again with the same content, which the digest alone would
    // miss.
    for (const fs::path& file : fs::directory_iterator(directory))
        files[file.filename()] = {std::hash<std::string>{}(readFile(file)),
                                  last_write_time(file).time_since_epoch().count()};
    return files;
}

using OneGameAFolderTest = GameTest;

TEST_F(OneGameAFolderTest, ASecondGameOnTheSameSavesSaysSoAndTouchesNothing) {
    open("menu");
    const std::string folder = host().documentsDirectory();
    // Taken once the first game is open, so that what its opening writes does not count as a
    // change.
    const auto before = filesIn(folder);
    // Without the lock, the window would go on to look for a display, and the driver would play.
    for (const char* program : {"quobble", "quobble-drive"}) {
        SCOPED_TRACE(program);
        Process second(
            {"-u", "SDL_VIDEODRIVER", "DISPLAY=", "WAYLAND_DISPLAY=/none", builtProgram(program), "--data-dir", folder},
            "open menu\n");
        EXPECT_EQ(second.exitCode(), 1);
        EXPECT_THAT(second.errors(), HasSubstr("the game is already running on the saves in " + folder));
        // One line break means that the refusal is all that the program said.
        EXPECT_EQ(std::ranges::count(second.errors(), '\n'), 1) << second.errors();
    }
    // A lock of flock's belongs to the open file, not to the process, so a Driver within this
    // program is refused too.
    EXPECT_THROW(Driver{folder}, std::runtime_error);
    EXPECT_EQ(filesIn(folder), before);
}

TEST(OneGameAFolderProgramTest, ALockThatCantBeUsedIsNamed) {
    // Each makes something other than a plain file in the lock's place. The link points to
    // nothing, and following it could create a file elsewhere.
    const std::pair<std::function<void(const fs::path&)>, std::string> cases[] = {
        {[](const fs::path& lock) { fs::create_directory(lock); }, "Is a directory"},
        {[](const fs::path& lock) { fs::create_symlink("nowhere", lock); }, "symbolic link"},
    };
    for (const auto& [make, reason] : cases) {
        SCOPED_TRACE(reason);
        const TemporaryDirectory saves;
        const fs::path lock = saves.path() / "quobble.lock";
        make(lock);
        Process game({builtProgram("quobble-drive"), "--data-dir", saves.path()});
        EXPECT_EQ(game.exitCode(), 1);
        EXPECT_THAT(game.errors(),
                    testing::AllOf(HasSubstr("cannot use the lock file " + lock.string() + ": "), HasSubstr(reason)));
    }
}

TEST(OneGameAFolderProgramTest, WithoutLocksTheDraftsAreLeftToTheGameThatMayBeWritingThem) {
    const TemporaryDirectory saves;
    const fs::path draft = saves.path() / "quobble-data.txt.new-0123abcd";
    for (const int failure : {ENOLCK, EOPNOTSUPP}) {
        SCOPED_TRACE(failure);
        writeFile(draft, "another game's write, cut short or in progress");
        // Only the constructor meets the failure. The launch runs with locks working again, and
        // must still leave the draft because of what the constructor found.
        lockFailure = failure;
        testing::internal::CaptureStderr();
        {
            Driver game(saves.path());
            lockFailure = 0;
            game.launch();
        }
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_THAT(said, HasSubstr("cannot lock " + (saves.path() / "quobble.lock").string() + ": "));
        EXPECT_EQ(std::ranges::count(said, '\n'), 1) << said;
        EXPECT_TRUE(fs::exists(draft));
    }
    // The Driver before has gone with its scope, so this one gets the lock and may clear the draft
    // away.
    Driver(saves.path()).launch();
    EXPECT_FALSE(fs::exists(draft));
}

TEST(OneGameAFolderProgramTest, AKilledGameLeavesItsSavesFree) {
    const TemporaryDirectory saves;
    const TemporaryDirectory scripts;
    // A script that never ends keeps the first game running.
    const fs::path script = scripts.path() / "script";
    ASSERT_EQ(mkfifo(script.c_str(), 0600), 0);
    // Opened for reading too, so that the open does not wait for a reader. Kept open, it denies
    // the first game an end of file.
    const int writer = open(script.c_str(), O_RDWR | O_CLOEXEC);
    Process first({builtProgram("quobble-drive"), "--data-dir", saves.path(), script});
    const std::string_view openMenu = "open menu\n";
    ASSERT_EQ(write(writer, openMenu.data(), openMenu.size()), std::ssize(openMenu));
    // The folder began empty, so this file shows that the first game is under way before the
    // second is tried.
    ASSERT_TRUE(eventually([&] { return fs::exists(saves.path() / "quobble-data.txt"); })) << first.errors();

    EXPECT_EQ(Process({builtProgram("quobble-drive"), "--data-dir", saves.path()}).exitCode(), 1);
    // SIGKILL lets the game clean up nothing: the kernel drops the lock as it closes the dead
    // process's files.
    first.signal(SIGKILL);
    EXPECT_EQ(first.exitCode(), std::nullopt);
    Process next({builtProgram("quobble-drive"), "--data-dir", saves.path()}, "open menu\nexpect scene menu\n");
    EXPECT_EQ(next.exitCode(), 0) << next.errors();
    close(writer);
}

} // namespace
} // namespace quobble
