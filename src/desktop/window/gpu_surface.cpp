/*
 * Draws pictures through SDL's accelerated renderer, and turns down a driver that only emulates a
 * card unless the caller accepts one. `makeGpuSurface` is the way in: it hands the renderer to a
 * surface that is also its own painter. Uploaded bitmaps become textures with a margin, and each
 * draw lays two triangles of such a texture on the target. Textures refer to the surface's
 * renderer, so they must not outlive the surface.
 */
#include "desktop/c_handle.h"
#include "desktop/window/surface.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>

namespace quobble {
namespace {

using RendererHandle = CHandle<SDL_Renderer, SDL_DestroyRenderer>;

/// A clear pixel all round, into which the filter fades, is what makes a turned edge smooth.
Bitmap withMargin(const Bitmap& bitmap) {
    // A 10 by 4 bitmap becomes 12 by 6, with its first pixel at column 1 of row 1.
    Bitmap padded({bitmap.size.width + 2, bitmap.size.height + 2});
    for (int y = 0; y < bitmap.size.height; ++y)
        std::copy_n(bitmap.row(y), bitmap.size.width, padded.row(y + 1) + 1);
    return padded;
}

// Colours come already multiplied by their alpha, so the source is added whole and only what lies
// behind is dimmed. Half-covered white, 128 in every channel, stays 128 over black; SDL's ordinary
// blending would multiply again and give about 64.
SDL_BlendMode premultipliedOver() {
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

class GpuTexture : public Texture {
public:
    GpuTexture(SDL_Renderer& renderer, const Bitmap& padded)
        : renderer_(renderer), size_(padded.size),
          texture_(SDL_CreateTexture(&renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, size_.width,
                                     size_.height)) {
        SDL_UpdateTexture(texture_.get(), nullptr, padded.row(0), padded.bytesPerRow());
        SDL_SetTextureBlendMode(texture_.get(), premultipliedOver());
        SDL_SetTextureScaleMode(texture_.get(), SDL_ScaleModeLinear);
    }

    void draw(const Transform& toTarget, float alpha) override {
        // Expects an alpha from 0 to 1: 0.5 gives 128. It scales colour and alpha alike, as
        // premultiplied pixels need to fade evenly.
        const auto strength = static_cast<Uint8>(std::lround(alpha * SDL_ALPHA_OPAQUE));
        const auto corner = [&](int across, int down) {
            // The margin lies outside the picture's own coordinates: a padded width of 12 runs
            // from -1 to 11, so the picture keeps 0 to 10.
            const Vec2 place = toTarget({across * size_.width - 1, down * size_.height - 1});
            return SDL_Vertex{.position = {place.x, place.y},
                              .color = {strength, strength, strength, strength},
                              .tex_coord = {static_cast<float>(across), static_cast<float>(down)}};
        };
        const std::array corners{corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
        constexpr std::array triangles{0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(&renderer_, texture_.get(), corners.data(), corners.size(), triangles.data(),
                           triangles.size());
    }

private:
    SDL_Renderer& renderer_;
    // Margin included. It stays declared before the texture, whose creation reads it.
    PixelSize size_;
    CHandle<SDL_Texture, SDL_DestroyTexture> texture_;
};

class GpuSurface : public WindowSurface, private Painter {
public:
    explicit GpuSurface(RendererHandle renderer) : renderer_(std::move(renderer)) {}

    Painter& painter() override { return *this; }
    bool fit(PixelSize window) override {
        PixelSize output;
        SDL_GetRendererOutputSize(renderer_.get(), &output.width, &output.height);
        // With an output 1080 high and a window 1000 high, the height is 1000 and the viewport
        // starts at 80.
        size_ = {std::min(output.width, window.width), std::min(output.height, window.height)};
        // OpenGL counts from the bottom, and an output larger than the window, as one for a full screen that was not
        // given, overhangs its top.
        const SDL_Rect shown{0, output.height - size_.height, size_.width, size_.height};
        SDL_RenderSetViewport(renderer_.get(), &shown);
        return false;
    }
    void present() override { SDL_RenderPresent(renderer_.get()); }
    bool waitsForDisplay() const override { return true; }

private:
    PixelSize size() const override { return size_; }

    std::unique_ptr<Texture> upload(Bitmap bitmap) override {
        return std::make_unique<GpuTexture>(*renderer_, withMargin(bitmap));
    }

    void clear() override {
        SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
        // SDL clears the whole output, whatever the viewport and clip, so an overhanging part
        // turns black too.
        SDL_RenderClear(renderer_.get());
    }

    void clip(PixelBox box) override {
        const SDL_Rect rectangle{box.left, box.top, box.size.width, box.size.height};
        // SDL takes the rectangle relative to the viewport, so the offset from `fit` is not added
        // here.
        SDL_RenderSetClipRect(renderer_.get(), &rectangle);
    }

    RendererHandle renderer_;
    PixelSize size_;
};

} // namespace

std::string openGlDriverName(SDL_Renderer& renderer) {
    SDL_RendererInfo info{};
    // The prefix also lets through SDL's `opengles` and `opengles2`. For other renderers the name
    // is empty, which matches no emulator, so `makeGpuSurface` keeps them.
    if (SDL_GetRendererInfo(&renderer, &info) != 0 || !std::string_view(info.name).starts_with("opengl"))
        return {};
    // The renderer has made its context current. The name is glGetString(GL_RENDERER).
    constexpr unsigned rendererName = 0x1F01;
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(rendererName) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

bool isEmulatedCard(std::string_view driverName) {
    std::string name(driverName);
    // Lowered first, so entries in the list below must be lower case: `GDI Generic` is found as
    // `gdi generic`. The letter is unsigned because `tolower` is undefined for negative values.
    std::ranges::transform(name, name.begin(), [](unsigned char letter) { return std::tolower(letter); });
    constexpr std::array emulators{"llvmpipe",    "softpipe",
                                   "swrast",      "software rasterizer",
                                   "swiftshader", "basic render driver",
                                   "gdi generic", "apple software renderer"};
    return std::ranges::any_of(emulators,
                               [&name](std::string_view emulator) { return name.find(emulator) != std::string::npos; });
}

std::unique_ptr<WindowSurface> makeGpuSurface(SDL_Window& window, bool evenEmulated) {
    RendererHandle renderer(SDL_CreateRenderer(&window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    // A renderer turned down here is destroyed on return, which leaves the window free for
    // another.
    if (!renderer || (!evenEmulated && isEmulatedCard(openGlDriverName(*renderer))))
        return nullptr;
    return std::make_unique<GpuSurface>(std::move(renderer));
}

} // namespace quobble
