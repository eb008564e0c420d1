/*
 * Checks frame lists against expected lengths and sampled pictures, a ball's flight out of a
 * barrel, and the pictures two devils get from one shared laugh call. Each test enters an empty
 * Classic level first, because the sprite builders need the group it returns.
 */
#include "core/anim/constants.h"
#include "core/anim/sprites.h"
#include "core/core_test.h"

namespace quobble {
namespace {

using namespace anim;

using SpritesTest = CoreTest;

TEST_F(SpritesTest, TheFrameListsMatchTheRangesThatPlayThem) {
    struct Case {
        const FrameList& frames;
        std::size_t length;
        // Keyed by frame number counted from 1, so key 23 is checked against index 22 of the list.
        std::map<int, std::string> pictures;
    };
    Group& level = enterEmptyLevel(GameMode::Classic, 1);
    const Case cases[] = {
        {devilAnim(level).frames(),
         99,
         {{23, "devil-angry-5.png"}, {50, "devil-angry-1.png"}, {51, "devil-laugh-1.png"}, {79, "devil-laugh-7.png"}}},
        {smiley3(level).frames(), 43, {{14, "smiley-3-4.png"}, {42, "smiley-3-12.png"}}},
        {cannonAnim(level).frames(), 15, {{14, "cannon-6.png"}, {15, "cannon-1.png"}}},
        {cannonBouncyAnim(level).frames(), 9, {{8, "bouncy-fire-3.png"}}},
        {cannonMetalAnim(level).frames(), 9, {{3, "metal-2.png"}}},
        {tinyBombAnim(level).frames(), 7, {{6, "tinyBomb-2.png"}}},
        {GameConstants::smileyFrames(),
         234,
         {{57, "smiley-2-1.png"}, {113, "smiley-4-1.png"}, {179, "smiley-5-1.png"}}},
        {GameConstants::eyeFrames(), 69, {{25, "eye-7.png"}, {36, "eye-2.png"}}},
        {GameConstants::blastFrames(), 21, {{2, "blast-2.png"}, {21, "blast-11.png"}}},
    };
    for (const Case& each : cases) {
        // Stops the test on a wrong length, since the lookups below would otherwise index past the
        // end of a shorter list.
        ASSERT_EQ(each.frames.size(), each.length);
        for (const auto& [frame, picture] : each.pictures)
            EXPECT_EQ(each.frames[frame - 1], picture);
    }
}

TEST_F(SpritesTest, ABallLeavesABarrelUnhindered) {
    Group& level = enterEmptyLevel(GameMode::Classic, 1);
    const Sprite& barrel = cannonAnim(level);
    Node& ball = level.addCircle(12.5F, barrel.position());
    // With no gravity and nothing in the way, one second at 300 a second takes the ball from x 70
    // to 370, with y still 231.
    ball.addBody({.material = gameConstants.ballBody, .gravityScale = 0}).setVelocity({300, 0});
    wait(1s);
    EXPECT_THAT(ball.position(), isNear({370, 231}, 0.1F));
    EXPECT_THAT(barrel.position(), isNear({70, 231}));
}

TEST_F(SpritesTest, TwoDevilsLaughIndependently) {
    Group& level = enterEmptyLevel(GameMode::Classic, 1);
    std::set<std::pair<std::string, std::string>> outcomes;
    // New devils for each shot keep an earlier laugh's picture out of the outcome.
    for (int shot = 0; shot < 40; ++shot) {
        Sprite& first = devilAnim(level);
        Sprite& second = devilAnim(level);
        devilLaugh(first, &second);
        outcomes.emplace(first.picture(), second.picture());
    }
    // Two pictures for each devil give 2 × 2 = 4 pairs; a choice shared by both would give only 2.
    EXPECT_EQ(outcomes.size(), 4U);
}

} // namespace
} // namespace quobble
