#include "solve/search.h"
#include "support/level_test.h"

namespace quobble {
namespace {

using Solver = LevelTest;

TEST_F(Solver, WritesAReplayThatWinsAndCanReadItBack) {
    // The first has instructions to tap away, and the second has two devils.
    for (const char* scene : {"level4", "level81"}) {
        SCOPED_TRACE(scene);
        Player player(scene);
        Search search(player, 1);
        while (!search.best() && player.attempts() < 3000)
            search.step();
        ASSERT_TRUE(search.best());

        const std::string replay = player.replayOf(search.best()->outcome);
        EXPECT_EQ(player.planOf(replay), search.best()->outcome.plan);
        run(replay);
        EXPECT_EQ(recorded().totalStar, 3);
    }
}

} // namespace
} // namespace quobble
