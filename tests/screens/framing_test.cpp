#include "desktop/graphics/bitmap.h"
#include "screens/screen_test.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace quobble {
namespace {

using namespace testing;

/// Whether what is drawn stays where it can be seen, whole and clear of what is drawn over it.
class Framing : public ScreenTest {
protected:
    /// A node's picture at its full size, read once.
    const Bitmap& pictureOfNode(const Node& node) {
        const std::string& name = *pictureOf(node);
        auto found = pictures_.find(name);
        if (found == pictures_.end())
            found = pictures_.emplace(name, *loadPicture(host().assets().pathOf(name), {4000, 4000})).first;
        return found->second;
    }

    /// The points of the frame where a node's picture is opaque, one for every `step` pixels each way.
    std::vector<Vec2> opaquePoints(const Node& node, int step = 3) {
        const Bitmap& picture = pictureOfNode(node);
        const Placement placement = node.placement();
        std::vector<Vec2> points;
        for (int y = 0; y < picture.size.height; y += step) {
            for (int x = 0; x < picture.size.width; x += step) {
                if ((picture.row(y)[x] >> 24) < 128)
                    continue;
                const auto across = (static_cast<float>(x) + 0.5F) / static_cast<float>(picture.size.width) - 0.5F;
                const auto down = (static_cast<float>(y) + 0.5F) / static_cast<float>(picture.size.height) - 0.5F;
                points.push_back(placement.toFrame({across * placement.size.width, down * placement.size.height}));
            }
        }
        return points;
    }

    /// Whether a node's picture is opaque at a point of the frame, which must lie on it.
    bool opaqueAt(const Node& node, Vec2 point) {
        const Bitmap& picture = pictureOfNode(node);
        const Placement placement = node.placement();
        const Vec2 local = placement.toFrame.inverse()(point);
        const auto pixel = [](float share, int pixels) {
            return std::clamp(static_cast<int>(std::floor((share + 0.5F) * static_cast<float>(pixels))), 0, pixels - 1);
        };
        const int x = pixel(local.x / placement.size.width, picture.size.width);
        const int y = pixel(local.y / placement.size.height, picture.size.height);
        return (picture.row(y)[x] >> 24) >= 128;
    }

    static bool inFrame(Vec2 point) {
        return point.x >= 0 && point.x <= frameSize.width && point.y >= 0 && point.y <= frameSize.height;
    }

    static bool within(const Node& node, Vec2 point) {
        return node.placement().toFrame.covers(node.placement().size, point);
    }

    static int brightness(Pixel pixel) {
        return static_cast<int>((pixel >> 16 & 0xff) + (pixel >> 8 & 0xff) + (pixel & 0xff)) / 3;
    }

private:
    std::map<std::string, Bitmap> pictures_;
};

TEST_F(Framing, TheMenuButtonsStayWholeInTheFrameThroughTheSway) {
    open("menu");
    for (int step = 0; step < 45; ++step) {
        for (const char* button : {"playButton", "seasonButton", "helpButton", "optionButton"}) {
            const std::vector<Vec2> points = opaquePoints(find(button));
            EXPECT_TRUE(std::ranges::all_of(points, inFrame))
                << button << " at " << step * 100 << " ms, down to " << std::ranges::max(points, {}, &Vec2::y).y;
        }
        wait(100ms);
    }
}

TEST_F(Framing, TheChristmasBellsShowBesideTheSkipButton) {
    open("level1-3");
    const Node& skip = find("gameplay-skip-option.png");
    const std::vector<Vec2> bells = opaquePoints(find("right-wall-bells.png"), 1);
    // The last columns of the picture lie past the frame's edge, where nothing of a bell or the bow may be.
    EXPECT_TRUE(std::ranges::all_of(bells, inFrame)) << "out to x " << std::ranges::max(bells, {}, &Vec2::x).x;
    const auto seen = std::ranges::count_if(bells, [&](Vec2 point) { return !within(skip, point); });
    EXPECT_GT(static_cast<double>(seen), 0.8 * static_cast<double>(bells.size()));
}

TEST_F(Framing, CardFoursCaptionLiesInsideTheLocksNameplate) {
    open("mainlevel2");
    const Node& captionPicture = find("unlock-episode4.png");
    const std::vector<const Node*> locks = findAll("level-lock.png");
    const Node& lock = **std::ranges::min_element(
        locks, {}, [&](const Node* node) { return std::abs(centreOf(*node).x - centreOf(captionPicture).x); });
    const std::vector<Vec2> caption = opaquePoints(captionPicture, 1);
    ASSERT_THAT(caption, Not(IsEmpty()));
    // Seen through the plate's window, with its frame above, below and on either side.
    const auto framed = [&](Vec2 point) {
        if (opaqueAt(lock, point))
            return false;
        return std::ranges::all_of(std::array<Vec2, 4>{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}}, [&](Vec2 way) {
            for (float step = 1; step < 120; ++step) {
                if (opaqueAt(lock, point + way * step))
                    return true;
            }
            return false;
        });
    };
    const auto outside = std::ranges::find_if_not(caption, framed);
    EXPECT_TRUE(outside == caption.end()) << "at " << outside->x << ", " << outside->y;
}

// The caption is written left of the card's middle, and the dark field around its plate is centred on it.
TEST_F(Framing, ALockedCardsPlateIsCentredInItsDarkField) {
    open("mainlevel2");
    drag(frameCentre, frameCentre + Vec2{-60, 0});
    wait(700ms);
    const std::vector<const Node*> captions = findAll("Locked");
    const Node& caption = **std::ranges::min_element(
        captions, {}, [](const Node* node) { return std::abs(centreOf(*node).x - frameCentre.x); });
    // Along a row between the plate and the field's lower edge, to where the brass rim begins.
    constexpr int pixelsPerPoint = 3;
    const Bitmap& screen = host().screenshot();
    const Pixel* row = screen.row(234 * pixelsPerPoint);
    const int middle = static_cast<int>(centreOf(caption).x * pixelsPerPoint);
    const auto reach = [&](int way) {
        int x = middle;
        while (x > 0 && x < screen.size.width - 1 && brightness(row[x]) < 70)
            x += way;
        return std::abs(x - middle);
    };
    EXPECT_NEAR(reach(-1), reach(1), pixelsPerPoint);
}

TEST_F(Framing, NothingOfTheSkipBoardHangsBelowItOverTheLevel) {
    open("level1-3");
    tapOn("gameplay-skip-option.png");
    wait(700ms);
    const Node& devil = find("devilBox");
    const std::vector<Vec2> board = opaquePoints(find("skip-screen-box.png"));
    EXPECT_TRUE(std::ranges::none_of(board, [&](Vec2 point) { return within(devil, point); }));
    // The board's frame ends at y 172, and its shadow a few pixels lower.
    EXPECT_LT(std::ranges::max(board, {}, &Vec2::y).y, 180);
}

// The camera's views of the story's panels end on pictures, with no band of shade and no bare strip of the screen along
// any edge: the outermost pixels of each edge are at least a quarter as bright as the whole view.
TEST_F(Framing, NoViewOfTheStoryEndsInTheDark) {
    const struct {
        Duration after;
        const char* view;
    } moments[] = {
        {500ms, "the start of shot 1"}, {5450ms, "the end of shot 1"}, {250ms, "the start of shot 2"},
        {4900ms, "the end of shot 2"},  {1800ms, "shot 3's panel"},    {6950ms, "the end of shot 3"},
    };
    const auto mean = [this](PixelBox area) {
        const Bitmap& screen = host().screenshot();
        long sum = 0;
        for (int y = area.top; y < area.top + area.size.height; ++y) {
            for (int x = area.left; x < area.left + area.size.width; ++x)
                sum += brightness(screen.row(y)[x]);
        }
        return static_cast<double>(sum) / static_cast<double>(area.size.area());
    };
    const int width = HeadlessHost::screenshotSize.width;
    const int height = HeadlessHost::screenshotSize.height;
    constexpr int edge = 3;
    open("storyline");
    for (const auto& [after, view] : moments) {
        wait(after);
        const double whole = mean({.size = {width, height}});
        EXPECT_GT(mean({.size = {edge, height}}), whole / 4) << "the left edge of " << view;
        EXPECT_GT(mean({.left = width - edge, .size = {edge, height}}), whole / 4) << "the right edge of " << view;
        EXPECT_GT(mean({.size = {width, edge}}), whole / 4) << "the top edge of " << view;
        EXPECT_GT(mean({.top = height - edge, .size = {width, edge}}), whole / 4) << "the bottom edge of " << view;
    }
}

TEST_F(Framing, TheReelStripsJoinWithoutAHairline) {
    setClock("2024-01-31 20:00:00");
    open("menu");
    tapOn("slotButton");
    tapOn("joystick.png");
    const auto stripTopInWindow = [&]() -> std::optional<float> {
        for (const Node* node : nodes()) {
            const std::string* picture = pictureOf(*node);
            if (!picture || !picture->starts_with("slide") || centreOf(*node).x != 85)
                continue;
            const float top = centreOf(*node).y - node->placement().size.height / 2;
            const float share = top * 3 - std::floor(top * 3);
            if (top > 110 && top < 220 && share > 0.3 && share < 0.7)
                return top;
        }
        return std::nullopt;
    };
    std::optional<float> top;
    for (int step = 0; step < 300 && !(top = stripTopInWindow()); ++step)
        wait(10ms);
    ASSERT_TRUE(top);

    // The paper of the strip, on either side of the star that is cut in half where two strips meet.
    const Bitmap& screen = host().screenshot();
    const int seam = static_cast<int>(std::floor(*top * 3));
    for (const int left : {(85 - 52) * 3, (85 + 15) * 3}) {
        for (int x = left; x < left + 100; ++x) {
            const auto shade = [&](int y) { return static_cast<float>(brightness(screen.row(y)[x])); };
            EXPECT_NEAR(shade(seam), (shade(seam - 1) + shade(seam + 1)) / 2, 3) << x << "," << seam;
        }
    }
}

} // namespace
} // namespace quobble
