#include "desktop/graphics/png_reader.h"

#include "desktop/c_handle.h"
#include "engine/regular_file.h"

#include <SDL_surface.h>
#include <libdeflate.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace quobble {
namespace {

using Surface = CHandle<SDL_Surface, SDL_FreeSurface>;
using Decompressor = CHandle<libdeflate_decompressor, libdeflate_free_decompressor>;

constexpr std::array<std::uint8_t, 8> signature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr std::size_t headerLength = 13;
/// A chunk's length, type and checksum.
constexpr std::size_t chunkFrame = 12;
constexpr std::uint32_t longestChunk = 0x7fffffff;
/// The game's largest picture is 1530 by 960. These keep the largest surface to 256 MiB.
constexpr std::uint32_t longestSide = 16384;
constexpr std::size_t mostPixels = std::size_t{1} << 26;
/// Of a surface whose memory is worth getting on a thread of its own.
constexpr std::size_t pixelsAThread = std::size_t{1} << 18;
constexpr std::uintmax_t mostFileBytes = std::uintmax_t{64} << 20;

enum Filter : std::uint8_t { None, Sub, Up, Average, Paeth };

std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

bool isType(const std::uint8_t* type, std::string_view name) {
    return std::memcmp(type, name.data(), name.size()) == 0;
}

struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    /// Of a pixel, each a byte.
    int channels = 0;

    std::size_t pixels() const { return std::size_t{width} * height; }
    std::size_t rowBytes() const { return std::size_t{width} * static_cast<std::size_t>(channels); }
};

/// Whether it filled the span, reading on where the system gave less.
bool readFully(int descriptor, std::span<std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t count = read(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            return false;
        bytes = bytes.subspan(static_cast<std::size_t>(count));
    }
    return true;
}

/// Nothing unless the file starts as a PNG does, which saves reading the whole of any other. What stands at the name
/// is checked before it is opened, so that a pipe there can't hold the game up.
std::optional<std::vector<std::uint8_t>> readPngFile(const std::filesystem::path& name) {
    const RegularFile file = openRegularFile(name);
    if (!file.trouble.empty() || file.missing || file.size < signature.size() || file.size > mostFileBytes)
        return std::nullopt;
    std::array<std::uint8_t, signature.size()> start{};
    if (!readFully(file.descriptor.get(), start) || start != signature)
        return std::nullopt;
    std::vector<std::uint8_t> bytes(file.size);
    std::ranges::copy(start, bytes.begin());
    if (!readFully(file.descriptor.get(), std::span(bytes).subspan(start.size())))
        return std::nullopt;
    return bytes;
}

/// Only 8-bit RGB and RGBA without interlacing, of a size in reason.
std::optional<Header> readHeader(const std::uint8_t* body) {
    enum ColourType : std::uint8_t { Rgb = 2, Rgba = 6 };
    const Header header{bigEndian(body), bigEndian(body + 4), body[9] == Rgb ? 3 : 4};
    // The depth, the colour type, and then the methods of compression, filtering and interlacing.
    const bool covered =
        body[8] == 8 && (body[9] == Rgb || body[9] == Rgba) && body[10] == 0 && body[11] == 0 && body[12] == 0;
    const bool inReason = header.width >= 1 && header.height >= 1 && header.width <= longestSide &&
                          header.height <= longestSide && header.pixels() <= mostPixels;
    return covered && inReason ? std::optional(header) : std::nullopt;
}

/// The header, and the image data gathered at the front of the file in place of its chunks. Nothing unless the file
/// holds after its signature a header, then one or more runs of image data, then its end, each with a right checksum,
/// and nothing else.
std::optional<std::pair<Header, std::size_t>> gatherData(std::vector<std::uint8_t>& file) {
    std::optional<Header> header;
    std::size_t gathered = 0;
    for (std::size_t at = signature.size();;) {
        if (file.size() - at < chunkFrame)
            return std::nullopt;
        const std::uint8_t* chunk = file.data() + at;
        const std::uint32_t length = bigEndian(chunk);
        if (length > longestChunk || file.size() - at - chunkFrame < length)
            return std::nullopt;
        const std::uint8_t* type = chunk + 4;
        const std::uint8_t* body = chunk + 8;
        if (libdeflate_crc32(0, type, length + 4) != bigEndian(body + length))
            return std::nullopt;
        if (!header) {
            header = isType(type, "IHDR") && length == headerLength ? readHeader(body) : std::nullopt;
            if (!header)
                return std::nullopt;
        } else if (isType(type, "IDAT")) {
            // Each run moves down over the frames of the chunks before it.
            std::memmove(file.data() + gathered, body, length);
            gathered += length;
        } else if (isType(type, "IEND") && length == 0 && gathered > 0) {
            return std::pair(*header, gathered);
        } else {
            return std::nullopt;
        }
        at += chunkFrame + length;
    }
}

/// Bytes that are left as they come until something is written into them, which a vector's would not be.
using Bytes = std::unique_ptr<std::uint8_t[]>; // NOLINT(modernize-avoid-c-arrays): the one way to have that

/// The rows, each after its filter's byte. Nothing unless the data inflates to exactly that, and its checksum is right.
Bytes inflate(const std::uint8_t* data, std::size_t length, std::size_t size) {
    const Decompressor decompressor(libdeflate_alloc_decompressor());
    // NOLINTNEXTLINE(modernize-avoid-c-arrays): of the same type
    Bytes rows = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    std::size_t read = 0;
    std::size_t written = 0;
    const bool whole = decompressor &&
                       libdeflate_zlib_decompress_ex(decompressor.get(), data, length, rows.get(), size, &read,
                                                     &written) == LIBDEFLATE_SUCCESS &&
                       read == length && written == size;
    return whole ? std::move(rows) : nullptr;
}

/// The channels of a pixel, one to a lane of a register that the processor works on at once. The lanes past them stay
/// zero.
using Lanes = std::int16_t __attribute__((vector_size(16)));
using LaneBytes = std::uint8_t __attribute__((vector_size(8)));

template <int channels>
Lanes load(const std::uint8_t* pixel) {
    std::uint32_t bytes = 0;
    for (int channel = 0; channel < channels; ++channel)
        bytes |= std::uint32_t{pixel[channel]} << (8 * channel);
    return __builtin_convertvector(std::bit_cast<LaneBytes>(std::uint64_t{bytes}), Lanes);
}

template <int channels>
void store(std::uint8_t* pixel, Lanes lanes) {
    const auto bytes = std::bit_cast<std::uint64_t>(__builtin_convertvector(lanes, LaneBytes));
    for (int channel = 0; channel < channels; ++channel)
        pixel[channel] = static_cast<std::uint8_t>(bytes >> (8 * channel));
}

Lanes smaller(Lanes one, Lanes other) {
    return one < other ? one : other;
}

Lanes magnitude(Lanes lanes) {
    const Lanes negated = -lanes;
    return lanes > negated ? lanes : negated;
}

/// Of the three neighbours, the one nearest to the gradient through them; the left one on a tie, then the one above.
Lanes paeth(Lanes left, Lanes above, Lanes aboveLeft) {
    const Lanes towardsAbove = above - aboveLeft;
    const Lanes towardsLeft = left - aboveLeft;
    const Lanes fromLeft = magnitude(towardsAbove);
    const Lanes fromAbove = magnitude(towardsLeft);
    const Lanes fromCorner = magnitude(towardsAbove + towardsLeft);
    const Lanes nearest = smaller(smaller(fromLeft, fromAbove), fromCorner);
    return fromLeft == nearest ? left : fromAbove == nearest ? above : aboveLeft;
}

/// Undoes a row's filter. The pixels to the left and above start as zeros: at the row's start, and above the first.
/// Each pixel depends on the one to its left, which is kept at hand rather than read back.
template <int channels>
void unfilter(std::uint8_t filter, const std::uint8_t* in, const std::uint8_t* above, std::uint8_t* out,
              std::size_t pixels) {
    const std::size_t bytes = pixels * channels;
    // By value: a byte written could otherwise be any of them, to be read again after each.
    const auto fromLeft = [in, above, out, bytes](auto restore) {
        Lanes left{};
        Lanes aboveLeft{};
        for (std::size_t at = 0; at < bytes; at += channels) {
            const Lanes up = load<channels>(above + at);
            left = (load<channels>(in + at) + restore(left, up, aboveLeft)) & 0xff;
            store<channels>(out + at, left);
            aboveLeft = up;
        }
    };
    switch (filter) {
    case None: std::memcpy(out, in, bytes); break;
    case Sub: fromLeft([](Lanes left, Lanes /*up*/, Lanes /*corner*/) { return left; }); break;
    case Up:
        for (std::size_t at = 0; at < bytes; ++at)
            out[at] = static_cast<std::uint8_t>(in[at] + above[at]);
        break;
    case Average: fromLeft([](Lanes left, Lanes up, Lanes /*corner*/) { return (left + up) >> 1; }); break;
    // Paeth: a file with any other filter is turned away before.
    default: fromLeft(paeth); break;
    }
}

/// On this thread alone: each row waits for the one above, and a thread that waited for another's progress would be
/// held up by every pause that the system gives that one, on a busy machine.
template <int channels>
void unfilterAll(const std::uint8_t* rows, const Header& header, SDL_Surface& surface) {
    const std::vector<std::uint8_t> zeros(header.rowBytes());
    const std::uint8_t* above = zeros.data();
    for (std::uint32_t y = 0; y < header.height; ++y) {
        auto* out = static_cast<std::uint8_t*>(surface.pixels) + std::ptrdiff_t{surface.pitch} * y;
        unfilter<channels>(rows[0], rows + 1, above, out, header.width);
        rows += header.rowBytes() + 1;
        above = out;
    }
}

/// Only the five filters that there are.
bool filtersAreKnown(const std::uint8_t* rows, const Header& header) {
    for (std::uint32_t y = 0; y < header.height; ++y) {
        if (rows[(header.rowBytes() + 1) * y] > Paeth)
            return false;
    }
    return true;
}

} // namespace

SDL_Surface* readOwnPng(const std::filesystem::path& path) {
    std::optional<std::vector<std::uint8_t>> file = readPngFile(path);
    const auto gathered = file ? gatherData(*file) : std::nullopt;
    if (!gathered)
        return nullptr;
    const Header header = gathered->first;
    // As the image library gives them: the bytes in the file's order, and a blend with the alpha if there is one. The
    // system takes a while to give a large one its memory, which it can do while the data inflates.
    const auto makeSurface = [header] {
        return Surface(
            SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(header.width), static_cast<int>(header.height), 0,
                                           header.channels == 3 ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_RGBA32));
    };
    std::future<Surface> making =
        std::async(header.pixels() >= pixelsAThread ? std::launch::async : std::launch::deferred, makeSurface);
    const auto rows = inflate(file->data(), gathered->second, (header.rowBytes() + 1) * header.height);
    // The file's bytes are not kept beside the picture's.
    file.reset();
    Surface surface = making.get();
    if (!rows || !filtersAreKnown(rows.get(), header) || !surface)
        return nullptr;
    if (header.channels == 3)
        unfilterAll<3>(rows.get(), header, *surface);
    else
        unfilterAll<4>(rows.get(), header, *surface);
    return surface.release();
}

} // namespace quobble
