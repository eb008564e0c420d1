/*
 * Times the image library against the game's own PNG reader in three ways: all the PNG files
 * directly in the assets folder decoded, the first picture decoded, and the first picture decoded
 * and fitted to a limit. Each comparison passes two callables to `timeBoth`, whose pair of medians
 * `beside` makes into a figure. The library comes first in every pair, and the verdict depends on
 * that order.
 */
#include "desktop/assets.h"
#include "desktop/graphics/bitmap.h"
#include "desktop/graphics/png_reader.h"
#include "figures.h"

#include <SDL_image.h>
#include <fmt/core.h>

#include <algorithm>
#include <functional>

namespace quobble {
namespace {

// Odd, so that the median is the middle time: the fourth of seven.
constexpr int rounds = 7;
/// The first picture, and the size that a window that opens at its first size shows it at.
constexpr const char* firstPicture = "loading.png";
constexpr PixelSize firstLimit{960, 640};

// Sorts its own copy. There must be at least one value, and of an even number it takes the upper
// of the middle two.
double median(std::vector<double> values) {
    std::ranges::sort(values);
    return values[values.size() / 2];
}

/// In milliseconds, the median of several rounds, the two ways taking turns so that both see the same machine.
std::pair<double, double> timeBoth(const std::function<void()>& library, const std::function<void()>& own) {
    std::vector<double> libraryTimes;
    std::vector<double> ownTimes;
    const auto time = [](const std::function<void()>& work) {
        const auto start = Stopwatch::now();
        work();
        return Milliseconds(Stopwatch::now() - start).count();
    };
    for (int round = 0; round < rounds; ++round) {
        libraryTimes.push_back(time(library));
        ownTimes.push_back(time(own));
    }
    return {median(libraryTimes), median(ownTimes)};
}

// With 30 ms for the library and 10 ms for the game's reader it says 3.0x faster; a tie misses the
// target.
Figure beside(std::string what, std::pair<double, double> times) {
    const auto [library, own] = times;
    return {.what = std::move(what),
            .measured = fmt::format("{:.1f} ms (library {:.1f} ms, {:.1f}x faster)", own, library, library / own),
            .target = "faster",
            .reached = own < library};
}

} // namespace

Figures measurePictures() {
    // As the game has them.
    IMG_Init(IMG_INIT_PNG);
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(Assets::locate())) {
        if (entry.path().extension() == ".png")
            files.push_back(entry.path());
    }
    // The callable it returns refers to `files`, which must outlive it. Freeing each surface is
    // part of the timed work, for both ways alike.
    const auto decodeAll = [&files](auto decode) {
        return [&files, decode] {
            for (const std::filesystem::path& file : files)
                SDL_FreeSurface(decode(file));
        };
    };
    const auto decodeAllTimes =
        timeBoth(decodeAll([](const std::filesystem::path& file) { return IMG_Load(file.c_str()); }),
                 decodeAll([](const std::filesystem::path& file) { return readOwnPng(file); }));

    const std::filesystem::path first = Assets::locate() / firstPicture;
    const auto decodeFirstTimes =
        timeBoth([&] { SDL_FreeSurface(IMG_Load(first.c_str())); }, [&] { SDL_FreeSurface(readOwnPng(first)); });
    // The decoding is made and finished within the timed call, so that its whole course counts, as
    // the library's load does.
    const auto firstTimes = timeBoth([&] { adoptSurface(IMG_Load(first.c_str()), firstLimit); },
                                     [&] { PictureDecoding(firstPicture, first, firstLimit).finish(firstLimit); });

    return {beside(fmt::format("decoding the game's {} PNG files", files.size()), decodeAllTimes),
            beside(fmt::format("{} decoded", firstPicture), decodeFirstTimes),
            beside(fmt::format("{} decoded, shrunk to {} x {}", firstPicture, firstLimit.width, firstLimit.height),
                   firstTimes)};
}

} // namespace quobble
