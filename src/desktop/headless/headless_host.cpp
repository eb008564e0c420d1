/*
 * Runs a game on a clock made of counted ticks: waiting adds to a total, and the ticks that have
 * come due are run at once. Screenshots go through a software painter that is made for the first
 * one and then kept.
 */
#include "desktop/headless/headless_host.h"

#include "desktop/graphics/renderer.h"
#include "desktop/graphics/software_painter.h"

#include <ctime>

namespace quobble {

ClockTime parseLocalTime(const std::string& text) {
    // The -1 leaves it to mktime to find whether summer time holds then.
    std::tm fields{.tm_isdst = -1};
    const char* rest = strptime(text.c_str(), "%Y-%m-%d %H:%M:%S", &fields);
    const int day = fields.tm_mday;
    const std::time_t time = std::mktime(&fields);
    // A day that the month doesn't have comes back as one of the next month.
    if (!rest || *rest != '\0' || fields.tm_mday != day)
        throw std::invalid_argument('"' + text + "\" is not a time of the form YYYY-MM-DD hh:mm:ss");
    return ClockTime{std::chrono::seconds{time}};
}

struct HeadlessHost::Camera {
    Camera(Assets& assets, Typefaces& typefaces) : renderer(painter, assets, typefaces) {}

    SoftwarePainter painter{screenshotSize};
    Renderer renderer;
};

HeadlessHost::HeadlessHost(std::filesystem::path documents)
    : Host(std::move(documents)), clockSetTo_(parseLocalTime("2024-06-15 12:00:00")) {}

HeadlessHost::~HeadlessHost() = default;

void HeadlessHost::wait(Duration time) {
    waited_ += time;
    // The total is rounded, not each wait, so errors don't add up: three waits of 0.4 ticks run 0,
    // 1 and 0.
    const auto due = std::chrono::round<Ticks>(waited_);
    while (ticked_ < due && !wantsExit()) {
        ++ticked_;
        // The audio goes first, so the game finds a sound that ends on this tick already over.
        audio.tick();
        tick();
    }
}

void HeadlessHost::setClock(ClockTime time) {
    clockSetTo_ = time;
    waited_ = ticked_ = {};
}

const Bitmap& HeadlessHost::screenshot() {
    if (!camera_)
        camera_ = std::make_unique<Camera>(assets(), typefaces());
    draw(camera_->renderer, 1);
    camera_->renderer.finishFrame();
    return camera_->painter.picture();
}

} // namespace quobble
