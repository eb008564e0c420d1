#include "desktop/documents.h"
#include "desktop/window/card_probe.h"
#include "desktop/window/surface.h"
#include "support/files.h"
#include "support/process.h"
#include "support/virtual_display.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstddef>

namespace quobble {
namespace {

TEST(CardProbeTest, ACopyOfTheGameNamesTheDriverOfTheDisplaysOpenGl) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    CardProbe probe(builtProgram("quobble"));
    const std::optional<std::string> name = probe.driverName();
    ASSERT_TRUE(name);
    // A virtual display has no card.
    EXPECT_TRUE(isEmulatedCard(*name)) << *name;
}

/// Copies that a test writes, as scripts in a directory of their own.
class CopiesTest : public testing::Test {
protected:
    std::filesystem::path copy(const std::string& name, const std::string& script) const {
        std::filesystem::path program = directory.path() / name;
        writeFile(program, "#!/bin/sh\n" + script);
        std::filesystem::permissions(program, std::filesystem::perms::owner_all);
        return program;
    }

    /// What a copy wrote there.
    std::string left(const std::string& name) const {
        const std::filesystem::path file = directory.path() / name;
        std::string content;
        EXPECT_TRUE(eventually([&] { return exists(file) && (content = readFile(file)).ends_with('\n'); })) << name;
        return content.substr(0, content.find('\n'));
    }

    TemporaryDirectory directory;
};

using CardProbeCopiesTest = CopiesTest;

TEST_F(CardProbeCopiesTest, ThereIsNoAnswerWhereTheCopyCannotOpenOpenGlOrStartOrHangs) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    // The window's display is there, but not OpenGL's driver.
    setenv("SDL_OPENGL_LIBRARY", "/nowhere/libGL.so.1", 1);
    EXPECT_EQ(CardProbe(builtProgram("quobble")).driverName(), std::nullopt);
    EXPECT_EQ(CardProbe("/nowhere/quobble").driverName(), std::nullopt);

    // One that never answers is given up on and ended, with what it started, though it would not end if asked to.
    const auto start = std::chrono::steady_clock::now();
    const std::filesystem::path hanging =
        copy("hangs", "trap '' TERM INT HUP\nsleep 300 &\necho $! >\"$0.child\"\nwhile :; do sleep 1; done\n");
    EXPECT_EQ(CardProbe(hanging).driverName(), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{5});
    EXPECT_TRUE(endsInTime(std::stoi(left("hangs.child"))));
}

// A driver may leave a process of its own behind, which holds the copy's output open.
TEST_F(CardProbeCopiesTest, TheAnswerCountsOnceItIsSaidAndWhatTheCopyLeftBehindIsEnded) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    const std::filesystem::path answering = copy("answers", "echo \"$QUOBBLE_CARD_PROBE\" >\"$0.asked\"\n"
                                                            "sleep 300 &\necho $! >\"$0.child\"\necho 'a card, 1.0'\n");
    CardProbe probe(answering);
    EXPECT_EQ(probe.driverName(), "a card, 1.0");
    // By the game that asks, whose end it is to share.
    EXPECT_EQ(left("answers.asked"), std::to_string(getpid()));
    EXPECT_TRUE(endsInTime(std::stoi(left("answers.child"))));
}

TEST_F(CardProbeCopiesTest, NoCopyIsStartedWhereTheWindowWouldFindNoDisplay) {
    unsetenv("WAYLAND_DISPLAY");
    setenv("DISPLAY", ":4093", 1);
    const std::filesystem::path answering = copy("answers", "touch \"$0.started\"\necho 'a card, 1.0'\n");
    // SDL falls back on a driver that shows nothing, or fails as asked to use X.
    for (const char* driver : {"", "x11"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        EXPECT_EQ(CardProbe(answering).driverName(), std::nullopt) << driver;
    }
    EXPECT_FALSE(std::filesystem::exists(directory.path() / "answers.started"));
}

// It is not in the game's group, which a signal from the terminal reaches.
TEST_F(CardProbeCopiesTest, ACopyThatHangsEndsWithTheGameThatAsked) {
    // A display that takes its callers in and never answers.
    const FileDescriptor display(socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_un address{.sun_family = AF_UNIX, .sun_path = {}};
    const std::string_view name = "/tmp/.X11-unix/X4094";
    std::ranges::copy(name, address.sun_path + 1);
    ASSERT_EQ(bind(display.get(), reinterpret_cast<const sockaddr*>(&address),
                   static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size())),
              0);
    ASSERT_EQ(listen(display.get(), 8), 0);

    const Process game({"DISPLAY=:4094", "SDL_VIDEODRIVER=x11", "sh", "-c",
                        R"(QUOBBLE_CARD_PROBE=$$ "$0" & echo $! >"$1"; exec sleep 300)", builtProgram("quobble"),
                        (directory.path() / "copy").string()});
    const pid_t copy = std::stoi(left("copy"));
    // Once the copy has called, it waits for an answer that never comes.
    pollfd calling{.fd = display.get(), .events = POLLIN};
    ASSERT_EQ(poll(&calling, 1, 60'000), 1) << "the copy never calls the display";
    const FileDescriptor call(accept4(display.get(), nullptr, nullptr, SOCK_CLOEXEC));
    ASSERT_GE(call.get(), 0);
    ASSERT_EQ(kill(copy, 0), 0) << "the copy does not wait for the display";
    game.signal(SIGKILL);
    EXPECT_TRUE(endsInTime(copy));
}

// The tests would run again in the copy, each window in them starting copies of its own.
TEST(CardProbeTest, AProgramThatDoesNotAnswerIsNotCopied) {
    EXPECT_FALSE(CardProbe::ofThisProgram());
}

TEST(CardProbeTest, AVirtualDisplaySharesNoCardWhileOneThatCannotBeAskedMay) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_FALSE(displayMayShareACard());

    setenv("SDL_VIDEODRIVER", "wayland", 1);
    EXPECT_TRUE(displayMayShareACard());
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":4093", 1);
    EXPECT_TRUE(displayMayShareACard());
}

} // namespace
} // namespace quobble
