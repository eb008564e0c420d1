/*
 * Counts a share in the saved items and, once three different kinds are done, stamps the date and
 * grants the power-ups on first getting there.
 */
#include "screens/sharing/share_reward.h"

namespace quobble {
namespace {

constexpr int kindsForReward = 3;

int kindsDone(const Items& items) {
    return (items.fbCount > 0) + (items.fbLikeCount > 0) + (items.twCount > 0) + (items.mailCount > 0);
}

} // namespace

void shareReward(Game& game, ShareCounter counter) {
    game.saves.items().update([&](Items& items) {
        // Taken before the increment, so only the share that lifts the kinds from 2 to 3 is
        // rewarded.
        const bool rewardedBefore = kindsDone(items) >= kindsForReward;
        ++(items.*counter);
        if (kindsDone(items) < kindsForReward)
            return;
        game.shareDate = items.shareDate = items.currDate;
        if (!rewardedBefore) {
            items.metalBall += 1;
            items.bouncyBall += 2;
            items.tinyBomb += 1;
        }
    });
}

} // namespace quobble
