#include "desktop/assets.h"
#include "desktop/graphics/bitmap.h"
#include "desktop/graphics/picture_queue.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace quobble {
namespace {

/// The pixels of a picture as the driver's 1440 x 960 screen has it, at three times the size in the frame.
Bitmap drawnAt(const std::string& picture, int width, int height) {
    constexpr int pixelsPerPoint = 3;
    std::optional<Bitmap> bitmap =
        loadPicture(Assets::locate() / picture, {width * pixelsPerPoint, height * pixelsPerPoint});
    if (!bitmap)
        throw std::runtime_error("unreadable " + picture);
    return std::move(*bitmap);
}

int brightness(Pixel pixel) {
    return static_cast<int>(((pixel >> 16) & 0xff) + ((pixel >> 8) & 0xff) + (pixel & 0xff)) / 3;
}

// Halloween level 10 squeezes its long plate to a 20 x 10 shelf. Bolts a plate's width apart fall a fraction of a
// pixel apart there, and their rows, averaged, came out as the light and dark coils of a spring.
TEST(Pictures, ThePlateSqueezedToAShelfHasNoStripes) {
    const Bitmap shelf = drawnAt("metal-plate-halloween.png", 20, 10);
    // Within its outline and its strapped ends.
    const int left = shelf.size.width / 5;
    const int right = shelf.size.width - left;
    std::vector<double> rows;
    for (int y = 4; y < shelf.size.height - 4; ++y) {
        const Pixel* row = shelf.row(y);
        rows.push_back(std::transform_reduce(row + left, row + right, 0.0, std::plus{}, brightness) / (right - left));
    }
    double largest = 0;
    for (std::size_t row = 1; row < rows.size(); ++row)
        largest = std::max(largest, std::abs(rows[row] - rows[row - 1]));
    EXPECT_LT(largest, 4);
}

// The hook often hangs over the ball bar or a level's number, which must show past it and its links.
TEST(Pictures, TheHookAndItsLinksAreThin) {
    const std::vector<std::tuple<std::string, int, int>> pictures{{"hook.png", 25, 33}, {"chain.png", 14, 23}};
    for (const auto& [picture, width, height] : pictures) {
        const Bitmap bitmap = drawnAt(picture, width, height);
        const auto solid = std::ranges::count_if(bitmap.pixels, [](Pixel pixel) { return pixel >> 24 >= 0x80; });
        EXPECT_LT(static_cast<double>(solid) / static_cast<double>(bitmap.pixels.size()), 1.0 / 3) << picture;
    }
}

// The first picture is shrunk on its own thread to the size that the window will most likely show it at.
TEST(Pictures, APictureShrunkAheadIsTheSameWhetherTheGuessOfItsSizeTurnsOutRightOrWrong) {
    const std::filesystem::path file = Assets::locate() / "loading.png";
    const PixelSize guess{960, 640};
    for (const PixelSize limit : {guess, PixelSize{480, 320}, PixelSize{1000, 600}}) {
        const std::optional<Bitmap> ahead = PictureDecoding("loading.png", file, guess).finish(limit);
        const std::optional<Bitmap> expected = loadPicture(file, limit);
        ASSERT_TRUE(ahead && expected);
        EXPECT_EQ(ahead->size, expected->size) << limit.width;
        EXPECT_TRUE(ahead->pixels == expected->pixels) << limit.width;
    }
}

// Without threads of its own, the queue leaves each picture to the frame that takes it; with them, the frame may find
// it done, or being done.
TEST(Pictures, APictureDecodedAheadIsTakenOnceWithThePixelsThatLoadingItGives) {
    const std::filesystem::path directory = Assets::locate();
    const std::array<std::pair<std::string, PixelSize>, 3> pictures{
        {{"loading.png", {960, 640}}, {"star-big.png", {64, 62}}, {"tumbrel-bkg.png", {1440, 960}}}};
    for (const std::size_t threads : {0, 2}) {
        PictureQueue queue(threads);
        for (const auto& [name, limit] : pictures)
            queue.expect(name, directory / name, limit);
        EXPECT_EQ(queue.take("star-big.png", {32, 31}), std::nullopt) << "at another size";
        for (const auto& [name, limit] : pictures) {
            const std::optional<std::optional<Bitmap>> taken = queue.take(name, limit);
            const std::optional<Bitmap> loaded = loadPicture(directory / name, limit);
            ASSERT_TRUE(taken && *taken && loaded) << name;
            EXPECT_EQ((*taken)->size, loaded->size) << name;
            EXPECT_TRUE((*taken)->pixels == loaded->pixels) << name;
            EXPECT_EQ(queue.take(name, limit), std::nullopt) << name << " taken again";
        }
    }
}

// The queue's threads start before this process has decoded any picture, and then each decodes a large one of the kind
// of another's at once, the image library's among them: a thread takes a pixel format that another made, which
// ThreadSanitizer must see made before.
TEST(Pictures, LargePicturesOfOneKindDecodedOnSeveralThreadsAtOnceComeOutAsOneAtATime) {
    const std::filesystem::path directory = Assets::locate();
    const std::array<std::string, 4> pictures{"loading.png", "loading-level.jpg", "you-won-bg.png", "you-lost-bg.png"};
    const PixelSize limit{960, 640};
    std::vector<std::optional<Bitmap>> taken;
    {
        PictureQueue queue(pictures.size());
        for (const std::string& name : pictures)
            queue.expect(name, directory / name, limit);
        for (const std::string& name : pictures)
            taken.push_back(queue.take(name, limit).value_or(std::nullopt));
    }
    for (std::size_t index = 0; index < pictures.size(); ++index) {
        const std::optional<Bitmap> alone = loadPicture(directory / pictures[index], limit);
        ASSERT_TRUE(taken[index] && alone) << pictures[index];
        EXPECT_TRUE(taken[index]->pixels == alone->pixels) << pictures[index];
    }
}

} // namespace
} // namespace quobble
