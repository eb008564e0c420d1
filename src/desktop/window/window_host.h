#pragma once

#include "desktop/graphics/renderer.h"
#include "desktop/host.h"
#include "desktop/services/analytics_file.h"
#include "desktop/services/desktop_links.h"
#include "desktop/services/desktop_network.h"
#include "desktop/services/http_social.h"
#include "desktop/window/mixer.h"
#include "desktop/window/pictures_ahead.h"
#include "desktop/window/tick_clock.h"
#include "desktop/window/window.h"

union SDL_Event;
struct SDL_KeyboardEvent;
struct SDL_WindowEvent;

namespace quobble {

/// Runs a game in a window, in real time, with the desktop's own sound and services.
class WindowHost : public Host {
public:
    /// Throws when there is no display. The first frame's picture, if it is named, is decoded while the window opens.
    WindowHost(std::filesystem::path documents, bool fullscreen, std::string_view firstPicture = {});

    Platform platform() {
        return {*this, picturesAhead_, typefaces(), mixer_, alerts(), links_, network_, analytics_, social_};
    }

    /// Plays the attached stage until the game or the player ends it.
    void run();
    /// One turn of `run`: takes the input, runs the ticks that are due, draws, and waits for the next frame's time.
    void runFrame();
    /// The drawing alone. False when the window already shows this picture.
    bool show();
    /// Of the frames that `runFrame` ran, those that it painted.
    std::uint64_t framesPainted() const { return framesPainted_; }
    /// The share of the next tick that has passed, at which the last frame was drawn.
    float blend() const { return tickClock_.blend(); }

    ClockTime now() const override;
    std::uint64_t randomSeed() override;
    void keepAwake() override;

private:
    using Clock = std::chrono::steady_clock;

    void handle(const SDL_Event& event);
    void handle(const SDL_KeyboardEvent& key);
    void handle(const SDL_WindowEvent& change);
    void followAttention();
    void runDueTicks();
    void awaitNextFrame(bool presented);

    std::optional<PictureDecoding> firstPicture_;
    Window window_;
    Renderer renderer_{window_.surface().painter(), assets(), typefaces()};
    PicturesAhead picturesAhead_{assets(), renderer_};
    Mixer mixer_{assets()};
    DesktopLinks links_{alerts()};
    DesktopNetwork network_;
    AnalyticsFile analytics_{*this};
    HttpSocial social_;

    /// Whether the finger that is down came down in the frame; one in the margins touches nothing.
    bool fingerInFrame_ = false;
    bool minimised_ = false;
    bool focused_ = true;
    TickClock tickClock_;
    /// When the game last ran; nothing while it stands still.
    std::optional<Clock::time_point> lastRun_;
    Clock::time_point frameDue_;
    std::uint64_t framesPainted_ = 0;
};

} // namespace quobble
