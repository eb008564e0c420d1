/*
 * Runs Xvfb as a child process and lets a test look at its screen and work its mouse. The server
 * keeps its framebuffer in a file in a temporary directory, and both screen reads take their
 * pixels from there. Input and window queries go through xdotool and xwininfo, started anew for
 * each request with the display name that the constructor learned. Clicks and drags are put
 * together as one xdotool command line.
 */
#include "support/virtual_display.h"

#include <cmath>
#include <csignal>
#include <fstream>
#include <regex>
#include <string_view>

namespace quobble {

VirtualDisplay::VirtualDisplay(PixelSize screen)
    : screen_(screen), server_({"Xvfb", "-displayfd", "1", "-noreset", "-screen", "0",
                                std::to_string(screen.width) + 'x' + std::to_string(screen.height) + "x24", "-fbdir",
                                directory_.path()}) {
    // The newline shows that the number is complete. Watching the process too ends the wait early
    // when the server dies.
    if (!eventually([&] { return server_.output().ends_with('\n') || !server_.isRunning(); }) || !server_.isRunning())
        throw std::runtime_error("Xvfb did not start: " + server_.errors());
    name_ = ':' + std::to_string(std::stoi(server_.output()));
}

// Only a server that ends by itself clears its socket away.
VirtualDisplay::~VirtualDisplay() {
    server_.signal(SIGTERM);
    server_.exitCode();
}

// The file ends with the pixels.
Bitmap VirtualDisplay::screen() const {
    Bitmap bitmap(screen_);
    const auto bytes = static_cast<std::streamsize>(screen_.area() * sizeof(Pixel));
    std::ifstream file(directory_.path() / "Xvfb_screen0", std::ios::binary);
    // Seeking back from the end skips the header, whatever its length.
    if (!file.seekg(-bytes, std::ios::end).read(reinterpret_cast<char*>(bitmap.row(0)), bytes))
        throw std::runtime_error("cannot read the virtual display's screen");
    return bitmap;
}

std::vector<Pixel> VirtualDisplay::row(int y) const {
    std::vector<Pixel> pixels(static_cast<std::size_t>(screen_.width));
    const auto bytes = static_cast<std::streamsize>(pixels.size() * sizeof(Pixel));
    // Counts the rows from y to the bottom: with a height of 640, row 639 starts one row before
    // the end and row 0 starts 640 before it.
    const std::streamoff fromEnd = static_cast<std::streamoff>(screen_.height - y) * bytes;
    std::ifstream file(directory_.path() / "Xvfb_screen0", std::ios::binary);
    if (!file.seekg(-fromEnd, std::ios::end).read(reinterpret_cast<char*>(pixels.data()), bytes))
        throw std::runtime_error("cannot read the virtual display's screen");
    return pixels;
}

void VirtualDisplay::xdotool(std::vector<std::string> arguments) const {
    arguments.insert(arguments.begin(), {"DISPLAY=" + name_, "xdotool"});
    if (Process tool(arguments); tool.exitCode() != 0)
        throw std::runtime_error("xdotool failed: " + tool.errors());
}

std::vector<std::string> VirtualDisplay::windowsNamed(const std::string& name) const {
    Process tool({"DISPLAY=" + name_, "xwininfo", "-root", "-tree"});
    if (tool.exitCode() != 0)
        throw std::runtime_error("xwininfo failed: " + tool.errors());
    const std::string said = tool.output();
    // The quotes make the whole title match, and the group keeps just the id. Without a match the
    // result is empty, not an error.
    const std::regex named("(0x[0-9a-f]+) \"" + name + "\"");
    std::vector<std::string> windows;
    for (auto found = std::sregex_iterator(said.begin(), said.end(), named); found != std::sregex_iterator(); ++found)
        windows.push_back((*found)[1]);
    return windows;
}

// A window manager may put the window in a frame of its own, where xdotool counts the place from the frame's.
PixelBox VirtualDisplay::placeOf(const std::string& window) const {
    Process tool({"DISPLAY=" + name_, "xwininfo", "-name", window});
    if (tool.exitCode() != 0)
        throw std::runtime_error("xwininfo failed: " + tool.errors());
    const std::string said = tool.output();
    const auto value = [&](std::string_view label) {
        const std::size_t at = said.find(label);
        if (at == std::string::npos)
            throw std::runtime_error("xwininfo didn't say " + std::string(label) + ": " + said);
        // stoi skips the blanks after the label and stops at the line's end, so "Width: 960" gives
        // 960.
        return std::stoi(said.substr(at + label.size()));
    };
    return {.left = value("Absolute upper-left X:"),
            .top = value("Absolute upper-left Y:"),
            .size = {value("Width:"), value("Height:")}};
}

namespace {

std::vector<std::string> moveTo(Vec2 point) {
    return {"mousemove", std::to_string(std::lround(point.x)), std::to_string(std::lround(point.y))};
}

} // namespace

void VirtualDisplay::click(Vec2 point) const {
    std::vector<std::string> arguments = moveTo(point);
    arguments.insert(arguments.end(), {"click", "1"});
    xdotool(arguments);
}

void VirtualDisplay::drag(Vec2 from, Vec2 to) const {
    std::vector<std::string> arguments = moveTo(from);
    arguments.insert(arguments.end(), {"mousedown", "1"});
    constexpr int steps = 4;
    for (int step = 1; step <= steps; ++step) {
        // From x = 0 to 100 the stops are 25, 50, 75 and 100, so the pointer is at `to` before the
        // button is let go. Dividing as integers would give 0 for the steps before the last.
        const std::vector<std::string> move = moveTo(from + (to - from) * (static_cast<float>(step) / steps));
        arguments.insert(arguments.end(), move.begin(), move.end());
    }
    arguments.insert(arguments.end(), {"mouseup", "1"});
    xdotool(arguments);
}

} // namespace quobble
