#include "app/app.h"
#include "core/start_up.h"
#include "desktop/child_process.h"
#include "desktop/process_start.h"
#include "desktop/window/window_host.h"
#include "support/files.h"
#include "support/virtual_display.h"

#include <dlfcn.h>
#include <gmock/gmock.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>

namespace quobble {
namespace {

/// Of the environment, and of the heap's settings.
std::atomic<int> processChanges = 0;

/// The system's own, which this program's stands in front of.
template <class Function>
Function* systemsOwn(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

} // namespace
} // namespace quobble

// This program's, which count each change that holds for every thread, and make it.
extern "C" {

int setenv(const char* name, const char* value, int replace) noexcept {
    ++quobble::processChanges;
    static auto* const change = quobble::systemsOwn<int(const char*, const char*, int)>("setenv");
    return change(name, value, replace);
}

int unsetenv(const char* name) noexcept {
    ++quobble::processChanges;
    static auto* const change = quobble::systemsOwn<int(const char*)>("unsetenv");
    return change(name);
}

int putenv(char* string) noexcept {
    ++quobble::processChanges;
    static auto* const change = quobble::systemsOwn<int(char*)>("putenv");
    return change(string);
}

int mallopt(int param, int val) noexcept {
    ++quobble::processChanges;
    static auto* const change = quobble::systemsOwn<int(int, int)>("mallopt");
    return change(param, val);
}
}

namespace quobble {
namespace {

using testing::AllOf;
using testing::Contains;
using testing::Not;
using testing::StartsWith;

// Another thread may be reading the environment or taking memory meanwhile: the first picture's decoding, or the
// image library's on that thread.
TEST(ProcessStartTest, NothingThatHoldsForEveryThreadChangesOnceTheWindowsGameRuns) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("QUOBBLE_RENDERER", "software", 1);
    unsetenv("XCOMPOSEFILE");
    const TemporaryDirectory documents;
    prepareProcessForWindow();
    // The player had no table of composed keys, and a program that the game starts has none either.
    EXPECT_THAT(playerEnvironment(), AllOf(Contains("SDL_VIDEODRIVER=x11"), Not(Contains(StartsWith("XCOMPOSEFILE")))));
    const int before = processChanges;
    {
        WindowHost host(documents.path(), false, firstPicture);
        App app(host.platform(), Settings{});
        host.attach(app.stage());
        app.launch();
        for (int frame = 0; frame < 10; ++frame)
            host.runFrame();
    }
    EXPECT_EQ(processChanges, before);
}

// The card probe's copy and the desktop's handler of links are started so.
TEST(ProcessStartTest, AProgramThatTheGameStartsHasThePlayersEnvironmentWithWhatItIsGiven) {
    setenv("XCOMPOSEFILE", "/players/table", 1);
    setenv("QUOBBLE_ASKED", "no", 1);
    prepareProcessForWindow();
    const auto soon = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    // It says its own number and its group's.
    std::optional<ChildProcess> child = ChildProcess::start(
        {.command = {"sh", "-c", "echo \"$XCOMPOSEFILE $QUOBBLE_ASKED $$\" $(cut -d' ' -f5 /proc/$$/stat)"},
         .variables = {"QUOBBLE_ASKED=yes"},
         .ownGroup = true,
         .answers = true});
    ASSERT_TRUE(child);
    const std::string id = std::to_string(child->id());
    EXPECT_EQ(child->line(soon, 100), "/players/table yes " + id + " " + id);
    EXPECT_EQ(child->outcome(soon), true);

    std::optional<ChildProcess> failing = ChildProcess::start({.command = {"false"}});
    ASSERT_TRUE(failing);
    EXPECT_EQ(failing->outcome(soon), false);
    EXPECT_FALSE(ChildProcess::start({.command = {"no-such-program"}}));
}

TEST(ChildProcessTest, ALineCountsUpToTheLongestThatItMayBeWhateverFollowsItsNewline) {
    const std::string more(200, '-');
    struct Case {
        std::string said;
        std::size_t longest;
        std::optional<std::string> line;
    };
    // Each is said in one write, so that one read may take in more than the line.
    for (const auto& [said, longest, line] : std::vector<Case>{
             {"12345678\n", 8, "12345678"},
             {"12345678\nmore", 8, "12345678"},
             {"123456789\n", 8, std::nullopt},
             {"123456789", 8, std::nullopt},
             {"1234\n" + more, 8, "1234"},
             {more + "\n", 200, more},
             {more + "\n", 199, std::nullopt},
         }) {
        const auto soon = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        std::optional<ChildProcess> child = ChildProcess::start({.command = {"printf", "%s", said}, .answers = true});
        ASSERT_TRUE(child);
        EXPECT_EQ(child->line(soon, longest), line) << testing::PrintToString(said) << ", " << longest;
        child->end(soon);
    }
}

// Once its first process is reaped, a group of its number may be another's. The test keeps one alive under that number
// with a process of its own, which joins the child's group while the child runs.
TEST(ChildProcessTest, AnEndKillsTheGroupOnlyUntilTheChildIsReaped) {
    for (const bool reaped : {false, true}) {
        const auto soon = std::chrono::steady_clock::now() + std::chrono::seconds{10};
        std::optional<ChildProcess> child = ChildProcess::start({.command = {"sleep", "300"}, .ownGroup = true});
        ASSERT_TRUE(child);
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attributes, child->id());
        std::string program = "sleep";
        std::string time = "300";
        const std::array<char*, 3> arguments{program.data(), time.data(), nullptr};
        pid_t member = 0;
        const int spawned = posix_spawnp(&member, "sleep", nullptr, &attributes, arguments.data(), environ);
        posix_spawnattr_destroy(&attributes);
        ASSERT_EQ(spawned, 0);

        if (reaped) {
            kill(child->id(), SIGTERM);
            EXPECT_EQ(child->outcome(soon), false);
        }
        child->end(soon);
        // Whatever killed the member first.
        kill(member, SIGTERM);
        int status = 0;
        ASSERT_EQ(waitpid(member, &status, 0), member);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), reaped ? SIGTERM : SIGKILL) << "reaped first: " << reaped;
    }
}

} // namespace
} // namespace quobble
