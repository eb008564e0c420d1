#pragma once

#include "desktop/graphics/bitmap.h"
#include "desktop/headless/pretend_services.h"
#include "desktop/headless/silent_audio.h"
#include "desktop/host.h"

namespace quobble {

/// Reads "YYYY-MM-DD hh:mm:ss" in the machine's time zone. Throws if it is no such time.
ClockTime parseLocalTime(const std::string& text);

/// Runs a game without a window or a sound, on a clock that moves only when told to. It reads no picture or font until
/// a screenshot or a text's size is asked for.
class HeadlessHost : public Host {
public:
    static constexpr PixelSize screenshotSize{1440, 960};

    /// The clock starts at noon on 15 June 2024.
    explicit HeadlessHost(std::filesystem::path documents);
    ~HeadlessHost() override;

    SilentAudio audio{assets()};
    PretendLinks links{alerts()};
    PretendNetwork network;
    PretendAnalytics analytics;
    PretendSocial social;
    /// Every scene starts from the same one, so that it plays the same whatever came before it.
    std::uint64_t seed = 1;

    Platform platform() { return {*this, assets(), typefaces(), audio, alerts(), links, network, analytics, social}; }

    /// Runs the nearest whole number of ticks and carries the rest over. It stops early if the game wants to exit.
    void wait(Duration time);
    /// Also drops the fractions of a second and of a tick that earlier waits left.
    void setClock(ClockTime time);
    const Bitmap& screenshot();

    ClockTime now() const override { return clockSetTo_ + std::chrono::floor<std::chrono::seconds>(ticked_); }
    std::uint64_t randomSeed() override { return seed; }
    void keepAwake() override {}

private:
    struct Camera;

    ClockTime clockSetTo_;
    // Since the clock was set.
    Duration waited_{};
    Ticks ticked_{};
    std::unique_ptr<Camera> camera_;
};

} // namespace quobble
