#pragma once

#include "desktop/graphics/pixel_box.h"
#include "engine/canvas.h"

#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <vector>

struct SDL_Surface;

namespace quobble {

/// The whole pixels of `within` that a rectangle of that size at the origin reaches once `toTarget` carries it, with
/// `margin` more on each side.
PixelBox reachOf(const Transform& toTarget, Size size, PixelBox within, int margin = 0);

/// 0xAARRGGBB with the colour already multiplied by the alpha, so that filtering leaves no dark fringe.
using Pixel = std::uint32_t;

Pixel toPixel(Colour colour, float alpha = 1);

struct Bitmap {
    explicit Bitmap(PixelSize extent, Pixel fill = 0) : size(extent), pixels(extent.area(), fill) {}

    Pixel* row(int y) { return pixels.data() + std::ptrdiff_t{y} * size.width; }
    const Pixel* row(int y) const { return pixels.data() + std::ptrdiff_t{y} * size.width; }
    int bytesPerRow() const { return size.width * static_cast<int>(sizeof(Pixel)); }
    bool isOpaque() const;

    PixelSize size;
    std::vector<Pixel> pixels;
};

/// Rows of pixels that may lie in another's memory, such as a window's.
struct PixelRows {
    Pixel* first = nullptr;
    /// In pixels, from one row to the next.
    std::ptrdiff_t stride = 0;
    PixelSize size;

    static PixelRows of(Bitmap& bitmap) { return {bitmap.row(0), bitmap.size.width, bitmap.size}; }
    Pixel* row(int y) const { return first + y * stride; }
};

Bitmap ellipse(PixelSize size, Colour colour);

/// SDL makes a pixel format of each kind once, on whichever thread first asks for it, and shares it among the surfaces
/// of that kind under a lock that ThreadSanitizer can't see. This makes those that the game's surfaces come in at its
/// first call and keeps them to the end, so that a thread that has called it is seen to find them whole. The functions
/// here call it before they make or take a surface; call it too before another library makes one whose format is read.
void keepPixelFormats();

// These two average the picture down to `limit`. A side that is within the limit stays as it is.
/// Takes over a surface with straight alpha. Nothing comes of a null one.
std::optional<Bitmap> adoptSurface(SDL_Surface* surface, PixelSize limit);
/// Null when the file is no picture. The game's own are read without the image library. May be called from several
/// threads at once.
SDL_Surface* decodePicture(const std::filesystem::path& file);
/// Nothing when the file is no picture. May be called from several threads at once.
std::optional<Bitmap> loadPicture(const std::filesystem::path& file, PixelSize limit);

/// A picture file that a thread of its own decodes while the caller gets on with something else, such as opening the
/// window that it is to be shown in.
class PictureDecoding {
public:
    /// `name` is the picture's, as the scenes give it. Given the limit that it will most likely be shown within, the
    /// thread also shrinks it to that.
    PictureDecoding(std::string name, const std::filesystem::path& file,
                    std::optional<PixelSize> likelyLimit = std::nullopt);
    PictureDecoding(PictureDecoding&&) = default;
    PictureDecoding& operator=(PictureDecoding&&) = delete;
    ~PictureDecoding();

    const std::string& name() const { return name_; }
    /// Waits for the decoding, and then gives what `loadPicture` would: at once if the picture is shrunk to that size
    /// already. Call it once. The decoded file is let go with this, which its owner can do when there is time.
    std::optional<Bitmap> finish(PixelSize limit);
    bool isFinished() const { return !decoded_.valid(); }

private:
    struct Decoded {
        SDL_Surface* surface = nullptr;
        std::optional<Bitmap> shrunk;
    };
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const;
    };

    std::string name_;
    std::future<Decoded> decoded_;
    std::unique_ptr<SDL_Surface, FreeSurface> kept_;
};

/// Sets the heap up for large pictures that several threads decode. It holds for every thread, so it is called at the
/// start, before any thread exists.
void prepareHeapForPictures();

/// Drops the alpha. Throws when the file cannot be written.
void savePng(const Bitmap& bitmap, const std::filesystem::path& file);

} // namespace quobble
