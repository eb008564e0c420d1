#include "desktop/window/window_host.h"

#include "desktop/window/polite_end.h"
#include "engine/environment.h"

#include <SDL.h>

#include <algorithm>
#include <random>
#include <thread>
#include <utility>

namespace quobble {
namespace {

/// A suspended game sleeps until there is an event, but a signal may fail to wake it.
constexpr auto longestSleep = 500ms;

/// The first picture fills the frame. Its size is known ahead only for a window that opens at its first size: a full
/// screen's is known once it is open.
std::optional<PictureDecoding> decodeEarly(Assets& assets, std::string_view picture, bool fullscreen) {
    if (picture.empty() || !assets.has(std::string(picture)))
        return std::nullopt;
    const std::optional<PixelSize> likelyLimit =
        fullscreen ? std::nullopt : std::optional(Renderer::textureSize(Window::firstSize, {.size = frameSize}));
    return std::optional<PictureDecoding>(std::in_place, std::string(picture), assets.pathOf(std::string(picture)),
                                          likelyLimit);
}

} // namespace

WindowHost::WindowHost(std::filesystem::path documents, bool fullscreen, std::string_view firstPicture)
    : Host(std::move(documents)), firstPicture_(decodeEarly(assets(), firstPicture, fullscreen)),
      window_(assets(), fullscreen), network_(environmentVariable("QUOBBLE_PROBE_URL")),
      social_(environmentVariable("QUOBBLE_SOCIAL_URL")) {
    // What moves by less than a pixel would be painted again and again for no change that anyone could see.
    renderer_.tolerateDrift(1);
    // The first scene's pictures are decoded ahead at the size of the window that will show them, on threads that
    // leave the rest of the processors to the frames and to whatever else the machine does.
    window_.surface().fit(window_.size());
    renderer_.cache().decodeAhead(std::clamp<std::size_t>(std::thread::hardware_concurrency(), 2, 3) - 1);
    if (firstPicture_)
        renderer_.cache().expect(*std::exchange(firstPicture_, std::nullopt));
}

void WindowHost::run() {
    while (!wantsExit())
        runFrame();
    stage().systemEvent(SystemEvent::Exit);
}

void WindowHost::runFrame() {
    if (PoliteEnd::isAsked())
        requestExit();
    for (SDL_Event event; !wantsExit() && SDL_PollEvent(&event);)
        handle(event);
    runDueTicks();
    const bool presented = !minimised_ && show();
    if (presented && framesPainted_++ == 0) {
        window_.showIcon();
        // Not before: the first frame plays no sound, and opening the card would hold it back.
        mixer_.open();
    }
    if (minimised_)
        mixer_.rest();
    else
        mixer_.decodeNext();
    if (!wantsExit())
        awaitNextFrame(presented);
}

ClockTime WindowHost::now() const {
    return std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
}

std::uint64_t WindowHost::randomSeed() {
    return std::random_device{}();
}

void WindowHost::keepAwake() {
    SDL_DisableScreenSaver();
}

// SDL reports the first finger on a touch screen as the left button, and the window's closing as a request to quit, as
// it does SIGINT and SIGTERM where nothing else hears them.
void WindowHost::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT: requestExit(); break;
    case SDL_WINDOWEVENT: handle(event.window); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: handle(event.key); break;
    case SDL_MOUSEMOTION:
        if (fingerInFrame_)
            fingerMove(window_.letterbox().toFrameEdge(event.motion.x, event.motion.y));
        break;
    case SDL_MOUSEBUTTONDOWN:
        // Without a window manager, a click is all the attention that the window ever gets.
        focused_ = true;
        followAttention();
        // The title shows no text, and the lettering library would only take memory there. The first touch leaves it
        // time to load before what the touch leads to.
        typefaces().loadAhead();
        if (event.button.button != SDL_BUTTON_LEFT)
            break;
        if (const auto position = window_.letterbox().toFrame(event.button.x, event.button.y)) {
            fingerInFrame_ = true;
            fingerDown(*position);
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && std::exchange(fingerInFrame_, false))
            fingerUp(window_.letterbox().toFrameEdge(event.button.x, event.button.y));
        break;
    default: break;
    }
}

void WindowHost::handle(const SDL_KeyboardEvent& key) {
    const bool pressed = key.state == SDL_PRESSED;
    if (key.repeat)
        return;
    if (key.keysym.sym == SDLK_ESCAPE || key.keysym.sym == SDLK_AC_BACK)
        backKey(pressed ? KeyPhase::Down : KeyPhase::Up);
    else if (key.keysym.sym == SDLK_F11 && pressed)
        window_.toggleFullscreen();
}

void WindowHost::handle(const SDL_WindowEvent& change) {
    switch (change.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN: minimised_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    default: break;
    }
    renderer_.invalidate();
    followAttention();
}

void WindowHost::followAttention() {
    if (minimised_ || !focused_)
        suspend();
    else
        resume();
}

void WindowHost::runDueTicks() {
    if (isSuspended()) {
        lastRun_.reset();
        return;
    }
    const Clock::time_point time = Clock::now();
    const Ticks due = tickClock_.advance(time - std::exchange(lastRun_, time).value_or(time));
    for (Ticks done{}; done < due && !wantsExit(); ++done)
        tick();
}

bool WindowHost::show() {
    if (window_.surface().fit(window_.size()))
        renderer_.invalidate();
    draw(renderer_, tickClock_.blend());
    if (!renderer_.finishFrame())
        return false;
    window_.surface().present();
    return true;
}

void WindowHost::awaitNextFrame(bool presented) {
    if (isSuspended()) {
        SDL_WaitEventTimeout(nullptr, longestSleep.count());
        return;
    }
    // A display that sets the pace must not be missed by oversleeping. Half a period still holds back one that only
    // claims to set it.
    const bool paced = presented && window_.surface().waitsForDisplay();
    frameDue_ = std::max(frameDue_ + window_.refreshPeriod() / (paced ? 2 : 1), Clock::now());
    std::this_thread::sleep_until(frameDue_);
}

} // namespace quobble
