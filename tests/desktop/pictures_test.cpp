#include "desktop/assets.h"
#include "desktop/graphics/bitmap.h"

#include <gmock/gmock.h>

#include <algorithm>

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

// The hook often hangs over the ball bar or a level's number, which must show past it and its links.
TEST(Pictures, TheHookAndItsLinksAreThin) {
    const std::vector<std::tuple<std::string, int, int>> pictures{{"hook.png", 25, 33}, {"chain.png", 14, 23}};
    for (const auto& [picture, width, height] : pictures) {
        const Bitmap bitmap = drawnAt(picture, width, height);
        const auto solid = std::ranges::count_if(bitmap.pixels, [](Pixel pixel) { return pixel >> 24 >= 0x80; });
        EXPECT_LT(static_cast<double>(solid) / static_cast<double>(bitmap.pixels.size()), 1.0 / 3) << picture;
    }
}

} // namespace
} // namespace quobble
