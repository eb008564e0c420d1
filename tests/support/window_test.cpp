#include "support/window_test.h"

#include "desktop/graphics/letterbox.h"

#include <csignal>
#include <thread>

namespace quobble {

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

WindowTest::WindowTest(PixelSize screen)
    : display(screen), windowCorner{static_cast<float>(screen.width - windowSize.width) / 2,
                                    static_cast<float>(screen.height - windowSize.height) / 2} {}

void WindowTest::start(std::vector<std::string> command) {
    launchBoth(std::move(command));
    settleUntil([&] { return sceneName() == "menu"; }, "the menu");
    ASSERT_TRUE(showsTheSame()) << program->errors();
}

void WindowTest::launchBoth(std::vector<std::string> command) {
    command.insert(command.begin(),
                   {"DISPLAY=" + display.name(), "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy",
                    "XDG_DATA_HOME=" + dataHome.path().string(), "QUOBBLE_PROBE_URL=" + probe.address});
    command.emplace_back("LSAN_OPTIONS=print_suppressions=0:suppressions='" QUOBBLE_TESTS_DIR
                         "/desktop/foreign_leaks.txt'");
    command.push_back(builtProgram("quobble"));
    command.insert(command.end(), arguments.begin(), arguments.end());
    program.emplace(command);
    touched();
    launch();
}

bool WindowTest::showsTheSame() {
    catchUp();
    const Bitmap& wanted = host().screenshot();
    return eventually([&] {
               PixelBox frame = Letterbox(windowSize).frame();
               frame.left += static_cast<int>(windowCorner.x);
               frame.top += static_cast<int>(windowCorner.y);
               return resembles(display.screen(), frame, wanted) || !program->isRunning();
           }) &&
           program->isRunning();
}

void WindowTest::stop(const std::string& said) {
    program->signal(SIGTERM);
    EXPECT_EQ(program->exitCode(), 0);
    EXPECT_EQ(program->errors(), said);
}

void WindowTest::onWindow(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"search", "--name", "^Quobble$"});
    display.xdotool(arguments);
}

void WindowTest::resize(PixelSize size) {
    windowSize = size;
    onWindow({"windowsize", std::to_string(size.width), std::to_string(size.height)});
}

Vec2 WindowTest::onScreen(Vec2 position) const {
    return windowCorner + Letterbox(windowSize).toScreen()(position);
}

void WindowTest::click(std::string_view label, Duration time) {
    const Vec2 centre = centreOf(find(label));
    catchUp();
    display.click(onScreen(centre));
    touched();
    tapOn(label);
    settle(time);
}

void WindowTest::clickAt(Vec2 position, Duration time) {
    catchUp();
    display.click(onScreen(position));
    touched();
    tap(position);
    settle(time);
}

void WindowTest::dragFrom(Vec2 from, Vec2 to, Duration time) {
    catchUp();
    display.drag(onScreen(from), onScreen(to));
    touched();
    drag(from, to);
    settle(time);
}

void WindowTest::clickOnAlert(int button, Duration time) {
    const Vec2 centre = host().alerts().buttonPlacement(static_cast<std::size_t>(button - 1)).toFrame.origin;
    catchUp();
    display.click(onScreen(centre));
    touched();
    answer(button);
    settle(time);
}

void WindowTest::settle(Duration time) {
    wait(time);
    sinceTouch_ += time;
}

void WindowTest::settleUntil(const std::function<bool()>& condition, const std::string& what) {
    for (const Duration limit = sinceTouch_ + 30s; !condition(); settle(100ms)) {
        if (sinceTouch_ > limit)
            throw std::runtime_error("waited in vain for " + what);
    }
}

// The margin covers the time that the window takes to hear the mouse.
void WindowTest::catchUp() const {
    std::this_thread::sleep_until(touchedAt_ + sinceTouch_ + 300ms);
}

void WindowTest::touched() {
    touchedAt_ = std::chrono::steady_clock::now();
    sinceTouch_ = {};
}

bool WindowTest::isMoving() const {
    const Bitmap before = display.screen();
    std::this_thread::sleep_for(300ms);
    return display.screen().pixels != before.pixels;
}

} // namespace quobble
