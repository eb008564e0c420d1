#include "support/files.h"
#include "support/process.h"
#include "support/virtual_display.h"
#include "support/window_test.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstring>

namespace quobble {
namespace {

using namespace std::chrono_literals;

/// The first X window of that name.
std::optional<std::string> windowNamed(const VirtualDisplay& display, const std::string& name) {
    const std::vector<std::string> windows = display.windowsNamed(name);
    return windows.empty() ? std::nullopt : std::optional(windows.front());
}

/// A game that can't start, whose output a launcher reads through a pipe, as a desktop's may.
class ReadGame {
public:
    explicit ReadGame(std::vector<std::string> variables) {
        std::vector<std::string> command{"env", "-u", "WAYLAND_DISPLAY"};
        command.insert(command.end(), variables.begin(), variables.end());
        command.insert(command.end(), {builtProgram("quobble"), "--data-dir", saves_.path().string()});
        std::vector<char*> arguments(command.size() + 1);
        std::ranges::transform(command, arguments.begin(), [](std::string& word) { return word.data(); });
        std::array<int, 2> ends{};
        if (pipe2(ends.data(), O_CLOEXEC) != 0)
            throw std::system_error(errno, std::generic_category(), "cannot start the game");
        id_ = fork();
        if (id_ < 0)
            throw std::system_error(errno, std::generic_category(), "cannot start the game");
        if (id_ == 0) {
            prctl(PR_SET_PDEATHSIG, SIGKILL);
            dup2(ends[1], STDOUT_FILENO);
            dup2(ends[1], STDERR_FILENO);
            execvp(arguments.front(), arguments.data());
            _exit(EXIT_FAILURE);
        }
        close(ends[1]);
        output_ = ends[0];
    }
    ReadGame(const ReadGame&) = delete;
    ReadGame& operator=(const ReadGame&) = delete;
    ~ReadGame() {
        if (!ended_) {
            kill(id_, SIGKILL);
            waitpid(id_, nullptr, 0);
        }
        close(output_);
    }

    void signal(int number) const { kill(id_, number); }
    /// The signal that ended it.
    std::optional<int> endingSignal() {
        int status = 0;
        if (!eventually([&] { return waitpid(id_, &status, WNOHANG) == id_; }))
            return std::nullopt;
        ended_ = true;
        return WIFSIGNALED(status) ? std::optional(WTERMSIG(status)) : std::nullopt;
    }
    /// Whether nothing holds its output open any more, which a launcher waits for.
    bool outputEnds() const {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd ready{.fd = output_, .events = POLLIN};
            std::array<char, 256> chunk{};
            if (poll(&ready, 1, 100) > 0 && read(output_, chunk.data(), chunk.size()) == 0)
                return true;
        }
        return false;
    }

private:
    /// Held by another game, so that this one says why it can't start.
    TemporaryDirectory saves_;
    DocumentsLock anotherGame_{saves_.path()};
    pid_t id_ = 0;
    bool ended_ = false;
    int output_ = -1;
};

/// A stand-in for the desktop's dialogs, which keeps its arguments and its number in files, and then shows its box
/// for longer than a test waits.
class Zenity {
public:
    Zenity() {
        writeFile(directory_.path() / "zenity",
                  "#!/bin/sh\necho \"$*\" >\"$0.asked\"\necho $$ >\"$0.id\"\nexec sleep 300\n");
        std::filesystem::permissions(directory_.path() / "zenity", std::filesystem::perms::owner_all);
    }

    /// For a game that is to find it.
    std::string path() const { return "PATH=" + directory_.path().string() + ":" + std::getenv("PATH"); }
    bool wasAsked() const { return exists(directory_.path() / "zenity.asked"); }
    /// Its number, once it has started.
    std::string id() const {
        const auto file = directory_.path() / "zenity.id";
        std::string content;
        EXPECT_TRUE(eventually([&] { return exists(file) && (content = readFile(file)).ends_with('\n'); }));
        return content.substr(0, content.find('\n'));
    }

private:
    TemporaryDirectory directory_;
};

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

    // A display that can't be reached gets no box, from X or from the desktop's dialogs, and the game ends at once.
    const Zenity zenity;
    Process unseen({"-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER", "DISPLAY=:9999", zenity.path(),
                    builtProgram("quobble"), "--data-dir", saves.path()});
    EXPECT_EQ(unseen.exitCode(), 1);
    EXPECT_EQ(unseen.errors(), "quobble: " + why + "\n");
    EXPECT_FALSE(zenity.wasAsked());
}

// The box leaves the game to the signals, as the desktop expects at its end, and goes with it.
TEST(LastWordTest, ASignalThatEndsTheGameTakesItsBoxAwayAndLetsGoOfItsOutput) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        const VirtualDisplay display;
        ReadGame game({"-u", "SDL_VIDEODRIVER", "DISPLAY=" + display.name()});
        ASSERT_TRUE(eventually([&] { return windowNamed(display, "Quobble").has_value(); })) << signal;
        game.signal(signal);
        EXPECT_EQ(game.endingSignal(), signal);
        EXPECT_TRUE(eventually([&] { return !windowNamed(display, "Quobble"); })) << signal;
        EXPECT_TRUE(game.outputEnds()) << signal;
    }
}

// Where X shows no box, the desktop's dialogs do.
TEST(LastWordTest, ASignalThatEndsTheGameTakesTheDesktopsDialogAway) {
    const Zenity zenity;
    ReadGame game({"SDL_VIDEODRIVER=offscreen", "DISPLAY=:9999", zenity.path()});
    const std::string box = zenity.id();
    game.signal(SIGTERM);
    EXPECT_EQ(game.endingSignal(), SIGTERM);
    EXPECT_TRUE(endsInTime(std::stoi(box)));
    EXPECT_TRUE(game.outputEnds());
}

// What the game can't write as the player leaves it is said in the box that a failed start shows, while the window
// still stands; to a polite signal, which may come as the desktop ends, only on stderr. Either way the game fails.
TEST_F(WindowTest, ProgressThatCantBeKeptAtTheQuitIsToldInABoxBeforeTheWindowGoes) {
    const std::filesystem::path profile = dataHome.path() / "quobble/game-data.txt";
    for (const bool byEscape : {true, false}) {
        SCOPED_TRACE(byEscape ? "Escape" : "SIGTERM");
        // Each game starts on a new profile, the window's and the one that shows what the window should, which quits
        // first: it would write its profile back as it quits.
        quit();
        std::filesystem::remove(profile);
        std::filesystem::remove(savePath("game-data.txt"));
        start({"QUOBBLE_RENDERER=software"});
        std::filesystem::remove(profile);
        std::filesystem::create_directory(profile);
        click("optionButton", 1500ms);
        click("soundon-but.png");
        click("back-but-mainlevel.png", 1500ms);
        const std::vector<std::string> gameWindow = display.windowsNamed("Quobble");
        ASSERT_EQ(gameWindow.size(), 1);
        if (!byEscape) {
            program->signal(SIGTERM);
        } else {
            onWindow({"windowfocus", "--sync"});
            display.xdotool({"key", "Escape"});
        }
        const std::string said = "quobble: can't save " + profile.string() + ": " + std::strerror(EISDIR) +
                                 "\nquobble: the progress of this launch in " + profile.string() +
                                 " is not kept, as it can't be written\n";
        ASSERT_TRUE(eventually([&] { return program->errors() == said || !program->isRunning(); }))
            << program->errors();
        if (byEscape) {
            std::vector<std::string> windows;
            ASSERT_TRUE(eventually([&] { return (windows = display.windowsNamed("Quobble")).size() == 2; }));
            EXPECT_TRUE(program->isRunning());
            EXPECT_THAT(windows, testing::Contains(gameWindow.front()));
            std::erase(windows, gameWindow.front());
            display.xdotool({"windowfocus", "--sync", windows.front(), "key", "Return"});
        }
        EXPECT_EQ(program->exitCode(), EXIT_FAILURE);
        EXPECT_EQ(program->errors(), said);
    }
}

} // namespace
} // namespace quobble
