/*
 * Puts each level through two tests: one leaves it alone for a minute, then loses it and wins it,
 * and the other plays its replay, which must win.
 */
#include "support/replay_test.h"

#include <algorithm>

namespace quobble {
namespace {

using namespace testing;

class EveryLevel : public ReplayTest, public WithParamInterface<std::string> {};

TEST_P(EveryLevel, WaitsForThePlayerAndCanBePlayedToEitherEnd) {
    play(GetParam());
    // Counted before the long wait, so that glass or a crate that breaks by itself shows up as a
    // smaller number.
    const std::size_t panes = findAll("glass.png").size();
    const std::size_t crates = findAll("tnt.png").size();
    // A devil who reaches the floor by himself would hand the win to the first shot.
    field().devils.watchFloor(true);

    wait(1min);
    ASSERT_EQ(phase(), Phase::Playing);
    EXPECT_TRUE(std::ranges::none_of(field().devils, &Devil::floorFlag));
    EXPECT_THAT(findAll("glass.png"), SizeIs(panes));
    EXPECT_THAT(findAll("tnt.png"), SizeIs(crates));

    lose();
    EXPECT_TRUE(waitUntil([&] { return shows("retry-but.png"); }));
    EXPECT_EQ(recorded().totalStar, 0);

    // The win needs a fresh attempt, as the first one has ended in a loss.
    play(GetParam());
    win();
    EXPECT_TRUE(waitUntil([&] { return shows("menu-but-small.png"); }));
    EXPECT_EQ(recorded().totalStar, 3);
}

TEST_P(EveryLevel, IsWonWithThreeStarsByItsReplay) {
    open(GetParam());
    winByReplay();
}

INSTANTIATE_TEST_SUITE_P(AllModes, EveryLevel, ValuesIn(App::levelSceneNames()), sceneTestName);

} // namespace
} // namespace quobble
