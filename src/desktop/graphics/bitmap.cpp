#include "desktop/graphics/bitmap.h"

#include "desktop/c_handle.h"
#include "desktop/graphics/image_functions.h"
#include "desktop/graphics/png_reader.h"
#include "desktop/regular_stream.h"

#include <SDL.h>
#include <malloc.h>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <functional>
#include <ranges>
#include <thread>
#include <utility>

namespace quobble {
namespace {

using Surface = CHandle<SDL_Surface, SDL_FreeSurface>;

constexpr int channels = sizeof(Pixel);
constexpr int mmapThreshold = 256 << 10;
/// Of the shrunk picture. Fewer are not worth a thread.
constexpr std::size_t pixelsABand = std::size_t{1} << 16;
constexpr std::size_t mostBands = 4;
constexpr Pixel opaqueBlack = 0xff000000;

/// A surface that shares the bitmap's pixels.
Surface viewOf(const Bitmap& bitmap, SDL_PixelFormatEnum format) {
    keepPixelFormats();
    return Surface(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.row(0)), bitmap.size.width,
                                                      bitmap.size.height, 0, bitmap.bytesPerRow(), format));
}

Pixel premultiplied(Pixel straight) {
    const Pixel alpha = straight >> 24;
    const auto channel = [=](int shift) { return (((straight >> shift & 0xff) * alpha + 127) / 255) << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
}

/// Reads a surface of any format a row at a time, which saves copies of a whole large picture.
class RowReader {
public:
    explicit RowReader(SDL_Surface& source)
        : source_(source), row_({source.w, 1}), view_(viewOf(row_, SDL_PIXELFORMAT_ARGB8888)) {
        SDL_SetSurfaceBlendMode(&source, SDL_BLENDMODE_NONE);
    }

    /// Valid until the next call.
    const std::vector<Pixel>& read(int y) {
        if (std::exchange(y_, y) != y) {
            // A pixel of the source's transparent colour, if it has one, is not copied at all.
            std::ranges::fill(row_.pixels, 0);
            const SDL_Rect from{0, y, source_.w, 1};
            SDL_BlitSurface(&source_, &from, view_.get(), nullptr);
            for (Pixel& pixel : row_.pixels)
                pixel = pixel >= opaqueBlack ? pixel : premultiplied(pixel);
        }
        return row_.pixels;
    }

private:
    SDL_Surface& source_;
    Bitmap row_;
    Surface view_;
    int y_ = -1;
};

/// Another surface on the same pixels, which a thread of its own can read from: a blit changes its source.
Surface twinOf(SDL_Surface& source) {
    Surface twin(SDL_CreateRGBSurfaceWithFormatFrom(source.pixels, source.w, source.h, source.format->BitsPerPixel,
                                                    source.pitch, source.format->format));
    if (!twin)
        return twin;
    if (source.format->palette)
        SDL_SetSurfacePalette(twin.get(), source.format->palette);
    // Asked of a surface without one, SDL would keep an error message for the thread until the program ends.
    if (Uint32 key = 0; SDL_HasColorKey(&source) && SDL_GetColorKey(&source, &key) == 0)
        SDL_SetColorKey(twin.get(), SDL_TRUE, key);
    Uint8 red = 0;
    Uint8 green = 0;
    Uint8 blue = 0;
    Uint8 alpha = 0;
    SDL_GetSurfaceColorMod(&source, &red, &green, &blue);
    SDL_SetSurfaceColorMod(twin.get(), red, green, blue);
    SDL_GetSurfaceAlphaMod(&source, &alpha);
    SDL_SetSurfaceAlphaMod(twin.get(), alpha);
    return twin;
}

/// The run of source pixels that one pixel of a shrunk row or column covers, and how much each of them counts.
struct Footprint {
    int first = 0;
    std::vector<float> weights;
};

std::vector<Footprint> footprints(int from, int to) {
    std::vector<Footprint> all(static_cast<std::size_t>(to));
    // In units of which a source pixel has `to` and a shrunk pixel has `from`.
    int start = 0;
    for (Footprint& footprint : all) {
        const int end = start + from;
        footprint.first = start / to;
        for (int source = footprint.first; source * to < end; ++source) {
            const int covered = std::min(end, (source + 1) * to) - std::max(start, source * to);
            footprint.weights.push_back(static_cast<float>(covered) / static_cast<float>(from));
        }
        start = end;
    }
    return all;
}

void mixRows(RowReader& source, const Footprint& rows, std::vector<float>& mixed) {
    std::ranges::fill(mixed, 0.0F);
    int y = rows.first;
    for (const float weight : rows.weights) {
        const auto* value = reinterpret_cast<const std::uint8_t*>(source.read(y++).data());
        for (float& sum : mixed)
            sum += weight * static_cast<float>(*value++);
    }
}

Pixel mixColumns(const std::vector<float>& row, const Footprint& columns) {
    const float* value = row.data() + std::ptrdiff_t{columns.first} * channels;
#if defined(__SSE2__)
    // The four channels side by side, each summed as the loop below sums it, so the result is the same.
    __m128 sums = _mm_set1_ps(0.5F);
    for (const float weight : columns.weights) {
        sums = _mm_add_ps(sums, _mm_mul_ps(_mm_set1_ps(weight), _mm_loadu_ps(value)));
        value += channels;
    }
    const __m128i whole = _mm_cvttps_epi32(sums);
    return static_cast<Pixel>(_mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(whole, whole), whole)));
#else
    std::array<float, channels> sums{0.5F, 0.5F, 0.5F, 0.5F};
    for (const float weight : columns.weights) {
        for (float& sum : sums)
            sum += weight * *value++;
    }
    std::array<std::uint8_t, channels> bytes{};
    std::ranges::transform(sums, bytes.begin(), [](float sum) { return static_cast<std::uint8_t>(sum); });
    return std::bit_cast<Pixel>(bytes);
#endif
}

} // namespace

void keepPixelFormats() {
    // The pictures come as RGB or RGBA, whichever reader decodes them; the texts, and the rows that a picture is read
    // through, as ARGB; a screenshot, and most windows, as XRGB.
    [[maybe_unused]] static const std::array kept{
        SDL_AllocFormat(SDL_PIXELFORMAT_RGB24), SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32),
        SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888), SDL_AllocFormat(SDL_PIXELFORMAT_XRGB8888)};
}

PixelBox reachOf(const Transform& toTarget, Size size, PixelBox within, int margin) {
    const std::array corners{toTarget({0, 0}), toTarget({size.width, 0}), toTarget({0, size.height}),
                             toTarget({size.width, size.height})};
    const auto [left, right] = std::ranges::minmax(corners | std::views::transform(&Vec2::x));
    const auto [top, bottom] = std::ranges::minmax(corners | std::views::transform(&Vec2::y));
    const auto clamped = [](float value, int start, int extent) {
        return static_cast<int>(std::clamp(value, static_cast<float>(start), static_cast<float>(start + extent)));
    };
    const auto spare = static_cast<float>(margin);
    const int x = clamped(std::floor(left) - spare, within.left, within.size.width);
    const int y = clamped(std::floor(top) - spare, within.top, within.size.height);
    return {x,
            y,
            {clamped(std::ceil(right) + spare, within.left, within.size.width) - x,
             clamped(std::ceil(bottom) + spare, within.top, within.size.height) - y}};
}

Pixel toPixel(Colour colour, float alpha) {
    const auto opacity = static_cast<Pixel>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * 255));
    return premultiplied(opacity << 24 | Pixel{colour.red} << 16 | Pixel{colour.green} << 8 | colour.blue);
}

bool Bitmap::isOpaque() const {
    return std::ranges::all_of(pixels, [](Pixel pixel) { return pixel >= opaqueBlack; });
}

Bitmap ellipse(PixelSize size, Colour colour) {
    Bitmap bitmap(size);
    const Vec2 radii = Vec2{size.width, size.height} * 0.5F;
    for (int y = 0; y < size.height; ++y) {
        for (int x = 0; x < size.width; ++x) {
            const Vec2 offset = Vec2{x + 0.5, y + 0.5} - radii;
            const float depth = (1 - length({offset.x / radii.x, offset.y / radii.y})) * std::min(radii.x, radii.y);
            bitmap.row(y)[x] = toPixel(colour, depth + 0.5F);
        }
    }
    return bitmap;
}

namespace {

PixelSize shrunkSize(const SDL_Surface& source, PixelSize limit) {
    return {std::min(source.w, limit.width), std::min(source.h, limit.height)};
}

/// Averages the picture down to `limit`, into `room` if it is of the size that comes out. The surface can be shrunk
/// again after.
Bitmap shrink(SDL_Surface& source, PixelSize limit, std::optional<Bitmap> room = std::nullopt) {
    const PixelSize size = shrunkSize(source, limit);
    Bitmap bitmap = room && room->size == size ? std::move(*room) : Bitmap(size);
    const std::vector<Footprint> across = footprints(source.w, bitmap.size.width);
    const std::vector<Footprint> down = footprints(source.h, bitmap.size.height);
    const auto shrinkBand = [&](SDL_Surface& from, std::size_t band, std::size_t bands) {
        const std::size_t first = down.size() * band / bands;
        const std::size_t end = down.size() * (band + 1) / bands;
        RowReader reader(from);
        std::vector<float> row(static_cast<std::size_t>(source.w) * channels);
        Pixel* pixel = bitmap.row(static_cast<int>(first));
        for (std::size_t y = first; y < end; ++y) {
            mixRows(reader, down[y], row);
            for (const Footprint& columns : across)
                *pixel++ = mixColumns(row, columns);
        }
    };

    // A large picture is shrunk in bands, on several threads, each reading a twin of the source.
    std::vector<Surface> twins;
    const std::size_t bands =
        SDL_MUSTLOCK(&source) ? 1 : std::clamp<std::size_t>(bitmap.size.area() / pixelsABand, 1, mostBands);
    while (twins.size() + 1 < bands) {
        twins.push_back(twinOf(source));
        if (!twins.back()) {
            twins.clear();
            break;
        }
    }
    std::vector<std::jthread> helpers;
    for (std::size_t band = 1; band <= twins.size(); ++band)
        helpers.emplace_back(shrinkBand, std::ref(*twins[band - 1]), band, twins.size() + 1);
    shrinkBand(source, 0, twins.size() + 1);
    helpers.clear();
    return bitmap;
}

} // namespace

SDL_Surface* decodePicture(const std::filesystem::path& file) {
    keepPixelFormats();
    if (SDL_Surface* own = readOwnPng(file))
        return own;
    const auto* image = lateFunctions<ImageFunctions>();
    if (!image)
        return nullptr;
    // Left to itself, the library would start its decoders on whichever threads came first, without a lock.
    [[maybe_unused]] static const int decoders = image->init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Checked as the game's own reader checks it, so that a pipe in a picture's place can't hold the library up.
    SDL_RWops* source = openRegularStream(file);
    if (!source)
        return nullptr;
    // The library goes by the name's extension only for a format that doesn't say what it is.
    const std::string extension = file.extension().string();
    return image->loadTyped(source, 1, extension.empty() ? nullptr : extension.c_str() + 1);
}

std::optional<Bitmap> adoptSurface(SDL_Surface* surface, PixelSize limit) {
    keepPixelFormats();
    const Surface source(surface);
    return source ? std::optional(shrink(*source, limit)) : std::nullopt;
}

std::optional<Bitmap> loadPicture(const std::filesystem::path& file, PixelSize limit) {
    return adoptSurface(decodePicture(file), limit);
}

PictureDecoding::PictureDecoding(std::string name, const std::filesystem::path& file,
                                 std::optional<PixelSize> likelyLimit)
    : name_(std::move(name)) {
    decoded_ = std::async(std::launch::async, [file, likelyLimit] {
        // The system takes a while to give the shrunk picture its memory, which it can do while the file is decoded.
        std::future<Bitmap> room;
        if (likelyLimit)
            room = std::async(std::launch::async, [size = *likelyLimit] { return Bitmap(size); });
        Decoded decoded{decodePicture(file)};
        if (decoded.surface && likelyLimit)
            decoded.shrunk = shrink(*decoded.surface, *likelyLimit, room.get());
        return decoded;
    });
}

PictureDecoding::~PictureDecoding() {
    if (decoded_.valid())
        SDL_FreeSurface(decoded_.get().surface);
}

std::optional<Bitmap> PictureDecoding::finish(PixelSize limit) {
    Decoded decoded = decoded_.get();
    // The decoded surface is kept until now for a guess that turns out wrong. Giving its memory back takes a while.
    kept_.reset(decoded.surface);
    if (decoded.shrunk && decoded.shrunk->size == shrunkSize(*kept_, limit))
        return std::move(decoded.shrunk);
    return adoptSurface(kept_.release(), limit);
}

void PictureDecoding::FreeSurface::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void prepareHeapForPictures() {
    // Each decoding thread would get a heap of its own, and keep the room that its largest picture took.
    mallopt(M_ARENA_MAX, 1);
    // A large picture, or the file it was decoded from, goes straight back to the system when it is freed. Left to
    // itself, the heap would raise this limit on the first such free, and keep the room of every later one.
    mallopt(M_MMAP_THRESHOLD, mmapThreshold);
}

void savePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    const Surface view = viewOf(bitmap, SDL_PIXELFORMAT_XRGB8888);
    const auto* image = lateFunctions<ImageFunctions>();
    // SDL's last error would be of something else.
    if (!image)
        throw std::runtime_error("cannot write " + file.string() + ": the image library is missing");
    if (!view || image->savePng(view.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

} // namespace quobble
