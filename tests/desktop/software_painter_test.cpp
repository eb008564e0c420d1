#include "desktop/c_handle.h"
#include "desktop/graphics/filtered_blend.h"
#include "desktop/graphics/software_painter.h"

#include <gmock/gmock.h>
#include <pixman.h>

#include <random>
#include <ranges>

namespace quobble {
namespace {

using PixmanImage = CHandle<pixman_image_t, pixman_image_unref>;

constexpr PixelSize targetSize{64, 48};

/// Clear, opaque and translucent pixels, with the colour multiplied by the alpha as the painter keeps them.
Bitmap speckled(PixelSize size) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    Bitmap bitmap(size);
    for (Pixel& pixel : bitmap.pixels) {
        const int kind = byte(random) % 3;
        const Colour colour{static_cast<std::uint8_t>(byte(random)), static_cast<std::uint8_t>(byte(random)),
                            static_cast<std::uint8_t>(byte(random))};
        pixel = kind == 0 ? 0 : toPixel(colour, kind == 1 ? 1 : static_cast<float>(byte(random)) / 255);
    }
    return bitmap;
}

pixman_fixed_t fixed(float value) {
    return static_cast<pixman_fixed_t>(std::lround(value * pixman_fixed_1));
}

/// What the library itself makes of the target, with its bilinear filter, within the whole pixels that the corners of
/// the picture reach.
Bitmap drawnByTheLibrary(Bitmap source, const Transform& toTarget, float alpha) {
    Bitmap target(targetSize, toPixel({0, 0, 0}));
    const PixmanImage from(pixman_image_create_bits(PIXMAN_a8r8g8b8, source.size.width, source.size.height,
                                                    source.row(0), source.bytesPerRow()));
    const PixmanImage to(pixman_image_create_bits(PIXMAN_a8r8g8b8, targetSize.width, targetSize.height, target.row(0),
                                                  target.bytesPerRow()));
    const Transform back = toTarget.inverse();
    const pixman_transform_t matrix{{{fixed(back.xAxis.x), fixed(back.yAxis.x), fixed(back.origin.x)},
                                     {fixed(back.xAxis.y), fixed(back.yAxis.y), fixed(back.origin.y)},
                                     {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(from.get(), &matrix);
    pixman_image_set_filter(from.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    const pixman_color_t strength{.alpha = static_cast<std::uint16_t>(alpha * UINT16_MAX)};
    const PixmanImage mask(alpha < 1 ? pixman_image_create_solid_fill(&strength) : nullptr);
    const auto [width, height] = source.size;
    const std::array corners{toTarget({0, 0}), toTarget({width, 0}), toTarget({0, height}), toTarget({width, height})};
    const auto [left, right] = std::ranges::minmax(corners | std::views::transform(&Vec2::x));
    const auto [top, bottom] = std::ranges::minmax(corners | std::views::transform(&Vec2::y));
    const auto within = [](float edge, int limit) { return std::clamp(static_cast<int>(edge), 0, limit); };
    const int x = within(std::floor(left), targetSize.width);
    const int y = within(std::floor(top), targetSize.height);
    pixman_image_composite32(PIXMAN_OP_OVER, from.get(), mask.get(), to.get(), x, y, 0, 0, x, y,
                             within(std::ceil(right), targetSize.width) - x,
                             within(std::ceil(bottom), targetSize.height) - y);
    return target;
}

/// Speckled, with clear stretches of rows and a clear corner, as pictures have around their shapes.
Bitmap holed(PixelSize size) {
    Bitmap bitmap = speckled(size);
    for (int y = 0; y < size.height; ++y) {
        Pixel* row = bitmap.row(y);
        std::fill(row + size.width / 4, row + size.width / 2 + y % 5, 0);
        if (y < size.height / 3)
            std::fill(row, row + size.width / 5, 0);
    }
    return bitmap;
}

TEST(SoftwarePainterTest, TurnedAndMovedPicturesComeOutAsTheLibraryDrawsThemPixelForPixel) {
    struct Case {
        float rotation;
        Scale scale;
        float alpha;
        Vec2 place;
    };
    // Upright ones are moved by a fraction of a pixel across, down, or both.
    const std::vector<Case> cases{{0.5F, 1, 1, {8.3F, 5.7F}},
                                  {1, 1, 1, {8.3F, 5.7F}},
                                  {-20, 1, 0.5F, {8.3F, 5.7F}},
                                  {30, {0.6F, 0.6F}, 1, {8.3F, 5.7F}},
                                  {90, 1, 0.7F, {8.3F, 5.7F}},
                                  {170, {1.7F, 1.3F}, 1, {8.3F, 5.7F}},
                                  {-135, {0.4F, 2}, 0.25F, {8.3F, 5.7F}},
                                  {0, 1, 1, {8.5F, 5.3F}},
                                  {0, 1, 1, {8.3F, 5.5F}},
                                  {0, 1, 0.6F, {8.7F, 5.5F}},
                                  {0, 1, 1, {8.2F, 5.9F}}};
    for (const Bitmap& source : {speckled({37, 23}), holed({37, 23})})
        for (const auto& [rotation, scale, alpha, place] : cases) {
            SCOPED_TRACE(testing::Message()
                         << rotation << " degrees, alpha " << alpha << " at " << place.x << ", " << place.y);
            // It hangs over the top left corner, where the library and the painter start counting alike.
            const Transform toTarget = Transform::from(place, rotation, scale) * Transform{.origin = {-18.5F, -11.5F}};
            SoftwarePainter painter(targetSize);
            painter.clear();
            const std::unique_ptr<Texture> texture = painter.upload(source);
            texture->draw(toTarget, alpha);
            painter.finish();
            EXPECT_TRUE(painter.picture().pixels == drawnByTheLibrary(source, toTarget, alpha).pixels);
        }
}

struct Stroke {
    std::size_t bitmap;
    Transform toTarget;
    float alpha;
    PixelBox clip;
};

/// All in one frame, or each in a frame of its own, which nothing that comes later can cover.
Bitmap paintedInFrames(std::span<const Bitmap> bitmaps, const std::vector<Stroke>& strokes, bool inOneFrame) {
    SoftwarePainter painter(targetSize);
    std::vector<std::unique_ptr<Texture>> textures;
    for (const Bitmap& bitmap : bitmaps)
        textures.push_back(painter.upload(bitmap));
    painter.clear();
    for (const auto& [bitmap, toTarget, alpha, clip] : strokes) {
        if (!inOneFrame)
            painter.finish();
        painter.clip(clip);
        textures[bitmap]->draw(toTarget, alpha);
    }
    painter.finish();
    return painter.picture();
}

TEST(SoftwarePainterTest, WhatAnOpaquePictureAboveCoversIsLeftOutAndTheFrameComesOutTheSame) {
    // Opaque throughout; opaque in the middle with a clear and translucent rim; and speckled.
    Bitmap rimmed = speckled({40, 30});
    for (int y = 3; y < 27; ++y)
        std::fill_n(rimmed.row(y) + 4, 32, toPixel({200, 120, 40}));
    Bitmap solid = speckled({30, 20});
    for (Pixel& pixel : solid.pixels)
        pixel |= 0xff000000U;
    const std::array bitmaps{solid, rimmed, speckled({37, 23})};

    std::mt19937 random(5);
    std::uniform_real_distribution<float> along(-10, 70);
    std::uniform_real_distribution<float> turn(-40, 40);
    std::uniform_real_distribution<float> scale(0.5F, 2.5F);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::vector<Stroke> strokes;
        for (int stroke = 0; stroke < 8; ++stroke) {
            // Some upright, some turned, at whole pixels or between them.
            const bool upright = stroke % 5 == 0;
            const Vec2 place = upright ? Vec2{std::round(along(random)), std::round(along(random))}
                                       : Vec2{along(random), along(random)};
            const Scale size = upright ? Scale{1, 1} : Scale{scale(random), scale(random)};
            strokes.push_back({static_cast<std::size_t>(stroke) % bitmaps.size(),
                               Transform::from(place, stroke % 4 == 0 ? 0 : turn(random), size),
                               stroke % 7 == 6 ? 0.6F : 1,
                               stroke % 3 == 2 ? PixelBox{5, 4, {50, 37}} : PixelBox{.size = targetSize}});
        }
        EXPECT_TRUE(paintedInFrames(bitmaps, strokes, true).pixels == paintedInFrames(bitmaps, strokes, false).pixels);
    }
}

/// Of the processor, each set that the filtered blend knows.
class FilteredBlendTest : public testing::TestWithParam<Registers> {};

std::string nameOf(Registers registers) {
    return std::array{"Portable", "SSE2", "AVX2"}[static_cast<std::size_t>(registers)];
}

TEST_P(FilteredBlendTest, EveryPathGivesThePortablePixelsAndLeavesWhatIsHiddenAlone) {
    const Registers registers = GetParam();
    // The blend would fall back on narrower registers, and the test would walk those twice.
    if (registers > widestRegisters())
        GTEST_SKIP() << "this processor has no " << nameOf(registers) << ", so the blend with it is not walked";
    const Bitmap source = holed({37, 23});
    const FilledRuns filled(source);
    std::mt19937 random(11);
    std::uniform_int_distribution<std::int32_t> step(-90000, 90000);
    std::uniform_int_distribution<std::int32_t> nudge(-3000, 3000);
    std::uniform_int_distribution<std::int32_t> offset(-20 << 16, 40 << 16);
    std::uniform_int_distribution<int> place(-10, targetSize.width + 10);
    constexpr std::int32_t one = 1 << 16;
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        // Turned steeply, turned a little as the title's pictures are, or only moved, by a fraction along one axis.
        const std::array<FixedAffine, 3> kinds{
            FixedAffine{step(random), step(random), offset(random), step(random), step(random), offset(random)},
            FixedAffine{one + nudge(random) / 8, nudge(random), offset(random), nudge(random), one + nudge(random) / 8,
                        offset(random)},
            FixedAffine{one, 0, offset(random) & ~(round % 2 ? 0 : 0xffff), 0, one,
                        offset(random) & ~(round % 2 ? 0xffff : 0)}};
        const FixedAffine toSource = kinds[static_cast<std::size_t>(round) % kinds.size()];
        const PixelBox box{4, 3, {targetSize.width - 9, targetSize.height - 5}};
        std::vector<RowSpan> hidden(targetSize.height);
        for (RowSpan& span : hidden)
            span = {place(random), place(random)};
        const auto blended = [&](Registers with, bool hiding, bool knowingTheRuns) {
            Bitmap target = speckled(targetSize);
            blendFiltered({.source = source,
                           .toSource = toSource,
                           .box = box,
                           .strength = static_cast<std::uint8_t>(round % 4 < 2 ? 255 : 100),
                           .hidden = hiding ? hidden : std::span<const RowSpan>(),
                           .filled = knowingTheRuns ? &filled : nullptr},
                          PixelRows::of(target), with);
            return target;
        };
        const Bitmap whole = blended(Registers::None, false, false);
        EXPECT_TRUE(whole.pixels == blended(registers, false, false).pixels);
        EXPECT_TRUE(whole.pixels == blended(registers, false, true).pixels);

        // Where a span hides it the target keeps its pixels; elsewhere it is blended as if nothing did.
        Bitmap expected = whole;
        const Bitmap untouched = speckled(targetSize);
        for (int y = 0; y < targetSize.height; ++y) {
            for (int x = std::max(0, hidden[y].from); x < std::min(targetSize.width, hidden[y].to); ++x)
                expected.row(y)[x] = untouched.row(y)[x];
        }
        EXPECT_TRUE(expected.pixels == blended(registers, true, true).pixels);
        EXPECT_TRUE(expected.pixels == blended(registers, true, false).pixels);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySet, FilteredBlendTest,
                         testing::Values(Registers::None, Registers::Vector, Registers::Wide),
                         [](const testing::TestParamInfo<Registers>& info) { return nameOf(info.param); });

// A new window's memory is given by the system as it is first touched, which can be done while pictures are decoded.
TEST(SoftwarePainterTest, NewRowsAreClearedAtOnceAndOthersWhenTheFrameIsFinishedWhereItIsPainted) {
    const Pixel black = toPixel({0, 0, 0});
    const Pixel old = toPixel({1, 2, 3});
    Bitmap window({8, 4}, old);
    SoftwarePainter painter({1, 1});
    painter.paintInto(PixelRows::of(window));
    painter.clear();
    EXPECT_THAT(window.pixels, testing::Each(black));
    painter.finish();

    std::ranges::fill(window.pixels, old);
    painter.clear();
    EXPECT_THAT(window.pixels, testing::Each(old));
    painter.finish();
    EXPECT_THAT(window.pixels, testing::Each(black));

    // Rows that are new, but of which only a part is painted, keep the rest.
    std::ranges::fill(window.pixels, old);
    painter.paintInto(PixelRows::of(window));
    painter.paintOnly({0, 0, {8, 2}});
    painter.clear();
    painter.finish();
    EXPECT_THAT(std::span(window.pixels).first(16), testing::Each(black));
    EXPECT_THAT(std::span(window.pixels).last(16), testing::Each(old));
}

TEST(SoftwarePainterTest, ARowsRunsAreItsPixelsThatAreNotClearJoinedAcrossShortGaps) {
    Bitmap bitmap({40, 3});
    // Apart by 7 clear pixels, which join, and then by 8, which do not.
    std::fill_n(bitmap.row(0) + 2, 3, toPixel({9, 9, 9}));
    std::fill_n(bitmap.row(0) + 12, 2, toPixel({9, 9, 9}, 0.1F));
    std::fill_n(bitmap.row(0) + 22, 1, toPixel({9, 9, 9}));
    bitmap.row(2)[39] = toPixel({1, 2, 3});
    const FilledRuns runs(bitmap);
    EXPECT_THAT(runs.of(0), testing::ElementsAre(RowSpan{2, 14}, RowSpan{22, 23}));
    EXPECT_THAT(runs.of(1), testing::IsEmpty());
    EXPECT_THAT(runs.of(2), testing::ElementsAre(RowSpan{39, 40}));
}

} // namespace
} // namespace quobble
