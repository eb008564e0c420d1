/*
 * Shows a season's levels on one screen, with the same kind of tiles as the classic grid and a
 * back button to the season choice.
 */
#include "screens/scenes.h"
#include "screens/screen.h"
#include "screens/selection/furniture.h"
#include "screens/selection/level_tiles.h"

namespace quobble {
namespace {

constexpr TileLayout tileLayout{.tiles = {110, 64}, .digits = {106, 62}, .stars = {126, 65}};

class SeasonGrid : public Screen {
public:
    SeasonGrid(Game& game, GameMode season) : Screen(game) {
        addGridBoard(root(), frameCentre);
        // The hangings follow the board and precede the tiles, so they are drawn between the two.
        addHanging(170);
        addHanging(300);
        // A season counts as a single stage, so its run starts at level 1.
        addLevelTiles(game, root(), LevelRun{season, 1, game.saves.stageProgress(season).read()}, tileLayout);
        root().addButton(backLook, {68, 285}, [this] { leaveFor("selectSeason"); }).name = "backButton";
    }

private:
    void addHanging(float rivetX) {
        const float chainX = rivetX + 3;
        addRivet(root(), {rivetX, 44});
        addRivet(root(), {rivetX, 280});
        addChain(root(), {chainX, 10}, 2);
        addChain(root(), {chainX, 295}, 2);
    }
};

} // namespace

std::unique_ptr<Scene> makeSeasonGrid(Game& game, GameMode season) {
    return std::make_unique<SeasonGrid>(game, season);
}

} // namespace quobble
