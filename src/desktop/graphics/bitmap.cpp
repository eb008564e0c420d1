#include "desktop/graphics/bitmap.h"

#include "desktop/c_handle.h"

#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>

namespace quobble {
namespace {

using Surface = CHandle<SDL_Surface, SDL_FreeSurface>;

constexpr int channels = sizeof(Pixel);
constexpr Pixel opaqueBlack = 0xff000000;

Pixel premultiplied(Pixel straight) {
    const Pixel alpha = straight >> 24;
    const auto channel = [=](int shift) { return (((straight >> shift & 0xff) * alpha + 127) / 255) << shift; };
    return alpha << 24 | channel(16) | channel(8) | channel(0);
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

void mixRows(const Bitmap& source, const Footprint& rows, std::vector<float>& mixed) {
    std::ranges::fill(mixed, 0.0F);
    int y = rows.first;
    for (const float weight : rows.weights) {
        const auto* value = reinterpret_cast<const std::uint8_t*>(source.row(y++));
        for (float& sum : mixed)
            sum += weight * static_cast<float>(*value++);
    }
}

Pixel mixColumns(const std::vector<float>& row, const Footprint& columns) {
    std::array<float, channels> sums{0.5F, 0.5F, 0.5F, 0.5F};
    const float* value = row.data() + std::ptrdiff_t{columns.first} * channels;
    for (const float weight : columns.weights) {
        for (float& sum : sums)
            sum += weight * *value++;
    }
    std::array<std::uint8_t, channels> bytes{};
    std::ranges::transform(sums, bytes.begin(), [](float sum) { return static_cast<std::uint8_t>(sum); });
    return std::bit_cast<Pixel>(bytes);
}

} // namespace

Pixel toPixel(Colour colour, float alpha) {
    const auto opacity = static_cast<Pixel>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * 255));
    return premultiplied(opacity << 24 | Pixel{colour.red} << 16 | Pixel{colour.green} << 8 | colour.blue);
}

bool Bitmap::isOpaque() const {
    return std::ranges::all_of(pixels, [](Pixel pixel) { return pixel >= opaqueBlack; });
}

Bitmap shrink(Bitmap source, PixelSize limit) {
    const PixelSize size{std::min(source.size.width, limit.width), std::min(source.size.height, limit.height)};
    if (size == source.size)
        return source;

    Bitmap shrunk(size);
    auto pixel = shrunk.pixels.begin();
    const std::vector<Footprint> across = footprints(source.size.width, size.width);
    std::vector<float> row(static_cast<std::size_t>(source.bytesPerRow()));
    for (const Footprint& rows : footprints(source.size.height, size.height)) {
        mixRows(source, rows, row);
        for (const Footprint& columns : across)
            *pixel++ = mixColumns(row, columns);
    }
    return shrunk;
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

std::optional<Bitmap> adoptSurface(SDL_Surface* surface) {
    Surface owned(surface);
    if (owned && owned->format->format != SDL_PIXELFORMAT_ARGB8888)
        owned.reset(SDL_ConvertSurfaceFormat(owned.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    if (!owned)
        return std::nullopt;

    Bitmap bitmap({owned->w, owned->h});
    for (int y = 0; y < owned->h; ++y) {
        const auto* row = static_cast<const Pixel*>(owned->pixels) + std::ptrdiff_t{y} * owned->pitch / channels;
        std::transform(row, row + owned->w, bitmap.row(y),
                       [](Pixel pixel) { return pixel >= opaqueBlack ? pixel : premultiplied(pixel); });
    }
    return bitmap;
}

std::optional<Bitmap> loadPicture(const std::filesystem::path& file) {
    // Left to itself, the library would start its decoders on whichever threads came first, without a lock.
    [[maybe_unused]] static const int decoders = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    return adoptSurface(IMG_Load(file.c_str()));
}

void savePng(const Bitmap& bitmap, const std::filesystem::path& file) {
    const Surface view(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(bitmap.row(0)), bitmap.size.width,
                                                          bitmap.size.height, 0, bitmap.bytesPerRow(),
                                                          SDL_PIXELFORMAT_XRGB8888));
    if (!view || IMG_SavePNG(view.get(), file.c_str()) != 0)
        throw std::runtime_error("cannot write " + file.string() + ": " + SDL_GetError());
}

} // namespace quobble
