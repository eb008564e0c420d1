#include "desktop/window/window.h"

#include "desktop/c_handle.h"
#include "desktop/graphics/bitmap.h"
#include "desktop/late_library.h"
#include "desktop/window/has_display.h"
#include "engine/environment.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>

#include <algorithm>
#include <cstring>
#include <utility>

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

#define QUOBBLE_WINDOW_MANAGER_FUNCTIONS(X)                                                                            \
    X(atom, XInternAtom)                                                                                               \
    X(property, XGetWindowProperty)                                                                                    \
    X(free, XFree)                                                                                                     \
    X(sync, XSync)                                                                                                     \
    X(onError, XSetErrorHandler)

/// What the game asks X of its window manager, which SDL doesn't tell. SDL has the library open already.
struct WindowManagerQuestions {
    static constexpr const char* soname = "libX11.so.6";
    static constexpr std::string_view without = "a full screen is left to the window manager";

    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_WINDOW_MANAGER_FUNCTIONS)
};

/// The window that a window manager names on the root window, and on that window itself.
std::optional<::Window> namedManager(const WindowManagerQuestions& x, Display* display, ::Window on, Atom name) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    unsigned char* value = nullptr;
    std::optional<::Window> manager;
    if (x.property(display, on, name, 0, 1, False, XA_WINDOW, &type, &format, &count, &left, &value) == Success &&
        type == XA_WINDOW && format == 32 && count == 1) {
        // X gives 32 bits of a property in a long.
        ::Window named = 0;
        std::memcpy(&named, value, sizeof named);
        manager = named;
    }
    if (value)
        x.free(value);
    return manager;
}

int ignoreError(Display* /*display*/, XErrorEvent* /*error*/) {
    return 0;
}

/// Whether a window manager runs that makes a window fill the screen when SDL asks it to; without one, X leaves the
/// window as it is. Other systems than X always have one.
bool managesFullScreens(SDL_Window& window) {
    SDL_SysWMinfo info{};
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(&window, &info) || info.subsystem != SDL_SYSWM_X11)
        return true;
    const auto* x = lateFunctions<WindowManagerQuestions>();
    if (!x)
        return true;
    Display* display = info.info.x11.display;
    const Atom name = x->atom(display, "_NET_SUPPORTING_WM_CHECK", True);
    const std::optional<::Window> manager =
        name == None ? std::nullopt : namedManager(*x, display, DefaultRootWindow(display), name);
    if (!manager)
        return false;
    // A manager that ended may have left its name on the root window, naming a window that is gone. X answers a
    // question of that window with an error, which would end the game, and the errors of SDL's own requests go first.
    x->sync(display, False);
    auto* const handler = x->onError(ignoreError);
    const bool runs = namedManager(*x, display, *manager, name) == manager;
    x->onError(handler);
    return runs;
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
    // SDL takes a window that asked for the full screen to fill it, whether or not anything made it do so, and keeps
    // taking it to be as large as the screen when it no longer asks. OpenGL may have made the window anew by now.
    if (fullscreen && !managesFullScreens(*window_)) {
        SDL_SetWindowFullscreen(window_.get(), 0);
        SDL_SetWindowSize(window_.get(), firstSize.width, firstSize.height);
        SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        fillScreen();
    }
}

void Window::showIcon() {
    if (assets_.has(icon)) {
        const CHandle<SDL_Surface, SDL_FreeSurface> picture(decodePicture(assets_.pathOf(icon)));
        SDL_SetWindowIcon(window_.get(), picture.get());
    }
}

void Window::toggleFullscreen() {
    if (placeBeforeFilling_) {
        const PixelBox place = *std::exchange(placeBeforeFilling_, std::nullopt);
        SDL_SetWindowSize(window_.get(), place.size.width, place.size.height);
        SDL_SetWindowPosition(window_.get(), place.left, place.top);
    } else if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN) != 0) {
        SDL_SetWindowFullscreen(window_.get(), 0);
    } else if (managesFullScreens(*window_)) {
        SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
    } else {
        fillScreen();
    }
}

// Without a window manager, X places and sizes a window as it asks, and SDL hears of it as it would of the manager.
void Window::fillScreen() {
    PixelBox place;
    SDL_GetWindowPosition(window_.get(), &place.left, &place.top);
    SDL_GetWindowSize(window_.get(), &place.size.width, &place.size.height);
    SDL_Rect screen{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window_.get()), &screen) != 0)
        return;
    placeBeforeFilling_ = place;
    SDL_SetWindowPosition(window_.get(), screen.x, screen.y);
    SDL_SetWindowSize(window_.get(), screen.w, screen.h);
}

// SDL keeps both from the window's events, so they cost the display nothing.
PixelSize Window::size() const {
    PixelSize pixels;
    SDL_GetWindowSizeInPixels(window_.get(), &pixels.width, &pixels.height);
    return pixels;
}

Letterbox Window::letterbox() const {
    PixelSize points;
    SDL_GetWindowSize(window_.get(), &points.width, &points.height);
    return Letterbox(points);
}

std::chrono::nanoseconds Window::refreshPeriod() const {
    SDL_DisplayMode mode{};
    SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window_.get()), &mode);
    return std::chrono::nanoseconds{1s} / (mode.refresh_rate > 0 ? mode.refresh_rate : usualRefreshRate);
}

} // namespace quobble
