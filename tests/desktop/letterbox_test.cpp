/*
 * Fits the game's frame into screens of many sizes and maps points between the two. The expected
 * numbers follow from a frame of 480 by 320 units, scaled to whole pixels and centred. Screen
 * pixels are taken at their centres, so mapping one into the frame and back lands half a pixel
 * past its corner.
 */
#include "desktop/graphics/letterbox.h"

#include <gmock/gmock.h>

namespace quobble {
namespace {

TEST(LetterboxTest, TheFrameIsAsLargeAsFitsInItsOwnProportionsAndCentred) {
    // At 700 by 700 the width limits: 700 * 320 / 480 is 466.7, rounded to 467, and the 233 rows
    // left over put 116 above and 117 below.
    const std::vector<std::pair<PixelSize, PixelBox>> cases{
        {{1440, 960}, {0, 0, {1440, 960}}},
        {{480, 320}, {0, 0, {480, 320}}},
        {{700, 700}, {0, 116, {700, 467}}},
        {{1900, 600}, {500, 0, {900, 600}}},
        {{1920, 1080}, {150, 0, {1620, 1080}}},
        {{241, 160}, {0, 0, {240, 160}}},
        {{1, 1}, {0, 0, {1, 1}}},
    };
    for (const auto& [screen, frame] : cases) {
        const Letterbox letterbox(screen);
        EXPECT_EQ(letterbox.frame(), frame) << screen.width << "x" << screen.height;
        const Transform toScreen = letterbox.toScreen();
        const Vec2 corner = toScreen({frameSize.width, frameSize.height});
        EXPECT_FLOAT_EQ(corner.x, static_cast<float>(frame.left + frame.size.width));
        EXPECT_FLOAT_EQ(corner.y, static_cast<float>(frame.top + frame.size.height));
        // Rounding to whole pixels can make the two scales differ slightly: 700 / 480 is 1.4583
        // and 467 / 320 is 1.4594.
        EXPECT_NEAR(toScreen.xAxis.x, toScreen.yAxis.y, 1.0F / frameSize.height);
    }
}

TEST(LetterboxTest, APixelInTheFrameMapsBackThroughTheSameTransformAndOneInAMarginToNothing) {
    // The scale is 2 and the frame covers columns 320 to 1279, so pixel 800 maps to (800.5 - 320)
    // / 2 = 240.25.
    const Letterbox letterbox({1600, 640});
    const auto toFrame = [&](int x, int y) { return letterbox.toFrame(x, y).value_or(Vec2{-1, -1}); };
    EXPECT_EQ(toFrame(320, 0), Vec2(0.25F, 0.25F));
    EXPECT_EQ(toFrame(800, 320), Vec2(240.25F, 160.25F));
    EXPECT_EQ(toFrame(1279, 639), Vec2(479.75F, 319.75F));
    for (const auto& [x, y] : {std::pair{319, 300}, {1280, 300}, {0, 0}, {1599, 639}, {800, 640}, {800, -1}})
        EXPECT_EQ(letterbox.toFrame(x, y), std::nullopt) << x << "," << y;

    const Letterbox square({700, 700});
    const Vec2 middle = square.toFrame(350, 350).value();
    const Vec2 back = square.toScreen()(middle);
    EXPECT_NEAR(back.x, 350.5, 0.01);
    EXPECT_NEAR(back.y, 350.5, 0.01);
    // The frame's rows run from 116 to 582, so these are the nearest rows outside it.
    EXPECT_EQ(square.toFrame(350, 115), std::nullopt);
    EXPECT_EQ(square.toFrame(350, 583), std::nullopt);
    EXPECT_TRUE(square.toFrame(350, 116) && square.toFrame(350, 582));
}

TEST(LetterboxTest, AFingerThatLeavesTheFrameStopsAtItsEdge) {
    const Letterbox letterbox({1600, 640});
    // The point is held to the nearest pixel of the frame, here (320, 0), whose centre maps to
    // 0.25.
    EXPECT_EQ(letterbox.toFrameEdge(0, -50), Vec2(0.25F, 0.25F));
    EXPECT_EQ(letterbox.toFrameEdge(1599, 9000), Vec2(479.75F, 319.75F));
    EXPECT_EQ(letterbox.toFrameEdge(800, 320), letterbox.toFrame(800, 320));
}

} // namespace
} // namespace quobble
