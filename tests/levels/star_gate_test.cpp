#include "support/level_test.h"

#include <algorithm>

namespace quobble {
namespace {

using namespace testing;

class StarGate : public LevelTest {
protected:
    /// Opens level 60 for a player who has come to it with these stars, and has yet to complete it.
    void arriveWith(int classicStars, int halloweenStars = 0) {
        open("menu");
        game().saves.eraseProgress();
        game().progress.clear();
        restart();
        open("menu");
        giveStars(GameMode::Classic, classicStars, 1000);
        giveStars(GameMode::Halloween, halloweenStars, 1000);
        game().saves.stageProgress(GameMode::Classic).update([](StageProgress& progress) { progress.raise(3, 59); });
        play("level60");
    }

    /// Waits for a result screen to settle, and follows its button through the loading scene.
    void leaveBy(std::string_view button) {
        wait(5s);
        tapOn(button);
        wait(1s);
    }

    int episode4() const { return stageProgress().level(4); }
};

// The win is worth three stars. They count with the classic ones; the seasons' count only with those held before.
TEST_F(StarGate, OpensPastAHundredStarsAndLeadsOnOnlyWithClassicOnes) {
    const struct {
        int classic;
        int halloween;
        int episode4;
        const char* next;
    } cases[] = {
        {97, 0, 0, "mainlevel2"},
        {98, 0, 60, "level61"},
        {90, 10, 0, "mainlevel2"},
        {90, 11, 60, "mainlevel2"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(Message() << each.classic << " classic and " << each.halloween << " Halloween stars");
        arriveWith(each.classic, each.halloween);
        win();
        EXPECT_EQ(stageProgress().level(3), 60);
        EXPECT_EQ(episode4(), each.episode4);
        leaveBy("next-but-small.png");
        EXPECT_EQ(sceneName(), each.next);
    }
}

TEST_F(StarGate, IsTriedAtEveryWinAndNeverSetsTheEpisodeBack) {
    arriveWith(90, 10);
    win();
    ASSERT_EQ(episode4(), 0);

    play("level60");
    win();
    EXPECT_EQ(episode4(), 60);

    play("level61");
    win();
    play("level60");
    win();
    EXPECT_EQ(episode4(), 61);
}

TEST_F(StarGate, IsPassedByLosingACompletedLevel60AndWinningTheNext) {
    arriveWith(80);
    // Otherwise the third start's failure is covered by the hint.
    changeItems([](Items& owned) { owned.hintTip = 1; });
    lose();
    wait(2s);
    EXPECT_FALSE(has("next-but.png"));

    play("level60");
    win();
    play("level60");
    lose();
    leaveBy("next-but.png");
    ASSERT_EQ(sceneName(), "level61");
    EXPECT_EQ(episode4(), 0);

    win();
    EXPECT_EQ(episode4(), 61);
}

} // namespace
} // namespace quobble
