#include "desktop/graphics/software_painter.h"
#include "desktop/window/surface.h"

#include <SDL.h>

namespace quobble {
namespace {

class SoftwareSurface : public WindowSurface {
public:
    explicit SoftwareSurface(SDL_Window& window) : window_(window) {}

    Painter& painter() override { return painter_; }
    bool waitsForDisplay() const override { return false; }

    void fit() override {
        surface_ = SDL_GetWindowSurface(&window_);
        if (!surface_)
            throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
        if (const PixelSize size{surface_->w, surface_->h}; size != painter_.size())
            painter_.resize(size);
    }

    void present() override {
        const Bitmap& picture = painter_.picture();
        SDL_ConvertPixels(surface_->w, surface_->h, SDL_PIXELFORMAT_XRGB8888, picture.row(0), picture.bytesPerRow(),
                          surface_->format->format, surface_->pixels, surface_->pitch);
        SDL_UpdateWindowSurface(&window_);
    }

private:
    SDL_Window& window_;
    /// The window owns it, and replaces it when its size changes.
    SDL_Surface* surface_ = nullptr;
    SoftwarePainter painter_{{1, 1}};
};

} // namespace

std::unique_ptr<WindowSurface> makeSoftwareSurface(SDL_Window& window) {
    // X takes plain pixels. SDL would rather send them through OpenGL, and load an emulated graphics card for that.
    if (SDL_GetCurrentVideoDriver() == std::string_view("x11"))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return std::make_unique<SoftwareSurface>(window);
}

} // namespace quobble
