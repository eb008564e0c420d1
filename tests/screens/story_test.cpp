/*
 * Checks the story's picture, sounds and length by stepping the clock to chosen moments, and then
 * how taps shorten it. The fixture comes in through the menu and throws away the menu's sounds, so
 * that a test hears the story's own. Left alone or tapped through, the story leads to the help
 * scene.
 */
#include "screens/screen_test.h"

namespace quobble {
namespace {

using namespace testing;

class Story : public ScreenTest {
protected:
    void SetUp() override {
        open("menu");
        takeSounds();
        open("storyline");
    }

    const Pose& picture() const { return find("storyline.jpg").pose(); }

    /// Whether the picture lies under every corner of the frame.
    bool coversTheFrame() const {
        // The shifted and scaled picture is still a rectangle, so if it covers the four corners it
        // covers all between them.
        const Placement placement = find("storyline.jpg").placement();
        const float right = frameSize.width;
        const float bottom = frameSize.height;
        return std::ranges::all_of(std::array<Vec2, 4>{{{0, 0}, {right, 0}, {0, bottom}, {right, bottom}}},
                                   [&](Vec2 corner) { return placement.toFrame.covers(placement.size, corner); });
    }
};

TEST_F(Story, PlaysItsThreeShotsByItself) {
    const struct {
        Duration after;
        Vec2 corner;
        Scale scale;
        std::vector<std::string> sounds;
    } moments[] = {
        {1000ms, {0, 0}, 1, {"storylinesound1.ogg"}},
        {5000ms, {-50, -70}, {1.1, 1.2}, {}},
        {200ms, {-515, -70}, {1.1, 1.2}, {"storylinesound2.ogg"}},
        {6500ms, {-480, 0}, 1, {}},
        {3200ms, {-253, -320}, 1, {"storylinesound3.ogg"}},
        {4900ms, {-290, -448}, {1.1, 1.2}, {}},
    };
    // The waits add up: the last row is reached 20.8 seconds in, and the scene changes within the
    // next 100 ms.
    for (const auto& [after, corner, scale, sounds] : moments) {
        wait(after);
        EXPECT_EQ(picture().position, corner);
        EXPECT_EQ(picture().scale, scale);
        EXPECT_TRUE(coversTheFrame()) << "at " << corner.x << ", " << corner.y;
        EXPECT_EQ(takeSounds(), sounds);
    }
    wait(100ms);
    EXPECT_EQ(sceneName(), "help");
}

TEST_F(Story, TapsSkipShotsAndTheirSounds) {
    // The first tap jumps to where the first shot ends, the same corner that the untouched story
    // reaches after 6 seconds, and cuts its sound off.
    tap(frameCentre);
    EXPECT_EQ(picture().position, Vec2(-50, -70));
    EXPECT_EQ(playingOn(2), "");
    for (int extra = 0; extra < 4; ++extra) {
        wait(100ms);
        tap(frameCentre);
    }
    // The scene ends between 700 and 800 ms after the last tap, and the second and third sounds
    // are never started.
    wait(700ms);
    EXPECT_EQ(sceneName(), "storyline");
    wait(100ms);
    EXPECT_EQ(sceneName(), "help");
    EXPECT_THAT(takeSounds(), ElementsAre("storylinesound1.ogg"));
}

TEST_F(Story, TheMenuRestartsTheMusicThatItStopped) {
    ASSERT_EQ(playingOn(1), "background.mp3");
    open("help");
    EXPECT_EQ(playingOn(1), "");
    open("menu");
    EXPECT_EQ(playingOn(1), "background.mp3");
}

} // namespace
} // namespace quobble
