#include "support/process.h"
#include "support/virtual_display.h"

#include <gmock/gmock.h>

#include <csignal>
#include <regex>

namespace quobble {
namespace {

/// The X window of that name, as xdotool can't find one whose name is of the type that SDL gives its message boxes.
std::optional<std::string> windowNamed(const VirtualDisplay& display, const std::string& name) {
    Process info({"DISPLAY=" + display.name(), "xwininfo", "-name", name});
    std::smatch found;
    const std::string output = info.exitCode() == 0 ? info.output() : "";
    if (!std::regex_search(output, found, std::regex("Window id: (0x[0-9a-f]+)")))
        return std::nullopt;
    return found[1];
}

TEST(LastWordTest, AGameThatCantStartSaysWhyInABoxAndWaitsForItToBeClosed) {
    const VirtualDisplay display;
    const TemporaryDirectory saves;
    const DocumentsLock anotherGame(saves.path());
    const std::string why = "the game is already running on the saves in " + saves.path().string();

    Process game(
        {"-u", "WAYLAND_DISPLAY", "DISPLAY=" + display.name(), builtProgram("quobble"), "--data-dir", saves.path()});
    std::optional<std::string> box;
    ASSERT_TRUE(eventually([&] { return (box = windowNamed(display, "Quobble")) || !game.isRunning(); }));
    ASSERT_TRUE(box) << game.errors();
    EXPECT_TRUE(eventually([&] { return game.errors() == "quobble: " + why + "\n"; }));
    EXPECT_TRUE(game.isRunning());

    display.xdotool({"windowfocus", "--sync", *box, "key", "Return"});
    EXPECT_EQ(game.exitCode(), 1);
    EXPECT_EQ(game.errors(), "quobble: " + why + "\n");

    // The box leaves the game to the signals, as the desktop expects at its end.
    Process stopped(
        {"-u", "WAYLAND_DISPLAY", "DISPLAY=" + display.name(), builtProgram("quobble"), "--data-dir", saves.path()});
    ASSERT_TRUE(eventually([&] { return windowNamed(display, "Quobble").has_value(); }));
    stopped.signal(SIGTERM);
    EXPECT_TRUE(eventually([&] { return !stopped.isRunning(); }));

    // A display that can't be reached gets no box, and the game ends at once.
    Process unseen({"-u", "WAYLAND_DISPLAY", "DISPLAY=:9999", builtProgram("quobble"), "--data-dir", saves.path()});
    EXPECT_EQ(unseen.exitCode(), 1);
    EXPECT_EQ(unseen.errors(), "quobble: " + why + "\n");
}

} // namespace
} // namespace quobble
