#include "screens/selection/episode_card.h"

#include "screens/screen.h"
#include "screens/selection/furniture.h"
#include "screens/selection/level_tiles.h"

#include <algorithm>
#include <fmt/format.h>

namespace quobble {
namespace {

using namespace ornament;

constexpr std::array<OrnamentStack, episodeCount> ornaments{{
    {.bottom = {wood, paper, wood}, .top = {wood, smiley, wood}},
    {.bottom = {bricks, wood, bricks}, .top = {{{"devil-angry-1.png"}, wood, {"box-boy.png", 30}}}},
    {.bottom = {bricks, metal, bricks}, .top = {{metal, bricks, {"devil-laugh-7.png"}}}},
    {.bottom = {metal, bricks, metal}, .top = {bricks, smiley, metal}},
    {.bottom = {{{"spongy-wall.png"}, metal, {"glass.png"}}},
     .top = {{{"metal-ball.png"}, {"bouncy-ball.png", 30}, {"tinyBomb-1.png"}}},
     .topY = 140},
    {.bottom = {wood, paper, wood}, .top = {wood, smiley, wood}},
}};

/// Where one part of the cards stands, card by card.
struct CardColumn {
    float firstX;
    float pitch;

    constexpr float operator()(int card) const { return firstX + pitch * (card - 1); }
};

constexpr CardColumn centreX{231, cardPitch};
constexpr CardColumn ornamentsX{203, 249};
constexpr CardColumn starRowX{250, 244};

constexpr Font captionFont{boldFontName, 14};
constexpr int starGateEpisode = stageOf(starGateLevel) + 1;

void addResults(Group& group, const LevelRun& run, const LevelTotals& totals, float centre) {
    // Centred 22 px left of the star line, the star ran into the first digit of a count like "42/60", which is 35 to
    // 37 px wide; 6 px further left it stands clear of "60/60", and still inside the card's dark field.
    group.addImage(smallStars.earned.picture, smallStars.earned.size, {centre - 69, 220});
    const std::string starLine = fmt::format("{}/{}", totals.stars, starsPerLevel * run.count());
    group.addText(starLine, captionFont, {centre - 41, 219}).outline = inkColour;
    if (totals.score != 0)
        group.addText(std::to_string(totals.score), captionFont, {centre - 48, 235});
}

void addLock(Group& group, int episode, float centre) {
    if (episode == starGateEpisode)
        group.addImage("unlock-episode4.png", {126, 30}, {centre + 3, 225});
    else
        group.addText("Locked", captionFont, {centre - 8, 215});
    group.addImage("level-lock.png", {206, 202}, {centre + 5, 156});
}

/// Over the levels completed so far, rounded down.
int averageStars(Game& game, const LevelRun& run) {
    const int completed = run.reached - run.first + 1;
    if (completed <= 0)
        return 0;
    return game.progress.totals(run.mode, run.first, std::min(run.reached + 1, run.last)).stars / completed;
}

void addEpisode(Game& game, Group& group, int episode, const StageProgress& progress) {
    const LevelRun run{GameMode::Classic, episode, progress};
    const float centre = centreX(episode);
    group.addImage(fmt::format("episode{:02}.png", episode), {118, 33}, {centre + 7, 104});
    addOrnaments(group, ornaments.at(episode - 1), ornamentsX(episode));
    if (episode == 1 || run.reached > 0)
        addResults(group, run, game.progress.totals(run.mode, run.first, run.last), centre);
    else
        addLock(group, episode, centre);
    if (episode <= highestOpenStage(progress))
        addStarRow(group, bigStars, {starRowX(episode), 222}, averageStars(game, run));
}

/// The card hangs from the level grid's board, a frame higher up, and that hangs from chains of its own.
void addHanging(Group& group, float rivetX) {
    const float chainX = rivetX + 4;
    addRivet(group, {rivetX, -39});
    addRivet(group, {rivetX, -279});
    addChain(group, {chainX, -24}, 6);
    addChain(group, {chainX, -312}, 2);
}

} // namespace

int highestOpenStage(const StageProgress& progress) {
    int stage = totalStage;
    while (stage > 1 && progress.level(stage) <= 0)
        --stage;
    return stage;
}

Image& addCard(Game& game, Group& cardGroup, int card, const StageProgress& progress) {
    const float centre = centreX(card);
    const bool isEpisode = card != comingSoonCard;
    Image& board = cardGroup.addImage(isEpisode ? "box1.png" : "comingsoon-box.png", {267, 259}, {centre, 171});
    if (isEpisode)
        addEpisode(game, cardGroup, card, progress);
    addHanging(cardGroup, centre - 62);
    addHanging(cardGroup, centre + 68);
    return board;
}

} // namespace quobble
