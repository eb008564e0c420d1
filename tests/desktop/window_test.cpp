#include "support/window_test.h"

#include "core/sounds.h"
#include "desktop/window/polite_end.h"
#include "desktop/window/window.h"
#include "engine/environment.h"
#include "support/files.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <csignal>
#include <fstream>
#include <thread>

namespace quobble {
namespace {

using testing::HasSubstr;

/// Whether anything opened the file since this began to watch it.
class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& file)
        : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), file_(inotify_add_watch(watch_, file.c_str(), IN_OPEN)) {}
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { close(watch_); }

    bool wasOpened() const {
        alignas(inotify_event) char events[sizeof(inotify_event) * 16];
        return file_ >= 0 && read(watch_, events, sizeof events) > 0;
    }

private:
    int watch_;
    int file_;
};

// The game takes no text, so the table of sequences for typing accented letters, which X would read as the window
// opens, is of no use to it. The programs that it starts have the player's own.
TEST_F(WindowTest, ReadsNoTableOfComposedKeysAndStartsProgramsWithThePlayersOwn) {
    const std::filesystem::path table = dataHome.path() / "Compose";
    writeFile(table, "<Multi_key> <e> <apostrophe> : \"\\303\\251\"\n");
    const std::filesystem::path handler = dataHome.path() / "xdg-open";
    writeFile(handler, "#!/bin/sh\nprintf %s \"$XCOMPOSEFILE\" >\"$0.new\" && mv \"$0.new\" \"$0.got\"\n");
    permissions(handler, std::filesystem::perms::owner_all);
    const OpenWatch watch(table);

    start({"QUOBBLE_RENDERER=software", "XCOMPOSEFILE=" + table.string(),
           "PATH=" + dataHome.path().string() + ":" + environmentVariable("PATH"),
           "QUOBBLE_DEVELOPER_PAGE=https://example.com/"});
    EXPECT_FALSE(watch.wasOpened());
    click("moreButton");
    const std::filesystem::path seen = dataHome.path() / "xdg-open.got";
    ASSERT_TRUE(eventually([&] { return exists(seen); }));
    EXPECT_EQ(readFile(seen), table.string());
    stop();
}

TEST_F(WindowTest, ClicksLandInTheFrameInItsOwnProportionsAndNotInItsMargins) {
    start({"QUOBBLE_RENDERER=software"});
    EXPECT_TRUE(exists(dataHome.path() / "quobble/data.db"));
    resize({500, 600});
    ASSERT_TRUE(showsTheSame());
    // Below the frame, where a frame stretched over the window would have its options button.
    const Vec2 button = centreOf(find("optionButton"));
    display.click(Vec2{button.x * 500 / frameSize.width, button.y * 600 / frameSize.height});
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(showsTheSame());
    click("optionButton");
    EXPECT_TRUE(showsTheSame());
    stop();
}

TEST_F(WindowTest, ShowsTheLoadingPictureAtOnceAndThenTheMenu) {
    // The window may change its surface as it is shown, and the loading picture is painted only once.
    launchBoth({"QUOBBLE_RENDERER=software"});
    EXPECT_TRUE(showsTheSame());
    runAloneUntil([&] { return sceneName() == "menu"; }, "the menu");
    EXPECT_TRUE(showsTheSame());
    stop();
}

TEST_F(WindowTest, TheGraphicsCardDrawsTheSame) {
    // The OpenGL driver keeps memory to the very end.
    start({"QUOBBLE_RENDERER=gpu", "ASAN_OPTIONS=detect_leaks=0"});
    resize({700, 400});
    EXPECT_TRUE(showsTheSame());
    program->signal(SIGINT);
    EXPECT_EQ(program->exitCode(), 0);
}

TEST_F(WindowTest, StandsStillWithoutTheFocusAndLeavesTheMenuByEscape) {
    start({"QUOBBLE_RENDERER=software", "SDL_AUDIODRIVER=none"});
    onWindow({"windowfocus", "--sync"});
    EXPECT_TRUE(eventually([&] { return isMoving(); }));
    display.xdotool({"windowfocus", "0"});
    EXPECT_TRUE(eventually([&] { return !isMoving(); }));
    onWindow({"windowfocus", "--sync"});
    EXPECT_TRUE(eventually([&] { return isMoving(); }));

    display.xdotool({"key", "Escape"});
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(program->errors(), "quobble: there is no audio device, so the game plays without sound\n");
}

// Nobody writes to a pipe in the place of one of the game's files, and the game doesn't wait for anyone to: it says so,
// and plays on without what the file held. The first touch has the face opened, and the episodes show a text.
TEST_F(WindowTest, PlaysOnWithoutAFaceOrSoundsThatArePipesAndEndsAsSoonAsAsked) {
    const TemporaryDirectory assets;
    for (const auto& file : std::filesystem::directory_iterator(Assets::locate()))
        std::filesystem::create_symlink(file.path(), assets.path() / file.path().filename());
    for (const std::string_view pipe : {Typefaces::faceFile, tapSound, backgroundSound})
        makePipe(assets.path() / pipe);

    start({"QUOBBLE_RENDERER=software", "QUOBBLE_ASSETS_DIR=" + assets.path().string()});
    click("playButton", 1500ms);
    EXPECT_THAT(texts(), testing::Not(testing::IsEmpty()));
    EXPECT_TRUE(showsTheSame());
    clickAt(frameCentre, 1500ms);
    EXPECT_TRUE(showsTheSame());

    program->signal(SIGTERM);
    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - asked, PoliteEnd::grace);
    const std::string face = (assets.path() / Typefaces::faceFile).string();
    for (const std::string& line : std::vector<std::string>{
             "quobble: unusable asset: buttonClick.ogg: it is not a regular file\n",
             "quobble: unusable asset: background.mp3: it is not a regular file\n",
             "quobble: the game shows no text: cannot open the font " + face + ": it is not a regular file\n"})
        EXPECT_THAT(program->errors(), HasSubstr(line));
    EXPECT_EQ(std::ranges::count(program->errors(), '\n'), 3) << program->errors();
}

// SDL's sound driver that writes to a file waits for ever for someone to read this pipe, on the thread that opens the
// card, and the game's end waits for that thread. A polite end is then carried out a few seconds later all the same,
// and as the quit has written everything before, it is a success.
TEST_F(WindowTest, APoliteEndThatIsHeldUpEndsTheGameAFewSecondsLater) {
    const TemporaryDirectory card;
    const std::filesystem::path output = card.path() / "output";
    makePipe(output);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        start({"QUOBBLE_RENDERER=software", "SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=" + output.string()});
        program->signal(signal);
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(program->exitCode(), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, PoliteEnd::grace + 5s);
        // The quit has written everything before the card holds the game up.
        EXPECT_THAT(program->errors(), testing::Not(HasSubstr("before its last writes")));
    }
}

/// Whether one of the process's threads has that name.
bool hasThread(pid_t process, const std::string& name) {
    std::error_code gone;
    for (const auto& thread :
         std::filesystem::directory_iterator(std::filesystem::path("/proc") / std::to_string(process) / "task", gone)) {
        std::string comm;
        std::getline(std::ifstream(thread.path() / "comm"), comm);
        if (comm == name)
            return true;
    }
    return false;
}

// Every read and seek of the music's file waits for good, from the launch on, as on a disk that never answers. The loop
// reads none of it, so the game plays on without the music, and every way out ends it at once, and well.
TEST_F(WindowTest, PlaysOnWhileTheMusicsFileNeverAnswersAndEndsAsSoonAsAsked) {
    const std::vector<std::pair<std::string, std::function<void()>>> waysOut{
        {"Escape",
         [&] {
             onWindow({"windowfocus", "--sync"});
             display.xdotool({"key", "Escape"});
         }},
        {"SIGTERM", [&] { program->signal(SIGTERM); }},
        {"SIGINT", [&] { program->signal(SIGINT); }},
        {"SIGHUP", [&] { program->signal(SIGHUP); }},
    };
    for (const auto& [wayOut, end] : waysOut) {
        SCOPED_TRACE(wayOut);
        start({"QUOBBLE_RENDERER=software", "LD_PRELOAD=" + builtProgram("libquobble-held-reads.so"),
               // The library goes ahead of AddressSanitizer's, which it doesn't use.
               "ASAN_OPTIONS=verify_asan_link_order=0", "QUOBBLE_HELD_READS=" + std::string(backgroundSound)});
        // The music's stream is open, and its thread waits for the file.
        ASSERT_TRUE(eventually([&] { return hasThread(program->id(), "quobble music"); }));
        runAlone(1s);
        EXPECT_TRUE(showsTheSame());
        end();
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_EQ(program->exitCode(), 0);
        EXPECT_LT(std::chrono::steady_clock::now() - asked, PoliteEnd::grace);
        EXPECT_EQ(program->errors(), "");
    }
}

/// On a screen larger than the window, where the frame that fills it leaves margins at its sides.
class WindowFullscreenTest : public WindowTest {
protected:
    static constexpr PixelBox screen{.size = {1920, 1080}};
    /// Where the window opens, unless a window manager places it.
    static constexpr PixelBox firstPlace{.left = 480, .top = 220, .size = Window::firstSize};

    WindowFullscreenTest() : WindowTest(screen.size) { arguments = {"--fullscreen"}; }

    /// Fills the screen from the start, goes back to a window of its first size and fills the screen again, and takes a
    /// click in each, where the letterbox has the frame. Only a window manager may choose where the window goes back
    /// to.
    void fillsTheScreenAndGoesBack(const std::string& painter, const std::optional<PixelBox>& window) {
        windowSize = screen.size;
        windowCorner = {};
        // The OpenGL driver keeps memory to the very end.
        start({"QUOBBLE_RENDERER=" + painter, "ASAN_OPTIONS=detect_leaks=0"});
        EXPECT_EQ(display.placeOf("Quobble"), screen);
        showsTheWholeFrame("optionButton");
        toggleTo(Window::firstSize);
        const PixelBox back = followWindow();
        if (window) {
            EXPECT_EQ(back, *window);
        }
        showsTheWholeFrame("back-but-mainlevel.png");
        toggleTo(screen.size);
        EXPECT_EQ(followWindow(), screen);
        showsTheWholeFrame("optionButton");
        program->signal(SIGINT);
        EXPECT_EQ(program->exitCode(), 0);
    }

    /// One that fills the screen with a window when asked, and frames a window that doesn't. It names itself on the
    /// screen once it runs.
    void startWindowManager() {
        manager.emplace(std::vector<std::string>{"DISPLAY=" + display.name(), "openbox"});
        const auto named = [&] {
            Process root({"DISPLAY=" + display.name(), "xprop", "-root", "_NET_SUPPORTING_WM_CHECK"});
            return root.exitCode() == 0 && root.output().find("window id") != std::string::npos;
        };
        ASSERT_TRUE(eventually(named)) << manager->errors();
    }

    std::optional<Process> manager;

private:
    /// Presses F11, and waits for the window to take that size.
    void toggleTo(PixelSize size) {
        onWindow({"windowfocus", "--sync"});
        display.xdotool({"key", "F11"});
        EXPECT_TRUE(eventually([&] { return display.placeOf("Quobble").size == size; }));
    }

    void showsTheWholeFrame(std::string_view button) {
        EXPECT_TRUE(showsTheSame());
        click(button);
        EXPECT_TRUE(showsTheSame());
    }
};

/// With either painter.
class WindowFullscreenPaintersTest : public WindowFullscreenTest, public testing::WithParamInterface<const char*> {};

TEST_P(WindowFullscreenPaintersTest, WithoutAWindowManagerFillsTheScreenAndGoesBackToTheWindowThatItWas) {
    fillsTheScreenAndGoesBack(GetParam(), firstPlace);
}

TEST_P(WindowFullscreenPaintersTest, LeavesTheFullScreenToAWindowManager) {
    startWindowManager();
    fillsTheScreenAndGoesBack(GetParam(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Window, WindowFullscreenPaintersTest, testing::Values("software", "gpu"),
                         [](const testing::TestParamInfo<const char*>& painter) { return std::string(painter.param); });

// A window manager that ends leaves its name on the screen, where no window of its own answers to it any more.
TEST_F(WindowFullscreenTest, FillsTheScreenAfterAWindowManagerHasEnded) {
    startWindowManager();
    manager->signal(SIGKILL);
    ASSERT_EQ(manager->exitCode(), std::nullopt);
    fillsTheScreenAndGoesBack("software", firstPlace);
}

TEST(ProgramTest, SaysInOneLineWhyItCannotStart) {
    const TemporaryDirectory directory;
    const std::string program = builtProgram("quobble");
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases{
        {{"-u", "SDL_VIDEODRIVER", "DISPLAY=", "WAYLAND_DISPLAY=/none", program, "--data-dir", directory.path()},
         "no display"},
        {{"QUOBBLE_ASSETS_DIR=/none", program, "--data-dir", directory.path()}, "assets directory"},
        {{program, "--data-dir", "/dev/null/saves"}, "data directory"},
    };
    for (const auto& [command, reason] : cases) {
        Process process(command);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_THAT(process.errors(), HasSubstr(reason));
        EXPECT_EQ(std::ranges::count(process.errors(), '\n'), 1) << process.errors();
    }
}

} // namespace
} // namespace quobble
