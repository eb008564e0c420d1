#pragma once

#include "core/game.h"

namespace quobble {

/// The run of levels that one grid shows: a classic episode, or a whole season.
struct LevelRun {
    /// `stage` counts from 1.
    LevelRun(GameMode mode, int stage, const StageProgress& progress);

    GameMode mode;
    int first;
    int last;
    /// The highest level completed or skipped. The one after it is open too.
    int reached;

    int count() const { return last - first + 1; }
    bool isOpen(int level) const { return level <= reached + 1; }
};

/// The heights of one part of the tiles, row by row.
struct TileRows {
    float firstY = 0;
    float pitch = 0;
};

/// Each part has rows of its own, so digits and stars sit a little differently on every row of tiles.
struct TileLayout {
    TileRows tiles;
    TileRows digits;
    TileRows stars;
};

/// The centre of the tile at `place`, counted from 0 in reading order.
Vec2 tileCentre(const TileRows& rows, int place);

/// The backdrop and the board that the tiles lie on.
void addGridBoard(Group& group, Vec2 centre);
/// A tile for each level. An open one shows its number and stars, and starts the level.
void addLevelTiles(Game& game, Group& group, const LevelRun& run, const TileLayout& layout);

} // namespace quobble
