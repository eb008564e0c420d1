#include "desktop/graphics/letterbox.h"
#include "support/game_test.h"
#include "support/virtual_display.h"

#include <csignal>
#include <thread>

namespace quobble {
namespace {

using testing::HasSubstr;

/// Whether the `area` of the screen looks like the picture, leaving room for what is animated.
bool resembles(const Bitmap& screen, PixelBox area, const Bitmap& picture) {
    constexpr int grid = 40;
    const auto sample = [](const Bitmap& bitmap, PixelBox box, int x, int y) {
        return bitmap.row(box.top + (2 * y + 1) * box.size.height /
                                        (2 * grid))[box.left + (2 * x + 1) * box.size.width / (2 * grid)];
    };
    int alike = 0;
    for (int cell = 0; cell < grid * grid; ++cell) {
        const Pixel shown = sample(screen, area, cell % grid, cell / grid);
        const Pixel wanted = sample(picture, {.size = picture.size}, cell % grid, cell / grid);
        alike += std::ranges::all_of(std::array{0, 8, 16}, [&](int shift) {
            return std::abs(static_cast<int>(shown >> shift & 0xff) - static_cast<int>(wanted >> shift & 0xff)) < 32;
        });
    }
    return alike > grid * grid * 2 / 3;
}

/// Plays the real program in a real window, and the same game without one to know what the window should show.
class WindowTest : public GameTest {
protected:
    /// Waits for the first scene that the window shows.
    void start(std::vector<std::string> command, const std::string& firstScene = "menu") {
        command.insert(command.begin(), {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                                         "XDG_DATA_HOME=" + dataHome.path().string()});
        command.emplace_back("LSAN_OPTIONS=print_suppressions=0:suppressions='" QUOBBLE_TESTS_DIR
                             "/desktop/foreign_leaks.txt'");
        command.push_back(builtProgram("quobble"));
        open(firstScene);
        program.emplace(command);
        ASSERT_TRUE(showsTheSame()) << program->errors();
    }

    bool showsTheSame() {
        const Bitmap& wanted = host().screenshot();
        return eventually([&] {
                   return resembles(display.screen(), Letterbox(windowSize).frame(), wanted) || !program->isRunning();
               }) &&
               program->isRunning();
    }

    void onWindow(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), {"search", "--name", "^Quobble$"});
        display.xdotool(arguments);
    }

    void resize(PixelSize size) {
        windowSize = size;
        onWindow({"windowsize", std::to_string(size.width), std::to_string(size.height)});
    }

    /// At a point of the window, which the game without one doesn't see.
    void click(Vec2 place) const {
        display.xdotool({"mousemove", std::to_string(static_cast<int>(place.x)),
                         std::to_string(static_cast<int>(place.y)), "click", "1"});
    }

    void click(std::string_view label) {
        click(Letterbox(windowSize).toScreen()(centreOf(find(label))));
        tapOn(label);
        wait(1s);
    }

    bool isMoving() const {
        const Bitmap before = display.screen();
        std::this_thread::sleep_for(300ms);
        return display.screen().pixels != before.pixels;
    }

    VirtualDisplay display;
    TemporaryDirectory dataHome;
    std::optional<Process> program;
    PixelSize windowSize = VirtualDisplay::size;
};

TEST_F(WindowTest, ClicksLandInTheFrameInItsOwnProportionsAndNotInItsMargins) {
    start({"QUOBBLE_RENDERER=software"});
    EXPECT_TRUE(exists(dataHome.path() / "quobble/data.db"));
    resize({500, 600});
    ASSERT_TRUE(showsTheSame());
    // Below the frame, where a frame stretched over the window would have its options button.
    const Vec2 button = centreOf(find("optionButton"));
    click(Vec2{button.x * 500 / frameSize.width, button.y * 600 / frameSize.height});
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(showsTheSame());
    click("optionButton");
    EXPECT_TRUE(showsTheSame());

    program->signal(SIGTERM);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(program->errors(), "");
}

TEST_F(WindowTest, ShowsTheLoadingPictureAtOnceAndThenTheMenu) {
    // The window may change its surface as it is shown, and the loading picture is painted only once.
    start({"QUOBBLE_RENDERER=software"}, "loadmenu");
    open("menu");
    EXPECT_TRUE(showsTheSame());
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
