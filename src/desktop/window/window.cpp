#include "desktop/window/window.h"

#include "desktop/c_handle.h"
#include "desktop/graphics/bitmap.h"
#include "desktop/late_library.h"
#include "desktop/window/has_display.h"
#include "engine/environment.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

namespace quobble {
namespace {

constexpr PixelSize smallestSize{240, 160};
constexpr int usualRefreshRate = 60;
constexpr const char* icon = "quobble-icon.png";

SDL_Window* createWindow(const SdlPart& video, bool fullscreen) {
    if (!video.isRunning() || !hasDisplay())
        throw std::runtime_error("there is no display to open a window on");
    const Uint32 flags =
        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | (fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_Window* window = SDL_CreateWindow("Quobble", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          Window::firstSize.width, Window::firstSize.height, flags);
    if (!window)
        throw std::runtime_error(std::string("cannot open a window: ") + SDL_GetError());
    return window;
}

/// Without a card OpenGL is emulated, which is slower and far larger than the game's own software painter.
bool prefersGpu(const std::string& wish) {
    if (wish == "gpu" || wish == "software")
        return wish == "gpu";
    const auto exists = [](const char* card) {
        std::error_code ignored;
        return std::filesystem::exists(card, ignored);
    };
    // The makers' own drivers draw with their cards on any display; a render node's need the display to share it.
    return exists("/dev/nvidia0") || exists("/dev/dxg") || (exists("/dev/dri/renderD128") && displayMayShareACard());
}

/// Where the game would have to load the driver to learn that the card is emulated, a copy of it learns.
std::optional<CardProbe> probeFor(const std::string& wish, bool gpu) {
    if (!wish.empty() || !gpu || !CardProbe::isWorthwhile())
        return std::nullopt;
    return CardProbe::ofThisProgram();
}

#define QUOBBLE_WINDOW_GEOMETRY_FUNCTIONS(X) X(geometry, XGetGeometry)

/// The one function of X's client library that SDL has no counterpart of. SDL has the library open already.
struct WindowGeometry {
    static constexpr const char* soname = "libX11.so.6";
    static constexpr std::string_view without = "the window's size is taken as SDL has it";

    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_WINDOW_GEOMETRY_FUNCTIONS)
};

/// As X has it, where the window is one of X's.
std::optional<PixelSize> sizeOnX(SDL_Window& window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    const auto* x = lateFunctions<WindowGeometry>();
    ::Window root = 0;
    int left = 0;
    int top = 0;
    unsigned width = 0;
    unsigned height = 0;
    unsigned border = 0;
    unsigned depth = 0;
    if (!x || x->geometry(info.info.x11.display, info.info.x11.window, &root, &left, &top, &width, &height, &border,
                          &depth) == 0)
        return std::nullopt;
    return PixelSize{static_cast<int>(width), static_cast<int>(height)};
}

} // namespace

/// What the player asks of the painter, and whether the card draws, unless its driver turns out to emulate one.
struct Window::PainterWish {
    std::string asked = environmentVariable("QUOBBLE_RENDERER");
    bool gpu = prefersGpu(asked);
};

Window::Window(Assets& assets, bool fullscreen) : Window(assets, fullscreen, PainterWish{}) {}

Window::Window(Assets& assets, bool fullscreen, const PainterWish& wish)
    : assets_(assets), probe_(probeFor(wish.asked, wish.gpu)), video_(SDL_INIT_VIDEO),
      window_(createWindow(video_, fullscreen), SDL_DestroyWindow) {
    SDL_SetWindowMinimumSize(window_.get(), smallestSize.width, smallestSize.height);
    const std::optional<std::string> driver = probe_ ? probe_->driverName() : std::nullopt;
    probe_.reset();
    // Only a player who asks for the card has it even where its driver turns out to emulate one.
    if (wish.gpu && !(driver && isEmulatedCard(*driver)))
        surface_ = makeGpuSurface(*window_, wish.asked == "gpu");
    if (!surface_)
        surface_ = makeSoftwareSurface(*window_);
}

void Window::showIcon() {
    if (assets_.has(icon)) {
        const CHandle<SDL_Surface, SDL_FreeSurface> picture(decodePicture(assets_.pathOf(icon)));
        SDL_SetWindowIcon(window_.get(), picture.get());
    }
}

void Window::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    SDL_SetWindowFullscreen(window_.get(), fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// X counts the window in pixels, as it counts the mouse.
PixelSize Window::size() const {
    PixelSize pixels;
    SDL_GetWindowSizeInPixels(window_.get(), &pixels.width, &pixels.height);
    return sizeOnX(*window_).value_or(pixels);
}

Letterbox Window::letterbox() const {
    PixelSize points;
    SDL_GetWindowSize(window_.get(), &points.width, &points.height);
    return Letterbox(sizeOnX(*window_).value_or(points));
}

std::chrono::nanoseconds Window::refreshPeriod() const {
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
    return std::chrono::nanoseconds{1s} / (mode.refresh_rate > 0 ? mode.refresh_rate : usualRefreshRate);
}

} // namespace quobble
