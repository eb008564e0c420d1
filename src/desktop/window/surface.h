#pragma once

#include "desktop/graphics/painter.h"

struct SDL_Window;

namespace quobble {

/// The inside of a window, which must outlive it.
class WindowSurface {
public:
    virtual ~WindowSurface() = default;

    virtual Painter& painter() = 0;
    /// Gives the painter the size that the window has on the display. Call it before each frame. True when what the
    /// window showed is lost.
    virtual bool fit(PixelSize window) = 0;
    virtual void present() = 0;
    /// Whether `present` waits for the display's next refresh.
    virtual bool waitsForDisplay() const = 0;
};

/// Null when the window cannot have one.
std::unique_ptr<WindowSurface> makeGpuSurface(SDL_Window& window);
std::unique_ptr<WindowSurface> makeSoftwareSurface(SDL_Window& window);

} // namespace quobble
