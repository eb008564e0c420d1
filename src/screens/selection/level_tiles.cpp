/*
 * Works out which levels a grid shows and puts a tile for each in rows of seven. `LevelRun` fixes
 * the range and what is open, `addLevelTiles` turns each level into a place from 0, and
 * `tileCentre` turns the place into a position. Open tiles get digits, stars and a touch listener,
 * which stores the level in `game.loadLevel` before it changes the scene.
 */
#include "screens/selection/level_tiles.h"

#include "core/anim/digits.h"
#include "screens/selection/furniture.h"

#include <algorithm>

namespace quobble {
namespace {

constexpr int columns = 7;
constexpr float firstColumnX = 84;
constexpr float columnPitch = 54;
constexpr Size tileSize{49, 59};

// How far each digit stands from the tile's middle, leading digit first.
constexpr std::array<float, 2> twoDigitOffsets{-8, 5};
constexpr std::array<float, 3> threeDigitOffsets{-13, -3, 10};

void addDigits(Group& group, int level, Vec2 middle) {
    using Offsets = std::span<const float>;
    const std::vector<std::string> digits = anim::getNoImage(level);
    // The list runs from the lowest digit up, so it is read backwards to match the offsets. With
    // fewer than two entries the walk would pass its end.
    auto digit = digits.rbegin();
    for (const float offset : digits.size() == 2 ? Offsets{twoDigitOffsets} : Offsets{threeDigitOffsets})
        group.addImage(*digit++, {noImageW, noImageH}, middle + Vec2{offset, 0});
}

/// Acts on any touch that ends on the tile, wherever it began.
TouchListener onLevelTile(Game& game, int level) {
    return [&game, level](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) {
            game.sound.playSound(tapSound);
            game.loadLevel = level;
            game.stage.changeScene("loading1");
        }
        return true;
    };
}

} // namespace

// A stage may be cut short by the mode's level count. `reached` is compared with level numbers
// that run through the whole mode, not with places in the stage.
LevelRun::LevelRun(GameMode mode, int stage, const StageProgress& progress)
    : mode(mode), first((stage - 1) * levelsPerStage + 1), last(std::min(stage * levelsPerStage, levelCount(mode))),
      reached(progress.level(stage)) {}

Vec2 tileCentre(const TileRows& rows, int place) {
    // Place 9 gives row 1 and column 2, so x is 84 + 54 * 2 = 192.
    const int row = place / columns;
    const int column = place % columns;
    return {firstColumnX + columnPitch * column, rows.firstY + rows.pitch * row};
}

void addGridBoard(Group& group, Vec2 centre) {
    group.addImage("select-level-bg.jpg", frameSize, centre);
    group.addImage("select-level-box2.png", frameSize, centre);
}

void addLevelTiles(Game& game, Group& group, const LevelRun& run, const TileLayout& layout) {
    for (int level = run.first; level <= run.last; ++level) {
        const int place = level - run.first;
        Image& tile = group.addImage("level-bg.jpg", tileSize, tileCentre(layout.tiles, place));
        if (!run.isOpen(level)) {
            group.addImage("level-lock-bg.jpg", tileSize, tile.position());
            continue;
        }
        tile.onTouch(onLevelTile(game, level));
        addDigits(group, level, tileCentre(layout.digits, place));
        // One pitch to the left puts the middle star of three on the column: around x 192 they
        // stand at 178, 192 and 206.
        addStarRow(group, smallStars, tileCentre(layout.stars, place) - Vec2{smallStars.pitch, 0},
                   game.progress.level(run.mode, level).totalStar);
    }
}

} // namespace quobble
