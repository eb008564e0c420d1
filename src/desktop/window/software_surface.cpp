#include "desktop/graphics/bitmap.h"
#include "desktop/graphics/software_painter.h"
#include "desktop/window/surface.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace quobble {
namespace {

class SoftwareSurface : public WindowSurface {
public:
    explicit SoftwareSurface(SDL_Window& window) : window_(window) {}

    Painter& painter() override { return painter_; }
    bool waitsForDisplay() const override { return false; }

    bool fit(PixelSize window) override {
        // The surface's format, which a decoding thread may have made, is read below.
        keepPixelFormats();
        SDL_Surface* surface = SDL_GetWindowSurface(&window_);
        if (!surface)
            throw std::runtime_error(std::string("cannot draw in the window: ") + SDL_GetError());
        // A surface larger than the window, as one for a full screen that was not given, shows its top left corner.
        const PixelSize size{std::min(surface->w, window.width), std::min(surface->h, window.height)};
        // The window makes a new surface whenever it likes, such as when it is first shown, and may give it the old
        // one's address.
        if (surface == surface_ && surface->pixels == pixels_ && painter_.size() == size)
            return false;
        surface_ = surface;
        pixels_ = surface->pixels;
        // Where the window keeps its pixels as the painter does, it paints there, and saves a copy of every frame.
        if (paintsDirectly())
            painter_.paintInto(
                {static_cast<Pixel*>(surface->pixels), surface->pitch / std::ptrdiff_t{sizeof(Pixel)}, size});
        else
            painter_.resize(size);
        return true;
    }

    void present() override {
        const PixelSize size = painter_.size();
        if (!paintsDirectly()) {
            const Bitmap& picture = painter_.picture();
            SDL_ConvertPixels(size.width, size.height, SDL_PIXELFORMAT_XRGB8888, picture.row(0), picture.bytesPerRow(),
                              surface_->format->format, surface_->pixels, surface_->pitch);
        }
        const SDL_Rect shown{0, 0, size.width, size.height};
        SDL_UpdateWindowSurfaceRects(&window_, &shown, 1);
        // The display now and then drops the first picture that a new window sends it, and a loading scene sends no
        // other for half a second. Sent twice, it is shown every time.
        if (std::exchange(firstPresent_, false))
            SDL_UpdateWindowSurfaceRects(&window_, &shown, 1);
    }

private:
    bool paintsDirectly() const {
        const Uint32 format = surface_->format->format;
        return (format == SDL_PIXELFORMAT_XRGB8888 || format == SDL_PIXELFORMAT_ARGB8888) && !SDL_MUSTLOCK(surface_) &&
               surface_->pitch % sizeof(Pixel) == 0;
    }

    SDL_Window& window_;
    /// The window owns it, and replaces it when its size changes.
    SDL_Surface* surface_ = nullptr;
    void* pixels_ = nullptr;
    bool firstPresent_ = true;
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
