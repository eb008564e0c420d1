/*
 * Drives the episode carousel, the level grids and the season and mode choosers by touch, and
 * reads the results from the pictures, texts and sounds, the scene's name and the save files.
 * Progress is written through the game's own saves before the screen under test is opened. Slides
 * and the falling grid take time, so swipe() and openGrid() wait for them, and tests of touches
 * made in between use their own shorter waits. Most expected positions are in frame pixels, with
 * cards 248 apart and tiles 54 by 64 apart.
 */
#include "engine/random.h"
#include "screens/screen_test.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

namespace quobble {
namespace {

using namespace testing;

const std::string star = "slect-level-star.png";
const std::string noStar = "slect-level-star-disable.png";
const std::string bigStar = "star-big.png";
const std::string noBigStar = "star-big-disabled.png";

class SelectionTest : public ScreenTest {
protected:
    /// What lies on the tile at that place, counted from 0, of the grid that is on view.
    std::vector<std::string> tile(int column, int row) const {
        std::vector<std::string> parts = picturesWithin({49, 59}, tileCentre(column, row));
        // Drops whatever lies behind the tile's background. Where there is no tile, find() gives
        // the end and the whole list goes, so an empty result means that the place is bare.
        parts.erase(parts.begin(), std::ranges::find(parts, "level-bg.jpg"));
        return parts;
    }

    // Column 1 of row 0 is centred on (138, 111).
    static Vec2 tileCentre(int column, int row) { return {84 + 54 * column, 111 + 64 * row}; }
    // Matches the full list, so a locked tile may show neither digits nor stars.
    static auto isLocked() { return ElementsAre("level-bg.jpg", "level-lock-bg.jpg"); }
};

class Episodes : public SelectionTest {
protected:
    /// Opens the carousel for a player who has come so far in each episode, with two stars a level.
    void openWith(const std::vector<int>& reached) {
        open("menu");
        // The stage number goes up inside the inner loop's initialiser, after it has given the
        // first level. With {20, 23, 40}, the loops run over levels 1 to 20, then 21 to 23, then
        // from 41 to 40, which is none: the third episode is open but has nothing finished.
        for (int stage = 1; const int last : reached) {
            game().saves.stageProgress(GameMode::Classic).update([&](auto& progress) { progress.raise(stage, last); });
            for (int level = (stage++ - 1) * levelsPerStage + 1; level <= last; ++level)
                game().progress.recordFinish(GameMode::Classic, level, 10'000, 2, 1s);
        }
        open("mainlevel2");
        // Forgets the sounds made on the way here, so tests hear just their own.
        takeSounds();
    }

    // A positive count drags to the left, towards later cards. Each drag moves one card, and the
    // wait lets its slide end before the next.
    void swipe(int cards) {
        for (int card = 0; card < std::abs(cards); ++card) {
            drag(frameCentre, frameCentre + Vec2{cards > 0 ? -60 : 60, 0});
            wait(700ms);
        }
    }

    void openGrid() {
        tap(frameCentre);
        wait(1500ms);
    }

    // Compares exactly, so a grid that is still falling doesn't count as down.
    bool gridIsDown() const { return centreOf(find("select-level-box2.png")) == frameCentre; }
    // The marker moves 14 px a card from x 218, so x 302 gives 84 / 14 + 1 = card 7.
    int markedCard() const { return static_cast<int>(find("active-tab.png").x() - 218) / 14 + 1; }
    std::vector<std::string> starRow() const { return picturesWithin({80, 4}, {268, 222}); }
};

TEST_F(Episodes, ANewPlayerCanOnlyEnterTheFirstLevel) {
    openWith({});
    // Five episodes are locked, but card 4 says so with a picture, which leaves four texts.
    EXPECT_THAT(texts(), ElementsAre("0/60", "Locked", "Locked", "Locked", "Locked"));
    EXPECT_TRUE(has("unlock-episode4.png"));
    EXPECT_THAT(findAll(noBigStar), SizeIs(3));

    swipe(1);
    openGrid();
    EXPECT_FALSE(gridIsDown());
    EXPECT_THAT(takeSounds(), ElementsAre("slidermove.ogg"));

    swipe(-1);
    openGrid();
    ASSERT_TRUE(gridIsDown());
    EXPECT_THAT(tile(0, 0), ElementsAre("level-bg.jpg", "0.png", "1.png", noStar, noStar, noStar));
    EXPECT_THAT(tile(1, 0), isLocked());

    // Neither the next button nor a locked tile may do anything here, so the grid must still be
    // down after two seconds.
    tapOn("nextButton");
    tap(tileCentre(1, 0));
    wait(2s);
    ASSERT_TRUE(gridIsDown());
    tap(tileCentre(0, 0));
    wait(500ms);
    EXPECT_EQ(sceneName(), "storyline");
}

TEST_F(Episodes, AShakyClickStillOpensTheCard) {
    openWith({});
    down(frameCentre);
    // The pointer strays by 2 px at most, which must still be taken for a tap and not a swipe.
    move(frameCentre + Vec2{2, -1});
    move(frameCentre + Vec2{-1, 2});
    up(frameCentre + Vec2{1, 1});
    wait(1500ms);
    EXPECT_TRUE(gridIsDown());
    EXPECT_THAT(takeSounds(), ElementsAre("FallingWooden.ogg"));
}

TEST_F(Episodes, CardsSumTheirLevelsAndRoundTheAverageDown) {
    openWith({20, 23, 40});
    // A second finish with a score of 0 raises the stars to three and leaves the 10,000 points of
    // openWith() standing. Level 20 is left out and keeps its two stars.
    for (int level = 1; level < 20; ++level)
        game().progress.recordFinish(GameMode::Classic, level, 0, 3, 1s);
    for (int level = 21; level <= 23; ++level)
        game().progress.recordFinish(GameMode::Classic, level, 0, 3, 1s);
    open("mainlevel2");

    // 19 levels with three stars and one with two make 59, and 59 / 20 = 2.95 shows as two big
    // stars. The second card has 9 stars from three finished levels, an average of three, so
    // levels not yet played don't pull it down.
    EXPECT_THAT(texts(), ElementsAre("59/60", "200000", "9/60", "30000", "0/60", "Locked", "Locked"));
    EXPECT_THAT(starRow(), ElementsAre(bigStar, bigStar, noBigStar));
    swipe(1);
    EXPECT_THAT(starRow(), ElementsAre(bigStar, bigStar, bigStar));
    swipe(1);
    EXPECT_THAT(starRow(), ElementsAre(noBigStar, noBigStar, noBigStar));
}

TEST_F(Episodes, TheSmallStarStandsClearOfAFullCountInsideTheCardsField) {
    openWith({20, 40, 60, 80, 100, 110});
    for (int level = 1; level <= totalLevel; ++level)
        game().progress.recordFinish(GameMode::Classic, level, 0, 3, 1s);
    open("mainlevel2");

    // Several cards carry the same pictures, so the one closest in x to the count is taken as
    // belonging to its card.
    const auto nearest = [](const std::vector<const Node*>& nodes, float x) {
        return *std::ranges::min_element(nodes, {}, [&](const Node* node) { return std::abs(centreOf(*node).x - x); });
    };
    for (const std::string line : {"60/60", "30/30"}) {
        const Node& count = find(line);
        const float x = centreOf(count).x;
        const Node& smallStar = *nearest(findAll(star), x);
        const float starLeft = centreOf(smallStar).x - smallStar.size().width / 2;
        const float starRight = starLeft + smallStar.size().width;
        // Half the count's width off its centre gives its left edge, which must lie at least 1 px
        // right of the star.
        EXPECT_GE(x - count.size().width / 2 - starRight, 1) << line;
        // The dark field begins 79 px left of the card's middle.
        EXPECT_GE(starLeft, centreOf(*nearest(findAll("box1.png"), x)).x - 79) << line;
    }
}

TEST_F(Episodes, ASwipeMovesOneCardAndStopsAtTheEnds) {
    openWith({20, 40, 60, 80, 100, 110, 110});
    swipe(-1);
    EXPECT_THAT(takeSounds(), IsEmpty());

    swipe(6);
    EXPECT_EQ(markedCard(), 7);
    EXPECT_NEAR(centreOf(find("comingsoon-box.png")).x, 231, 15);
    takeSounds();
    // From the last card, neither a swipe onwards nor a tap may do anything, not even make a
    // sound.
    drag({100, 160}, {40, 160});
    openGrid();
    EXPECT_THAT(takeSounds(), IsEmpty());

    drag({40, 160}, {100, 160});
    wait(700ms);
    EXPECT_EQ(markedCard(), 6);
}

TEST_F(Episodes, ASwipeBegunDuringASlideGoesItsOwnWay) {
    openWith({});
    drag({200, 160}, {140, 160});
    wait(600ms);
    // Pressed 600 ms into the first slide, before the 700 ms that swipe() allows, and moved only
    // afterwards. Both swipes must count, which leads from card 1 to card 3.
    down({320, 160});
    wait(100ms);
    move({310, 160});
    move({300, 160});
    wait(700ms);
    EXPECT_EQ(markedCard(), 3);
}

TEST_F(Episodes, TheCurrentCardAndItsNeighbourSway) {
    openWith({});
    const auto titleXs = [this] {
        return std::array{centreOf(find("episode01.png")).x, centreOf(find("episode02.png")).x,
                          centreOf(find("episode03.png")).x};
    };
    wait(700ms);
    // At rest the titles stand at 238, 486 and 734. After 700 ms the first two are 5 px to the
    // right, and after 1400 ms they are back, while the third doesn't move.
    EXPECT_THAT(titleXs(), ElementsAre(243, 491, 734));
    wait(700ms);
    EXPECT_THAT(titleXs(), ElementsAre(238, 486, 734));
}

TEST_F(Episodes, NoNumberOfSwipesAtAnyMomentOfTheSwayPutsTheCardsOutOfLine) {
    openWith({20, 40, 60, 80, 100, 110});
    const auto expectInLine = [this](int current) {
        for (int card = 1; card <= totalStage; ++card) {
            const bool isEpisode = card < totalStage;
            const Node& node = find(isEpisode ? fmt::format("episode0{}.png", card) : "comingsoon-box.png");
            // How far a card is from its resting place. The current card rests at 231, the others
            // 248 px apart, and an episode's title sits 7 px right of its card's middle. With card
            // 2 current, the title of card 3 belongs at 231 + 248 + 7 = 486.
            const float offset =
                centreOf(node).x - (isEpisode ? 7 : 0) - (231 + 248 * static_cast<float>(card - current));
            // The current card and those next to it may sway up to 5 px to the right, the rest not
            // at all. The 0.01 allows for float rounding.
            const float reach = std::abs(card - current) <= 1 ? 5 : 0;
            EXPECT_THAT(offset, AllOf(Ge(-0.01F), Le(reach + 0.01F))) << "card " << card << " of " << current;
        }
    };

    // A fixed seed, so that a failing walk can be repeated.
    Random random(15);
    int current = 1;
    for (int swipe = 0; swipe < 200; ++swipe) {
        // Forwards from the first card, back from the last, and by the toss of a coin in between.
        const int step = current == 1 || (current < totalStage && random.coinFlip()) ? 1 : -1;
        // The coming-soon card takes no touch, but the one before it shows beside it.
        const Vec2 from = current == totalStage ? Vec2{40, 160} : frameCentre;
        drag(from, from - Vec2{60.0F * static_cast<float>(step), 0});
        current += step;
        // Uneven waits let the swipes begin at different moments of the sway, where small errors
        // could add up over 200 of them.
        wait(Ticks{21 + random.between(0, 20)});
    }
    EXPECT_EQ(markedCard(), current);
    for (int moment = 0; moment < 6; ++moment) {
        expectInLine(current);
        wait(Ticks{random.between(1, 20)});
    }
}

TEST_F(Episodes, TheLastEpisodeHasTenTilesOfThreeDigits) {
    openWith({20, 40, 60, 80, 100, 108});
    swipe(5);
    openGrid();
    // Rows hold seven tiles and this episode begins at level 101, so the first tile of the second
    // row is 108. Level 109 is open as the one after it, and 110 is locked.
    EXPECT_THAT(tile(0, 1), ElementsAre("level-bg.jpg", "1.png", "0.png", "8.png", star, star, noStar));
    EXPECT_THAT(tile(2, 1), isLocked());
    EXPECT_THAT(tile(0, 2), IsEmpty());
    EXPECT_EQ(centreOf(find("nextButton")), Vec2(246, 176));

    tap(tileCentre(1, 1));
    EXPECT_EQ(sceneName(), "loading1");
    EXPECT_EQ(game().loadLevel, 109);
}

TEST_F(Episodes, NextReturnsToTheFollowingCard) {
    // Episode 2 is reached, but its loop from 21 to 20 is empty, so its first level is open
    // without stars.
    openWith({20, 20});
    openGrid();
    tapOn("nextButton");
    wait(2100ms);
    EXPECT_EQ(markedCard(), 2);

    openGrid();
    EXPECT_THAT(tile(0, 0), ElementsAre("level-bg.jpg", "2.png", "1.png", noStar, noStar, noStar));
    EXPECT_EQ(find("nextButton").alpha(), 0.5F);
}

TEST_F(Episodes, TheCardAndTheGridsButtonsEachAnswerOnce) {
    openWith({20, 20});
    tap(frameCentre);
    wait(200ms);
    openGrid();
    tapOn("back-but-selectlevel.png");
    wait(200ms);
    tapOn("nextButton");
    wait(3s);

    // The second tap on the card and the tap on nextButton came while something was already under
    // way. One sound for each action and card 1 still marked show that they were ignored.
    EXPECT_THAT(takeSounds(), ElementsAre("FallingWooden.ogg", "buttonClick.ogg"));
    EXPECT_EQ(markedCard(), 1);
    EXPECT_TRUE(shows("episode01.png"));
    EXPECT_EQ(find("episode02.png").placement().alpha, 1);
    tapOn("back-but-mainlevel.png");
    EXPECT_EQ(sceneName(), "menu");
}

using Seasons = SelectionTest;

TEST_F(Seasons, EnteringOneCreatesItsFilesAndThenOnlyCountsTheEntry) {
    using nlohmann::json;
    open("selectSeason");
    tap({230, 100}); // On both cards.
    EXPECT_EQ(sceneName(), "halloweenSelectLevel");
    EXPECT_EQ(game().gameMode, GameMode::Halloween);
    EXPECT_EQ(json::parse(readSave("halloween-data.txt")), R"([{"level": 0}])"_json);
    EXPECT_EQ(json::parse(readSave("halloween-data1.txt")),
              R"({"skipCond": [0, 0], "skipCount": 1, "highScore": 0, "modePlayed": 1})"_json);
    EXPECT_FALSE(hasSave("christmas-data.txt") || hasSave("christmas-data1.txt"));

    // Values that a fresh file wouldn't have, so a second entry that created the files again would
    // show. Only modePlayed may change, from 1 to 2.
    game().saves.stageProgress(GameMode::Halloween).update([](StageProgress& stages) { stages.raise(1, 7); });
    game().saves.seasonRecord(GameMode::Halloween).update([](SeasonRecord& record) {
        record.skipCount = 0;
        record.highScore = 9;
    });
    const std::string progress = readSave("halloween-data.txt");
    tapOn("backButton");
    tapOn("seasons-halloween-bg.png");
    EXPECT_EQ(readSave("halloween-data.txt"), progress);
    EXPECT_EQ(json::parse(readSave("halloween-data1.txt")),
              R"({"skipCond": [0, 0], "skipCount": 0, "highScore": 9, "modePlayed": 2})"_json);
}

TEST_F(Seasons, AGridShowsItsOwnSeasonAndATouchThatEndsOnATileStartsIt) {
    writeSave("christmas-data.txt", R"([{"level": 7}])");
    open("selectSeason");
    game().progress.recordFinish(GameMode::Christmas, 7, 100, 2, 1s);
    // Three stars for the same level number in the other season, which must not turn up on the
    // Christmas tile for level 8.
    game().progress.recordFinish(GameMode::Halloween, 8, 100, 3, 1s);
    tapOn("seasons-christmas-bg.png");

    EXPECT_THAT(tile(6, 0), ElementsAre("level-bg.jpg", "0.png", "7.png", star, star, noStar));
    EXPECT_THAT(tile(0, 1), ElementsAre("level-bg.jpg", "0.png", "8.png", noStar, noStar, noStar));
    EXPECT_THAT(tile(1, 1), isLocked());
    // Pressed on one tile and released on another: the place of release decides, so level 8
    // starts.
    drag(tileCentre(3, 2), tileCentre(0, 1));
    EXPECT_EQ(sceneName(), "loading1");
    EXPECT_EQ(game().loadLevel, 8);
    EXPECT_EQ(game().gameMode, GameMode::Christmas);
}

TEST_F(Seasons, TheChoosersLeadWhereTheirCardsSay) {
    // A next scene equal to the chooser means that the tap did nothing. On selectMode, y 279 still
    // hits the card at x 138, while y 290 misses it.
    const struct {
        std::string chooser;
        Vec2 tap;
        std::string next;
        GameMode mode;
    } cases[] = {
        {"selectSeason", {340, 280}, "selectSeason", GameMode::Christmas},
        {"selectSeason", {50, 312}, "menu", GameMode::Christmas},
        {"selectMode", {138, 279}, "loadmainlevel", GameMode::Classic},
        {"selectMode", {240, 100}, "selectSeason", GameMode::Halloween},
        {"selectMode", {138, 290}, "selectMode", GameMode::Christmas},
    };
    for (const auto& [chooser, position, next, mode] : cases) {
        open(chooser);
        game().gameMode = GameMode::Christmas;
        tap(position);
        EXPECT_EQ(sceneName(), next) << chooser;
        EXPECT_EQ(game().gameMode, mode) << chooser << " to " << next;
    }
    // Choosing the Halloween card on selectMode sets the mode, but the season's record is not
    // created until the season itself is entered.
    EXPECT_FALSE(hasSave("halloween-data1.txt"));
}

} // namespace
} // namespace quobble
