/*
 * Sends balls through and into a hanging chain, and checks that it hangs still, swings and holds
 * together. SetUp() collects the links, and the tests compare them with resting places computed
 * from their index, from 45 at the top to 164 at the bottom.
 */
#include "support/level_test.h"

#include <algorithm>
#include <cmath>

namespace quobble {
namespace {

using namespace testing;

/// Level 70's chain has six links that show and two that don't.
class HookChain : public LevelTest {
protected:
    static constexpr float shotSpeed = 400;

    void SetUp() override {
        play("level70");
        links = findAll("chain.png");
        ASSERT_THAT(links, SizeIs(8));
    }

    static Vec2 restingPlace(std::size_t index) { return {124, 45 + 17 * static_cast<int>(index)}; }

    /// Sends a ball across the chain at this height, and waits until it has met it.
    void shootAcross(float y) {
        // It is ball 1 that gets moved, whatever else has been fired, so this serves for one shot
        // per level.
        wasteBall();
        ball(1).node->setPosition({90, y});
        ball(1).body().setVelocity({shotSpeed, 0});
        wait(Ticks{5});
    }

    void expectStraight() const {
        for (std::size_t index = 0; index < links.size(); ++index)
            EXPECT_THAT(links[index]->position(), isNear(restingPlace(index), 0.5F));
    }

    std::vector<const Node*> links;
};

TEST_F(HookChain, HangsStillAndLetsABallThroughItsHiddenLinks) {
    wait(10s);
    expectStraight();
    EXPECT_EQ(std::ranges::count(links, true, &Node::visible), 6);

    shootAcross(160);
    EXPECT_NEAR(ball(1).body().velocity().x, shotSpeed, 0.01F);
    expectStraight();
}

TEST_F(HookChain, SwingsInOnePieceWhenHit) {
    // Height 125 meets link 5, which rests at 45 + 17 * 5 = 130.
    shootAcross(125);
    EXPECT_LT(ball(1).body().velocity().x, shotSpeed - 50);
    EXPECT_TRUE(waitUntil([&] { return links.back()->x() > restingPlace(7).x + 20; }, 1s));

    wait(2s);
    EXPECT_THAT(links.front()->position(), isNear(restingPlace(0), 0.5F));
    for (std::size_t index = 1; index < links.size(); ++index) {
        const Vec2 gap = links[index]->position() - links[index - 1]->position();
        // Neighbours rest 17 apart, and a swing may change that by no more than 1.
        EXPECT_NEAR(std::hypot(gap.x, gap.y), 17, 1);
    }
}

} // namespace
} // namespace quobble
