/*
 * Replays a recorded win on the level at hand, checks the script's form first, and then compares
 * the outcome with the items held before.
 */
#include "support/replay_test.h"

#include "support/files.h"

namespace quobble {
namespace {

// Compared before and after, these counts show that the win used up no power-up.
std::array<int, 3> powerUpsIn(const Items& items) {
    return {items.bouncyBall, items.metalBall, items.tinyBomb};
}

} // namespace

void ReplayTest::winByReplay() {
    using namespace testing;
    SCOPED_TRACE(sceneName());
    const std::string replay = readFile(QUOBBLE_TESTS_DIR "/replays/" + sceneName() + ".replay");
    const std::string opening = "open " + sceneName();
    ASSERT_THAT(replay, MatchesRegex(opening + "\n((wait|down|move|up|tap|expect) [^\n]+\n)+"));

    const Items before = items();
    // The level is already built, so the opening line is left out and only the moves run.
    ASSERT_NO_THROW(run(replay.substr(opening.size()))) << "quobble-solve finds a replay that wins";
    ASSERT_EQ(phase(), Phase::Completed);
    EXPECT_LE(field().balls.fired(), level().bonusShotLimit());
    EXPECT_THAT(findAll("star-big.png"), SizeIs(3));
    EXPECT_EQ(recorded().totalStar, 3);
    EXPECT_EQ(powerUpsIn(items()), powerUpsIn(before));
}

} // namespace quobble
