#pragma once

#include "desktop/assets.h"
#include "desktop/graphics/letterbox.h"
#include "desktop/window/card_probe.h"
#include "desktop/window/sdl_start.h"
#include "desktop/window/surface.h"

namespace quobble {

/// The game's window. Making one throws when there is no display.
class Window {
public:
    /// Of a window that is not full screen, when it opens.
    static constexpr PixelSize firstSize{960, 640};

    Window(Assets& assets, bool fullscreen);

    WindowSurface& surface() { return *surface_; }
    /// Gives the desktop the game's icon. It can wait until the first frame is shown, which is what a player waits for.
    void showIcon();
    /// Without a window manager the window fills the screen by itself, and goes back to the size and place it had.
    void toggleFullscreen();
    /// In the display's pixels.
    PixelSize size() const;
    /// Where the frame lies in the window, whose points the mouse gives.
    Letterbox letterbox() const;
    /// The time between two refreshes of the display that it is on.
    std::chrono::nanoseconds refreshPeriod() const;

private:
    struct PainterWish;
    Window(Assets& assets, bool fullscreen, const PainterWish& wish);
    void fillScreen();

    Assets& assets_;
    /// Asked first, so that it finds out while the window opens; it starts the video first, to ask only where there is
    /// a display.
    std::optional<CardProbe> probe_;
    SdlPart video_;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> window_;
    std::unique_ptr<WindowSurface> surface_;
    /// Of a window that fills the screen by itself.
    std::optional<PixelBox> placeBeforeFilling_;
};

} // namespace quobble
