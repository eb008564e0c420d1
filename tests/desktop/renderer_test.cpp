/*
 * Draws small scenes through the renderer into a picture held in memory and checks single pixels,
 * cache sizes and font measures against numbers worked out by hand. Draw calls only describe a
 * frame; finishFrame decides whether to paint it and returns whether it did, so pixels are read
 * after it. Most tests share one fixture, whose painter starts at 480 by 320, where a unit of the
 * frame is a pixel; tests of scaling resize it first. The tests of the typefaces alone need no
 * painter and build their own faces, one after the other.
 */
#include "desktop/documents.h"
#include "desktop/graphics/letterbox.h"
#include "desktop/graphics/renderer.h"
#include "desktop/graphics/software_painter.h"
#include "support/files.h"

#include <SDL.h>
#include <gmock/gmock.h>

namespace quobble {
namespace {

// The default Colour is opaque white, which the expected value of 255 in the blue channel relies
// on.
constexpr Colour white;
constexpr Colour black{0, 0, 0};

/// Paints at the frame's own size, from a directory of pictures that the test makes.
class RendererTest : public testing::Test {
protected:
    // The position is the rectangle's centre, not its corner: at({10, 10}, {20, 20}) covers 0 to
    // 20 both ways. The rotation turns it about that centre.
    static Placement at(Vec2 centre, Size size, float rotation = 0) {
        return {Transform::from(centre, rotation, 1), size};
    }

    // Counts in pixels of the painter, not in units of the frame: once the painter is resized to
    // 960 by 640, the frame's (100, 100) is read at (200, 200).
    Pixel pixel(int x, int y) const { return painter.picture().row(y)[x]; }
    // The lowest byte of a pixel. With white on black it tells how much of the pixel is covered,
    // from 0 to 255.
    int blue(int x, int y) const { return static_cast<int>(pixel(x, y) & 0xff); }

    // The order of these members matters: each is built from those above it, and they are
    // destroyed in reverse, so the renderer goes before the painter, assets and typefaces that it
    // was given.
    TemporaryDirectory directory;
    Assets assets{directory.path()};
    // The face comes from the game's own assets, as the test's directory starts out empty.
    Typefaces typefaces{Assets::locate() / Typefaces::faceFile};
    SoftwarePainter painter{{480, 320}};
    Renderer renderer{painter, assets, typefaces};
};

TEST_F(RendererTest, FineDetailIsAveragedNotSkippedWhenAPictureIsShrunk) {
    // One row in three is white. Shrunk from 60 to 20, each row of the result takes in three rows,
    // one white and two black, and so comes to 255 / 3 = 85. Picking single rows would give 0 or
    // 255 instead.
    Bitmap stripes({60, 60}, toPixel(black));
    for (int y = 0; y < 60; y += 3)
        std::fill_n(stripes.row(y), 60, toPixel(white));
    savePng(stripes, directory.path() / "stripes.png");

    renderer.drawPicture("stripes.png", at({100, 100}, {20, 20}, 30));
    renderer.finishFrame();
    for (int y = 95; y < 105; ++y)
        EXPECT_NEAR(blue(100, y), 255.0 / 3, 2);
}

TEST_F(RendererTest, ALargePictureIsShrunkAlikeInAllItsParts) {
    // Large enough to be shrunk in parts: rows of red between rows of the transparent colour of a palette.
    constexpr int side = 1024;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, side, side, 8, SDL_PIXELFORMAT_INDEX8);
    const std::array<SDL_Color, 2> colours{{{0, 0, 0, 255}, {255, 0, 0, 255}}};
    SDL_SetPaletteColors(surface->format->palette, colours.data(), 0, 2);
    // Makes index 0 transparent, so that the even rows are clear and the odd ones, of index 1, are
    // opaque red.
    SDL_SetColorKey(surface, SDL_TRUE, 0);
    // A row may take more bytes than its pixels do, so rows are stepped by the pitch and not by
    // the side.
    for (int y = 0; y < side; ++y)
        std::fill_n(static_cast<std::uint8_t*>(surface->pixels) + std::ptrdiff_t{y} * surface->pitch, side, y % 2);

    const std::optional<Bitmap> shrunk = adoptSurface(surface, {side / 2, side / 2});
    ASSERT_TRUE(shrunk);
    // Each pixel averages a clear row and a red one: half the alpha, 0x80, and half the red, 0x80,
    // since colours are stored multiplied by their alpha. One exact value everywhere also rules
    // out seams between the parts.
    EXPECT_TRUE(std::ranges::all_of(shrunk->pixels, [](Pixel pixel) { return pixel == 0x80800000; }));
}

TEST_F(RendererTest, TransparentPixelsLeaveNoDarkFringe) {
    // Two pixels, white and clear black, in a format that can be written by hand.
    writeFile(directory.path() / "edge.xpm", "/* XPM */\nstatic char* edge[] = {\n\"2 1 2 1\",\n"
                                             "\"w c #FFFFFF\",\n\". c None\",\n\"w.\"};\n");
    renderer.fillRectangle(white, at(frameCentre, frameSize));
    // The turn and the fraction of a pixel make the painter blend white with its clear neighbour.
    // If the clear pixel's black counted in the blend, grey would show on the white backdrop.
    renderer.drawPicture("edge.xpm", at({100.3, 100}, {40, 40}, 10));
    renderer.finishFrame();
    // Looks at the green byte alone, and lets rounding take it from 255 down to 253.
    EXPECT_TRUE(std::ranges::all_of(painter.picture().pixels, [](Pixel shown) { return (shown & 0xff00) >= 0xfd00; }));
}

TEST_F(RendererTest, HonoursFractionsOfAPixelAlphaAndTheScaleOfTheFrame) {
    painter.resize({960, 640});
    // At twice the size, the rectangle's 5.25 to 15.25 becomes 10.5 to 30.5, so pixels 10 and 30
    // are half covered, 11 is full, and 9 and 31 are untouched.
    renderer.fillRectangle(white, at({10.25, 10}, {10, 10}));
    renderer.fillEllipse(white, {{.origin = {100, 100}}, {20, 20}, 0.5F});
    renderer.finishFrame();
    EXPECT_THAT((std::array{blue(9, 10), blue(10, 10), blue(11, 10), blue(30, 10), blue(31, 10)}),
                testing::Pointwise(testing::FloatNear(2), {0, 128, 255, 128, 0}));
    // The circle has its centre at (200, 200) and a radius of 20 pixels. This pixel lies inside
    // and shows half of white, for the alpha of 0.5; the next one is about 21.5 away, outside the
    // circle but within its square.
    EXPECT_NEAR(blue(217, 200), 128, 2);
    EXPECT_EQ(blue(217, 212), 0);
}

TEST_F(RendererTest, KeepsTheFramesProportionsInAnyShapeAndPaintsNothingInTheMargins) {
    constexpr Colour red{255, 0, 0};
    // One screen for each direction of margin. On 960 by 960 the scale is 2 and the frame 960 by
    // 640, with 160 pixels free above and below; on 1900 by 600 it is 1.875 and the frame 900 by
    // 600, with 500 free on each side.
    for (const PixelSize screen : {PixelSize{960, 960}, PixelSize{1900, 600}}) {
        painter.resize(screen);
        // Reaches far beyond the frame on every side, so it would fill the margins if it weren't
        // clipped.
        renderer.fillRectangle(white, at(frameCentre, {2000, 2000}));
        renderer.fillEllipse(red, at(frameCentre, {100, 100}));
        renderer.finishFrame();

        // A circle of the frame is a circle on the screen, at the screen's centre.
        const float radius = 50 * std::min(static_cast<float>(screen.width) / frameSize.width,
                                           static_cast<float>(screen.height) / frameSize.height);
        const int x = screen.width / 2;
        const int y = screen.height / 2;
        for (const auto& [across, down] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            // Hides the fixture's function of the same name within this loop. Red has no blue and
            // white has all of it, so 0 means inside the circle and 255 outside.
            const auto at = [&](float distance) {
                return blue(x + across * static_cast<int>(distance), y + down * static_cast<int>(distance));
            };
            EXPECT_EQ(at(radius - 2), 0);
            EXPECT_EQ(at(radius + 2), 255);
        }
        const PixelBox frame = Letterbox(screen).frame();
        const int right = frame.left + frame.size.width;
        const int bottom = frame.top + frame.size.height;
        EXPECT_EQ(pixel(frame.left, frame.top), toPixel(white));
        EXPECT_EQ(pixel(right - 1, bottom - 1), toPixel(white));
        const bool above = frame.top > 0;
        // The screen's two opposite corners, and the pixels that touch the frame's edges from
        // outside, where a clip that is one pixel too wide would show.
        const std::array margins{std::pair{0, 0}, std::pair{screen.width - 1, screen.height - 1},
                                 above ? std::pair{x, frame.top - 1} : std::pair{frame.left - 1, y},
                                 above ? std::pair{x, bottom} : std::pair{right, y}};
        for (const auto& [marginX, marginY] : margins)
            EXPECT_EQ(pixel(marginX, marginY), toPixel(black)) << marginX << "," << marginY;
    }
}

TEST_F(RendererTest, APictureThatIsMissingOrBrokenIsDrawnAsAMarker) {
    writeFile(directory.path() / "broken.png", "not a picture");
    renderer.drawPicture("missing.png", at({10, 10}, {20, 20}));
    renderer.drawPicture("broken.png", at({50, 10}, {20, 20}));
    renderer.finishFrame();
    EXPECT_EQ(pixel(0, 0), toPixel({255, 0, 255}));
    EXPECT_EQ(pixel(40, 0), toPixel({255, 0, 255}));
}

TEST_F(RendererTest, APictureDecodedInAdvanceServesTheFirstFrameThatShowsItAtItsSize) {
    savePng(Bitmap({60, 60}, toPixel(white)), directory.path() / "early.png");
    savePng(Bitmap({60, 60}, toPixel(black)), directory.path() / "first.png");
    // The decoding bears the name first.png but reads the white early.png, so the colour on show
    // tells which was used: white for the decoding, black for the file of that name.
    renderer.cache().expect(PictureDecoding("first.png", directory.path() / "early.png"));

    renderer.drawPicture("first.png", at({30, 30}, {20, 20}));
    renderer.finishFrame();
    EXPECT_EQ(renderer.cache().at({.kind = Motif::Kind::Picture, .content = "first.png", .size = {20, 20}}).size,
              (PixelSize{20, 20}));
    EXPECT_EQ(pixel(30, 30), toPixel(white));
    // Once it is used, the file is read as for any other picture.
    renderer.drawPicture("first.png", at({30, 30}, {40, 40}));
    renderer.finishFrame();
    EXPECT_EQ(pixel(30, 30), toPixel(black));
}

TEST_F(RendererTest, EveryTextIsSetInTheGamesFaceAndFillsItsRectangle) {
    // Whatever phone font a screen names, a digit is 0.502 of the size wide and an "i" 0.229, as in bold Dosis.
    for (const char* name : {"Helvetica", "Helvetica Bold", "Arial", "Arial-BoldMT"}) {
        // Ten digits at size 10 come to 10 * 10 * 0.502 = 50.2, and ten of the letter to 22.9.
        EXPECT_NEAR(typefaces.measure("0123456789", {name, 10}).width, 50.2, 0.3) << name;
        EXPECT_NEAR(typefaces.measure("iiiiiiiiii", {name, 10}).width, 22.9, 0.3) << name;
    }
    EXPECT_NEAR(typefaces.measure("0", {"Helvetica", 100}).height, 127, 1);

    const Font font{"Arial-BoldMT", 40};
    // An empty text must pass through measuring and drawing without harm.
    renderer.drawText("", font, white, at({9, 9}, typefaces.measure("", font)));
    renderer.drawText("I", font, {0, 0, 200}, at({100.4, 100}, typefaces.measure("I", font)));
    renderer.finishFrame();
    EXPECT_EQ(pixel(100, 100), toPixel({0, 0, 200}));
    EXPECT_EQ(pixel(105, 100), toPixel(black));
}

// The window has the lettering library loaded on a thread of its own while its first frame shows.
TEST(Typefaces, AFaceLoadedAheadMeasuresAndDrawsAsOneLoadedWhenNeeded) {
    const std::filesystem::path face = Assets::locate() / Typefaces::faceFile;
    const Font font{"Helvetica", 20};
    Typefaces ahead(face);
    // The calls below follow at once, without waiting, so they must give the right result even if
    // the loading is still under way.
    ahead.loadAhead();
    const Size measured = ahead.measure("Quobble 42", font);
    const Bitmap drawn = ahead.render("Quobble", {0, 0, 200}, {90, 30});
    // Not before: the lettering library starts without a lock, so two faces may not be opened at once.
    Typefaces whenNeeded(face);
    EXPECT_EQ(measured, whenNeeded.measure("Quobble 42", font));
    EXPECT_TRUE(drawn.pixels == whenNeeded.render("Quobble", {0, 0, 200}, {90, 30}).pixels);
}

TEST(Typefaces, AFaceThatIsNotARegularFileIsRefusedAtOnceAndTextsThenShowNothing) {
    const TemporaryDirectory directory;
    const std::filesystem::path pipe = directory.path() / "face.otf";
    makePipe(pipe);
    // Opening a pipe to read can block until something writes to it, and /dev/zero never comes to
    // an end, so neither may be read as a font.
    const std::pair<std::filesystem::path, std::string> cases[] = {{pipe, "it is not a regular file"},
                                                                   {directory.path(), "it is a directory"},
                                                                   {"/dev/zero", "it is not a regular file"}};
    const Font font{"Helvetica", 20};
    for (const auto& [face, reason] : cases) {
        for (const bool ahead : {true, false}) {
            SCOPED_TRACE(face.string() + (ahead ? ", loaded ahead" : ""));
            Typefaces typefaces(face);
            // Starts before the loading ahead, so that a complaint made there is caught too.
            testing::internal::CaptureStderr();
            if (ahead)
                typefaces.loadAhead();
            // Not zero, so that the check below shows that measure returned an empty size.
            Size measured{1, 1};
            EXPECT_FALSE(waitsForAWriter(pipe, [&] { measured = typefaces.measure("Quobble", font); }));
            EXPECT_EQ(measured, Size{});
            EXPECT_TRUE(typefaces.render("Quobble", {0, 0, 200}, {90, 30}).pixels == Bitmap({90, 30}).pixels);
            // The whole output is compared, so the reason must be given exactly once, though both
            // measure and render needed the face.
            EXPECT_EQ(testing::internal::GetCapturedStderr(),
                      "quobble: the game shows no text: cannot open the font " + face.string() + ": " + reason + "\n");
        }
    }
}

TEST_F(RendererTest, PaintsOnlyAFrameThatDiffersOrWasLost) {
    const auto frame = [&](float x) {
        renderer.fillRectangle(white, at({x, 10}, {4, 4}));
        return renderer.finishFrame();
    };
    EXPECT_TRUE(frame(10));
    EXPECT_FALSE(frame(10));
    EXPECT_TRUE(frame(20));
    EXPECT_EQ(pixel(10, 10), toPixel(black));
    // The next frame equals the last, so only this call can be why it is painted.
    renderer.invalidate();
    EXPECT_TRUE(frame(20));
}

TEST_F(RendererTest, MotionOfLessThanAPixelWaitsUntilItComesToOneOrStops) {
    renderer.tolerateDrift(1);
    const auto frame = [&](float x, float turn = 0) {
        renderer.fillRectangle(white, at({x, 10}, {4, 40}, turn));
        return renderer.finishFrame();
    };
    // A third of a pixel a frame: painted when it has come a whole pixel from the frame on show.
    std::vector<bool> painted;
    // Distance counts from the frame on show, not from the one before: 10.9 is still 0.9 from 10,
    // while 11.2 is 1.2 away and is painted. 11.5 is then only 0.3 from that.
    for (const float x : {10.0F, 10.3F, 10.6F, 10.9F, 11.2F, 11.5F})
        painted.push_back(frame(x));
    EXPECT_THAT(painted, testing::ElementsAre(true, false, false, false, true, false));
    // Where it stops, it is shown.
    EXPECT_TRUE(frame(11.5F));
    EXPECT_FALSE(frame(11.5F));
    // The rectangle now spans 9.5 to 13.5 and half covers pixel 9. Left at 11.2, it would cover
    // 0.8 of it, about 204.
    EXPECT_NEAR(blue(9, 20), 128, 2);
    // A pixel a frame, and a turn that carries the far corners as far, are painted every time.
    EXPECT_TRUE(frame(12.5F));
    EXPECT_TRUE(frame(13.5F));
    // The centre stays, but corners some 20 pixels from it move by about 20 * 0.052, just over one
    // pixel.
    EXPECT_TRUE(frame(13.5F, 3));
}

TEST_F(RendererTest, WhereLittleChangesOnlyThatIsPaintedAndTheFrameComesOutAsIfPaintedWhole) {
    renderer.tolerateDrift(1);
    // A backdrop, a large turned square that drifts by less than a pixel, and a small one that changes its colour.
    const auto frame = [&](Renderer& on, Colour small, float drift) {
        on.fillRectangle({40, 90, 200}, at({240, 160}, {480, 320}));
        on.fillRectangle(white, at({200 + drift, 150}, {200, 120}, 10));
        on.fillRectangle(small, at({60, 60}, {20, 20}, 5));
        return on.finishFrame();
    };
    // A new renderer has no earlier frame to build on, so it paints everything and gives the
    // picture to compare with.
    const auto paintedWhole = [&](Colour small, float drift) {
        SoftwarePainter whole(painter.size());
        Renderer fresh(whole, assets, typefaces);
        frame(fresh, small, drift);
        return whole.picture();
    };
    Bitmap target(painter.size());
    painter.paintInto(PixelRows::of(target));
    ASSERT_TRUE(frame(renderer, white, 0));
    // Far from the change, a mark stays.
    const Pixel mark = toPixel({1, 2, 3});
    // Puts a colour that no frame contains on the backdrop, clear of both squares, and keeps the
    // pixel that was there. Painting the whole frame would wipe it out.
    const Pixel under = std::exchange(target.row(300)[400], mark);
    EXPECT_TRUE(frame(renderer, {200, 0, 0}, 0.4F));
    EXPECT_EQ(target.row(300)[400], mark);
    // Put back, or the mark itself would make the comparison with a whole frame fail.
    target.row(300)[400] = under;
    // The drifting square waits where it is shown, until it stops.
    EXPECT_TRUE(target.pixels == paintedWhole({200, 0, 0}, 0).pixels);
    // The same drift a second time means that the square has stopped, so it is now painted at 0.4.
    EXPECT_TRUE(frame(renderer, {200, 0, 0}, 0.4F));
    EXPECT_TRUE(target.pixels == paintedWhole({200, 0, 0}, 0.4F).pixels);
}

TEST_F(RendererTest, ALargeTextureThatFramesDoWithoutIsLetGoAndASmallOneStays) {
    painter.resize({960, 640});
    const auto frame = [&](bool withBackdrop, float x) {
        if (withBackdrop)
            renderer.fillRectangle({0, 0, 9}, at(frameCentre, frameSize));
        renderer.fillEllipse(white, at({20, 20}, {10, 10}));
        renderer.fillRectangle(white, at({x, 50}, {10, 10}));
        ASSERT_TRUE(renderer.finishFrame());
    };
    frame(true, 0);
    // The circle and the small rectangle, each 10 by 10 in the frame and so 20 by 20 pixels at
    // twice the size. Moving the rectangle needs no further texture.
    const std::size_t small = sizeof(Pixel) * 2 * 20 * 20;
    EXPECT_GT(renderer.cache().bytes(), TextureCache::large);
    // The rectangle moves each time, since a frame equal to the last wouldn't be painted.
    for (int painted = 1; painted <= static_cast<int>(TextureCache::graceFrames) + 1; ++painted)
        frame(false, static_cast<float>(painted));
    EXPECT_EQ(renderer.cache().bytes(), small);
    frame(true, 0);
    EXPECT_EQ(blue(480, 320), 9);
}

TEST_F(RendererTest, ItsMemoryIsBoundedAndADroppedTextureComesBack) {
    const auto frame = [&](std::uint8_t shade) {
        renderer.fillRectangle({0, 0, shade}, at(frameCentre, {1024, 1024}));
        renderer.finishFrame();
    };
    // Each shade is a different fill, so the cache is asked for twenty large ones in turn.
    for (std::uint8_t shade = 1; shade <= 20; ++shade)
        frame(shade);
    EXPECT_LE(renderer.cache().bytes(), TextureCache::budget);
    // The shade drawn longest ago must come out right, whether its texture was kept or has to be
    // made again.
    frame(1);
    EXPECT_EQ(blue(0, 0), 1);
}

} // namespace
} // namespace quobble
