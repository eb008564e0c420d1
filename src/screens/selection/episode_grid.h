#pragma once

#include "core/game.h"

namespace quobble {

/// The classic levels' grid. It lies a frame above its group's origin, and holds the tiles of every episode, so that
/// showing one costs nothing.
class EpisodeGrid {
public:
    EpisodeGrid(Game& game, Group& gridGroup, const StageProgress& progress);

    // Only one of the two buttons answers, once, for each `show`.
    Action onGridBack;
    Action onNextStage;

    void show(int episode, bool nextIsOpen);

private:
    struct Page {
        Group* tiles;
        /// The free place after the last tile.
        Vec2 nextButtonPlace;
    };

    void leave(const Action& how);

    Game& game_;
    std::vector<Page> pages_;
    Button* nextButton_ = nullptr;
    Button* backButton_ = nullptr;
};

} // namespace quobble
