#include "support/window_test.h"

#include "desktop/graphics/letterbox.h"

#include <algorithm>
#include <array>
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

namespace {

/// A tenth of the frame's width and height around a point of the frame, in a picture of the frame, and moved inside it
/// at its edges.
PixelBox around(Vec2 point, PixelBox frame) {
    const PixelSize part{frame.size.width / 10, frame.size.height / 10};
    const auto start = [](float share, int length, int partLength) {
        return std::clamp(static_cast<int>(share * static_cast<float>(length)) - partLength / 2, 0,
                          length - partLength);
    };
    return {.left = frame.left + start(point.x / frameSize.width, frame.size.width, part.width),
            .top = frame.top + start(point.y / frameSize.height, frame.size.height, part.height),
            .size = part};
}

// Areas around a touch are compared by the average colour of each of a few cells, as their pixels are too small to
// compare one by one when one picture is shown at two sizes.
constexpr int cellsAcross = 8;
using CellColours = std::array<std::array<int, 3>, std::size_t{cellsAcross} * cellsAcross>;

CellColours cellColours(const Bitmap& bitmap, PixelBox area) {
    CellColours colours{};
    for (int cell = 0; cell < cellsAcross * cellsAcross; ++cell) {
        const int left = area.left + cell % cellsAcross * area.size.width / cellsAcross;
        const int right = area.left + (cell % cellsAcross + 1) * area.size.width / cellsAcross;
        const int top = area.top + cell / cellsAcross * area.size.height / cellsAcross;
        const int bottom = area.top + (cell / cellsAcross + 1) * area.size.height / cellsAcross;
        auto& colour = colours.at(static_cast<std::size_t>(cell));
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                for (std::size_t channel = 0; channel < colour.size(); ++channel)
                    colour.at(channel) += static_cast<int>(bitmap.row(y)[x] >> (8 * channel) & 0xff);
            }
        }
        const int pixels = std::max(1, (right - left) * (bottom - top));
        std::ranges::for_each(colour, [pixels](int& sum) { sum /= pixels; });
    }
    return colours;
}

/// Whether the area of the screen shows what that of the picture does in three cells of four, which allows for a window
/// so small that its pixels are as large as the frame's.
bool isAlike(const Bitmap& screen, PixelBox area, const Bitmap& picture, PixelBox pictured) {
    const CellColours shown = cellColours(screen, area);
    const CellColours wanted = cellColours(picture, pictured);
    int alike = 0;
    for (std::size_t cell = 0; cell < shown.size(); ++cell) {
        alike += std::ranges::equal(shown.at(cell), wanted.at(cell),
                                    [](int one, int other) { return std::abs(one - other) < 24; });
    }
    return alike * 4 >= cellsAcross * cellsAcross * 3;
}

} // namespace

WindowTest::WindowTest(PixelSize screen)
    : display(screen), windowCorner{static_cast<float>(screen.width - windowSize.width) / 2,
                                    static_cast<float>(screen.height - windowSize.height) / 2} {}

void WindowTest::start(std::vector<std::string> command) {
    launchBoth(std::move(command));
    runAloneUntil([&] { return sceneName() == "menu"; }, "the menu");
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
    std::this_thread::sleep_until(due());
    const Bitmap& picture = wanted();
    return eventually([&] { return resembles(display.screen(), frameOnScreen(), picture) || !program->isRunning(); }) &&
           program->isRunning();
}

PixelBox WindowTest::frameOnScreen() const {
    PixelBox frame = Letterbox(windowSize).frame();
    frame.left += static_cast<int>(windowCorner.x);
    frame.top += static_cast<int>(windowCorner.y);
    return frame;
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

PixelBox WindowTest::followWindow() {
    const PixelBox place = display.placeOf("Quobble");
    windowSize = place.size;
    windowCorner = {static_cast<float>(place.left), static_cast<float>(place.top)};
    return place;
}

Vec2 WindowTest::onScreen(Vec2 position) const {
    return windowCorner + Letterbox(windowSize).toScreen()(position);
}

void WindowTest::click(std::string_view label, Duration time) {
    const Vec2 centre = centreOf(find(label));
    catchUp(centre);
    display.click(onScreen(centre));
    touched();
    tapOn(label);
    runAlone(time);
}

void WindowTest::clickAt(Vec2 position, Duration time) {
    catchUp(position);
    display.click(onScreen(position));
    touched();
    tap(position);
    runAlone(time);
}

void WindowTest::dragFrom(Vec2 from, Vec2 to, Duration time) {
    catchUp(from);
    display.drag(onScreen(from), onScreen(to));
    touched();
    drag(from, to);
    runAlone(time);
}

void WindowTest::clickOnAlert(int button, Duration time) {
    const Vec2 centre = host().alerts().buttonPlacement(static_cast<std::size_t>(button - 1)).toFrame.origin;
    catchUp(centre);
    display.click(onScreen(centre));
    touched();
    answer(button);
    runAlone(time);
}

void WindowTest::clickAtAhead(Vec2 position, const std::function<bool()>& condition, const std::string& what,
                              Duration time) {
    catchUp(position);
    tap(position);
    touched();
    runAloneUntil(condition, what);
    runAlone(time);
    const Duration ahead = sinceTouch_;
    Bitmap picture = host().screenshot();
    display.click(onScreen(position));
    touched();
    sinceTouch_ = ahead;
    takenAhead_ = std::move(picture);
}

const Bitmap& WindowTest::wanted() {
    return takenAhead_ ? *takenAhead_ : host().screenshot();
}

void WindowTest::runAlone(Duration time) {
    takenAhead_.reset();
    wait(time);
    sinceTouch_ += time;
}

void WindowTest::runAloneUntil(const std::function<bool()>& condition, const std::string& what) {
    for (const Duration limit = sinceTouch_ + 30s; !condition(); runAlone(100ms)) {
        if (sinceTouch_ > limit)
            throw std::runtime_error("waited in vain for " + what);
    }
}

// The margin covers the time that the window takes to hear the mouse.
std::chrono::steady_clock::time_point WindowTest::due() const {
    return std::chrono::ceil<std::chrono::steady_clock::duration>(touchedAt_ + sinceTouch_ + 300ms);
}

// The window's game runs in real time at best. A busy machine or a sanitizer holds it back, and after a stall it
// forgets the time that it lost, so the mouse waits for both: the time that the other game has run since the last
// touch, and a moment in which the window shows that game's picture, alike also where it touches.
void WindowTest::catchUp(Vec2 touch) {
    // A touch that follows the last one at once finds the window past what it showed at that instant.
    if (sinceTouch_ == Duration{}) {
        std::this_thread::sleep_until(due());
        return;
    }
    const Bitmap& picture = wanted();
    const PixelBox frame = frameOnScreen();
    bool shown = false;
    const bool caughtUp = eventually([&] {
        if (!shown) {
            const Bitmap screen = display.screen();
            shown = resembles(screen, frame, picture) &&
                    isAlike(screen, around(touch, frame), picture, around(touch, {.size = picture.size}));
        }
        return (shown && std::chrono::steady_clock::now() >= due()) || !program->isRunning();
    });
    if (!caughtUp || !program->isRunning())
        failToShow("what the other game shows in " + sceneName() + " before a touch at " +
                   std::to_string(std::lround(touch.x)) + ", " + std::to_string(std::lround(touch.y)));
}

void WindowTest::failToShow(const std::string& what) {
    std::string name = testing::UnitTest::GetInstance()->current_test_info()->name();
    // That of a test of a table names its case after a slash.
    std::ranges::replace(name, '/', '-');
    const std::filesystem::path shown = testing::TempDir() + name + "-window.png";
    const std::filesystem::path wanted = testing::TempDir() + name + "-wanted.png";
    savePng(display.screen(), shown);
    savePng(host().screenshot(), wanted);
    throw std::runtime_error("the window doesn't show " + what + ", see " + shown.string() + " and " + wanted.string() +
                             "\n" + program->errors());
}

void WindowTest::touched() {
    touchedAt_ = std::chrono::steady_clock::now();
    sinceTouch_ = {};
    takenAhead_.reset();
}

bool WindowTest::isMoving() const {
    const Bitmap before = display.screen();
    std::this_thread::sleep_for(300ms);
    return display.screen().pixels != before.pixels;
}

} // namespace quobble
