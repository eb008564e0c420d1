#pragma once

#include "support/game_test.h"
#include "support/virtual_display.h"
#include "support/web_server.h"

namespace quobble {

/// Plays the real program in a real window, on saves of its own, and the same game without one to know what the
/// window should show. The program is built with the sanitizers, so a fault that they find ends it.
class WindowTest : public GameTest {
protected:
    /// On a screen of this size, where the window opens at its centre.
    explicit WindowTest(PixelSize screen = VirtualDisplay::size);

    /// Starts both on the main menu. The command gives the program's environment.
    void start(std::vector<std::string> command);
    /// Starts both, and leaves them on the loading picture that they show first.
    void launchBoth(std::vector<std::string> command);
    /// Whether the window comes to show what the game without it shows now, and the program still runs.
    [[nodiscard]] bool showsTheSame();
    /// Throws, and leaves both games' pictures beside the test's other files. `what` is what it doesn't show.
    [[noreturn]] void failToShow(const std::string& what);
    /// Ends the program as the desktop would, and expects it to end well and to have said nothing.
    void stop(const std::string& said = "");

    void onWindow(std::vector<std::string> arguments) const;
    void resize(PixelSize size);
    /// Takes the window to be where the display now has it, as the program or a window manager placed it.
    PixelBox followWindow();

    // Each does the same to both games, with the mouse in the window, and then lets the one without it run for
    // `time`. The mouse waits until the window's game has run at least as long as the other since the last touch and,
    // unless that was no time at all, has shown the same picture, also where the mouse goes: it finds both in the same
    // state. It throws if the window never comes to show that picture.
    void click(std::string_view label, Duration time = 1s);
    void clickAt(Vec2 position, Duration time = 1s);
    void dragFrom(Vec2 from, Vec2 to, Duration time = 1s);
    /// Counted from 1, as `answer` does.
    void clickOnAlert(int button, Duration time = 1s);
    /// As `clickAt`, but the game without a window takes the touch first and runs until the condition holds, and then
    /// for `time`, before the mouse clicks: a scene that plays by itself would move on in the window while the other
    /// game, slower on a busy machine, ran up to the picture that the window must show.
    void clickAtAhead(Vec2 position, const std::function<bool()>& condition, const std::string& what,
                      Duration time = {});

    /// Runs the game without a window.
    void runAlone(Duration time);
    /// Throws if the condition still doesn't hold after 30 s.
    void runAloneUntil(const std::function<bool()>& condition, const std::string& what);

    bool isMoving() const;
    /// Where a point of the frame is on the screen, in the window's letterbox.
    Vec2 onScreen(Vec2 position) const;
    /// Where the frame lies on the display.
    PixelBox frameOnScreen() const;

    VirtualDisplay display;
    TemporaryDirectory dataHome;
    /// Where the program finds the network, which is this machine.
    WebServer probe{204, 1000};
    std::optional<Process> program;
    PixelSize windowSize = VirtualDisplay::size;
    /// Of the window's top left corner, on the screen.
    Vec2 windowCorner;
    /// The program's own.
    std::vector<std::string> arguments;

private:
    /// When the window's game, in real time, has run as long as the other since the last touch.
    std::chrono::steady_clock::time_point due() const;
    /// The other game's picture: the one taken before the last touch, where one was.
    const Bitmap& wanted();
    void catchUp(Vec2 touch);
    void touched();

    std::chrono::steady_clock::time_point touchedAt_;
    Duration sinceTouch_{};
    /// Drawing the other game's picture takes a while on a busy machine, in which the window moves on.
    std::optional<Bitmap> takenAhead_;
};

/// Whether the `area` of the screen looks like the picture, leaving room for what is animated.
bool resembles(const Bitmap& screen, PixelBox area, const Bitmap& picture);

} // namespace quobble
