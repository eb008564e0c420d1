/*
 * Holds the game's own PNG reader against SDL_image, on the PNGs of the assets and on small files
 * built here. The builders nest: rows makes filtered bytes, compressed packs them, chunk adds a
 * length and a checksum, and png puts the signature and the end around it all. A case can thus
 * spoil one layer while those around it stay valid. The reader answers null for a file that it
 * leaves to the library, and loadPicture must then still give what the library gives.
 */
#include "desktop/assets.h"
#include "desktop/c_handle.h"
#include "desktop/documents.h"
#include "desktop/graphics/bitmap.h"
#include "desktop/graphics/png_reader.h"
#include "support/files.h"

#include <SDL_image.h>
#include <gmock/gmock.h>
#include <libdeflate.h>

namespace quobble {
namespace {

using Surface = CHandle<SDL_Surface, SDL_FreeSurface>;
using Bytes = std::string;

/// What of a surface the game reads: its shape, its format, how it blends, and the pixels of each row.
std::string describe(const SDL_Surface* surface) {
    // Two readers that both fail compare as equal, and a failure never equals a surface.
    if (!surface)
        return "none";
    SDL_BlendMode blend{};
    SDL_GetSurfaceBlendMode(const_cast<SDL_Surface*>(surface), &blend);
    std::string description = std::to_string(surface->w) + "x" + std::to_string(surface->h) + " " +
                              SDL_GetPixelFormatName(surface->format->format) + " pitch " +
                              std::to_string(surface->pitch) + " flags " + std::to_string(surface->flags) + " blend " +
                              std::to_string(blend) + " key " +
                              std::to_string(SDL_HasColorKey(const_cast<SDL_Surface*>(surface))) + " palette " +
                              std::to_string(surface->format->palette != nullptr) + "\n";
    const auto* pixels = static_cast<const char*>(surface->pixels);
    // Copies the pixels of each row without the padding up to the pitch, whose bytes may differ
    // between equal pictures. The offset is worked out as ptrdiff_t, so that a large picture does
    // not overflow an int.
    for (int y = 0; y < surface->h; ++y)
        description.append(pixels + std::ptrdiff_t{y} * surface->pitch,
                           static_cast<std::size_t>(surface->w) * surface->format->BytesPerPixel);
    return description;
}

TEST(PngReader, ReadsEveryPngOfTheGameToTheSameSurfaceAsTheImageLibrary) {
    // Counted so that an empty or misplaced assets folder can't pass by comparing nothing.
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Assets::locate())) {
        if (entry.path().extension() != ".png")
            continue;
        ++pictures;
        const Surface own(readOwnPng(entry.path()));
        const Surface library(IMG_Load(entry.path().c_str()));
        ASSERT_TRUE(own) << entry.path() << " is of a kind that the reader leaves to the library";
        // Compared within ASSERT_TRUE, so that a failure names the file rather than print both
        // pictures' bytes.
        ASSERT_TRUE(describe(own.get()) == describe(library.get())) << entry.path();
    }
    EXPECT_GT(pictures, 300);
}

// A small file, made chunk by chunk.
Bytes bigEndian(std::uint32_t value) {
    // Highest byte first, as PNG has its numbers: 13 becomes 0, 0, 0, 13.
    return {static_cast<char>(value >> 24), static_cast<char>(value >> 16), static_cast<char>(value >> 8),
            static_cast<char>(value)};
}

Bytes chunk(const Bytes& type, const Bytes& body) {
    // The checksum covers the type and the body, while the length counts the body alone. An empty
    // body still makes 12 bytes: four each of length, type and checksum.
    const Bytes checked = type + body;
    return bigEndian(static_cast<std::uint32_t>(body.size())) + checked +
           bigEndian(libdeflate_crc32(0, checked.data(), checked.size()));
}

Bytes header(std::uint32_t width, std::uint32_t height, int depth, int colour, int interlace = 0) {
    // Thirteen bytes: two sizes of four, then five single ones. The list in braces keeps the zero
    // bytes, at which a string literal would end. Colour 0 is grey, 2 rgb, 3 a palette and 6 rgba.
    return chunk("IHDR",
                 bigEndian(width) + bigEndian(height) +
                     Bytes{static_cast<char>(depth), static_cast<char>(colour), 0, 0, static_cast<char>(interlace)});
}

Bytes compressed(const Bytes& rows) {
    const CHandle<libdeflate_compressor, libdeflate_free_compressor> compressor(libdeflate_alloc_compressor(6));
    // Given room for the worst case, the compression can't run out of space, and the string is
    // then cut to the length written.
    Bytes zlib(libdeflate_zlib_compress_bound(compressor.get(), rows.size()), 0);
    zlib.resize(libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), zlib.data(), zlib.size()));
    return zlib;
}

/// Each row after the byte of its filter, which goes through all five in turn.
Bytes rows(int width, int height, int bytesAPixel) {
    // For 7 x 6 pixels of 3 bytes, each row is 1 + 21 = 22 bytes and the whole 132, with filters
    // 0, 1, 2, 3, 4, 0. Any bytes will do after the filter's, since undoing a filter gives some
    // pixel whatever they are.
    Bytes all;
    for (int y = 0; y < height; ++y) {
        all += static_cast<char>(y % 5);
        for (int x = 0; x < width * bytesAPixel; ++x)
            all += static_cast<char>((x * 37 + y * 101) % 251);
    }
    return all;
}

const Bytes signature{"\x89PNG\r\n\x1a\n", 8};
const Bytes end = chunk("IEND", "");

Bytes png(const Bytes& chunks) {
    return signature + chunks + end;
}

// The default size is that of rows(7, 6, 3), so data of another length makes a file whose header
// and rows disagree.
Bytes rgb(const Bytes& data, int width = 7, int height = 6) {
    return png(header(width, height, 8, 2) + chunk("IDAT", data));
}

TEST(PngReader, LeavesWhatItDoesNotCoverToTheImageLibraryAndItsVerdict) {
    const Bytes good = rows(7, 6, 3);
    const Bytes data = compressed(good);
    Bytes badAdler = data;
    // The zlib stream ends with the checksum of the inflated data. The chunk is made afterwards,
    // so its own checksum is right and only the inner one is wrong.
    badAdler.back() = static_cast<char>(badAdler.back() ^ 1);
    Bytes badFilter = good;
    // The first byte is the first row's filter, and PNG defines 0 to 4 only.
    badFilter[0] = 5;
    // A whole picture of one rgb pixel: filter 0, then three bytes.
    const Bytes pixel = Bytes(1, 0) + "\x10\x20\x30";
    // The data is whole: only the chunk's own checksum is wrong.
    Bytes badChecksum = rgb(data);
    // The end chunk takes the last 12 bytes, so the byte before it is the last of the data chunk's
    // checksum.
    badChecksum[badChecksum.size() - end.size() - 1] ^= 1;

    // With own false, readOwnPng must give null, whether or not the library can read the file.
    struct Case {
        const char* name;
        Bytes file;
        bool own;
    };
    // Sizes are chosen so that each file is odd in one way. The cut at 50 falls within the data,
    // which starts at 8 + 25 + 8 = 41. Taking 22 bytes off removes exactly the last row. The
    // 16-bit pixel has 1 + 3 * 2 = 7 bytes, and the wide row 1 + 20000 * 3 = 60001, so neither is
    // short of data.
    const std::vector<Case> cases{
        {"rgb, every filter", rgb(data), true},
        {"rgba, every filter", png(header(5, 9, 8, 6) + chunk("IDAT", compressed(rows(5, 9, 4)))), true},
        {"data in three chunks",
         png(header(7, 6, 8, 2) + chunk("IDAT", data.substr(0, 5)) + chunk("IDAT", data.substr(5, 9)) +
             chunk("IDAT", data.substr(14))),
         true},
        {"bad checksum of the data", badChecksum, false},
        {"bad checksum of the inflated data", rgb(badAdler), false},
        {"truncated", rgb(data).substr(0, 50), false},
        {"no end", rgb(data).substr(0, rgb(data).size() - end.size()), false},
        {"no data", png(header(7, 6, 8, 2)), false},
        {"rows missing", rgb(compressed(good.substr(0, good.size() - 22))), false},
        {"rows to spare", rgb(compressed(good + good)), false},
        {"unknown filter", rgb(compressed(badFilter)), false},
        {"16 bits", png(header(1, 1, 16, 2) + chunk("IDAT", compressed(Bytes(7, 9)))), false},
        {"interlaced", png(header(1, 1, 8, 2, 1) + chunk("IDAT", compressed(pixel))), false},
        {"palette", png(header(1, 1, 8, 3) + chunk("PLTE", "\1\2\3\4\5\6") + chunk("IDAT", compressed(Bytes{0, 1}))),
         false},
        {"grey", png(header(1, 1, 8, 0) + chunk("IDAT", compressed(Bytes{0, 9}))), false},
        {"transparent colour",
         png(header(1, 1, 8, 2) + chunk("tRNS", Bytes{0, 0x10, 0, 0x20, 0, 0x30}) + chunk("IDAT", compressed(pixel))),
         false},
        {"text", png(header(1, 1, 8, 2) + chunk("tEXt", Bytes("Comment\0hi", 10)) + chunk("IDAT", compressed(pixel))),
         false},
        {"wider than the reader takes", png(header(20000, 1, 8, 2) + chunk("IDAT", compressed(Bytes(60001, 0)))),
         false},
        {"huge", png(header(0x7fffffff, 0x7fffffff, 8, 2) + chunk("IDAT", compressed(pixel))), false},
        {"no width", png(header(0, 1, 8, 2) + chunk("IDAT", compressed(Bytes(1, 0)))), false},
        {"no PNG", "GIF89a", false},
    };
    const TemporaryDirectory directory;
    for (const Case& odd : cases) {
        const std::filesystem::path file = directory.path() / "odd.png";
        writeFile(file, odd.file);
        const Surface own(readOwnPng(file));
        EXPECT_EQ(own != nullptr, odd.own) << odd.name;
        const Surface library(IMG_Load(file.c_str()));
        if (own) {
            EXPECT_TRUE(describe(own.get()) == describe(library.get())) << odd.name;
        }
        // Whichever reads it, the game's picture is the library's.
        const std::optional<Bitmap> picture = loadPicture(file, {30000, 30000});
        // The limit is above the 20000 pixels of the wide case, so that picture need not be shrunk
        // to fit. Both sides failing counts as agreement, and the ASSERT below guards the use of
        // expected.
        const std::optional<Bitmap> expected = adoptSurface(IMG_Load(file.c_str()), {30000, 30000});
        ASSERT_EQ(picture.has_value(), expected.has_value()) << odd.name;
        if (picture) {
            EXPECT_TRUE(picture->size == expected->size && picture->pixels == expected->pixels) << odd.name;
        }
    }
    // A file that is not there gives null as well, not an exception.
    EXPECT_EQ(readOwnPng(directory.path() / "missing.png"), nullptr);
}

TEST(PngReader, NeitherReaderWaitsForAPipeInAPicturesPlace) {
    const TemporaryDirectory directory;
    const std::filesystem::path pipe = directory.path() / "loading.png";
    makePipe(pipe);
    // Opening a pipe to read normally blocks until something opens it to write, which would hang
    // the game on such a file. decodePicture is tried too, since it has to cope with what
    // readOwnPng turns down.
    for (SDL_Surface* (*decode)(const std::filesystem::path&) : {readOwnPng, decodePicture}) {
        SDL_Surface* decoded = nullptr;
        EXPECT_FALSE(waitsForAWriter(pipe, [&] { decoded = decode(pipe); })) << "the reader waits for a writer";
        EXPECT_EQ(decoded, nullptr);
    }
}

} // namespace
} // namespace quobble
