#pragma once

#include "desktop/graphics/painter.h"

#include <string>
#include <string_view>

struct SDL_Renderer;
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

/// The name that the OpenGL driver gives itself, such as "llvmpipe (LLVM 15.0.6, 256 bits)". Empty for a renderer
/// that is not OpenGL's.
std::string openGlDriverName(SDL_Renderer& renderer);
/// Whether a driver of that name emulates a graphics card with the processor, for which the game's own painter is
/// faster and far smaller.
bool isEmulatedCard(std::string_view driverName);

/// Null when the window cannot have one, or when the card is emulated and `evenEmulated` is false.
std::unique_ptr<WindowSurface> makeGpuSurface(SDL_Window& window, bool evenEmulated);
std::unique_ptr<WindowSurface> makeSoftwareSurface(SDL_Window& window);

} // namespace quobble
