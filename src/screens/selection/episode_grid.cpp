/*
 * Builds a hidden page of level tiles for every episode up front and shares one next button and
 * one back button among the pages. `show` reveals one page and readies the buttons for it; a tap
 * then goes through `leave`, which runs the owner's callback.
 */
#include "screens/selection/episode_grid.h"

#include "core/panels/panel.h"
#include "screens/screen.h"
#include "screens/selection/episode_card.h"
#include "screens/selection/level_tiles.h"

namespace quobble {
namespace {

constexpr TileLayout tileLayout{.tiles = {-208, 64}, .digits = {-212, 65}, .stars = {-191, 65}};
constexpr ButtonLook nextLook{.picture = "next-selectlevel.png", .size = {45, 20}};
constexpr ButtonLook gridBackLook{.picture = "back-but-selectlevel.png", .size = {59, 19}};

} // namespace

EpisodeGrid::EpisodeGrid(Game& game, Group& gridGroup, const StageProgress& progress) : game_(game) {
    addGridBoard(gridGroup, panelCentre);
    for (int episode = 1; episode <= episodeCount; ++episode) {
        const LevelRun run{GameMode::Classic, episode, progress};
        Group& tiles = gridGroup.addGroup();
        tiles.visible = false;
        addLevelTiles(game, tiles, run, tileLayout);
        // Places count from 0, so the run's count is the first free place: for 20 levels that is
        // place 20, row 2 and column 6, at (408, -80).
        pages_.push_back({&tiles, tileCentre(tileLayout.tiles, run.count())});
    }
    nextButton_ = &gridGroup.addButton(nextLook, pages_.back().nextButtonPlace, [this] { leave(onNextStage); });
    nextButton_->name = "nextButton";
    backButton_ = &gridGroup.addButton(gridBackLook, {70, -35}, [this] { leave(onGridBack); });
    backButton_->name = "backButton";
}

void EpisodeGrid::show(int episode, bool nextIsOpen) {
    const Page& shown = pages_.at(episode - 1);
    for (const Page& page : pages_)
        page.tiles->visible = &page == &shown;
    backButton_->isActive = true;
    nextButton_->isActive = nextIsOpen;
    nextButton_->setAlpha(nextIsOpen ? 1 : inactiveAlpha);
    nextButton_->setPosition(shown.nextButtonPlace);
}

void EpisodeGrid::leave(const Action& how) {
    game_.sound.playSound(tapSound);
    // Both go dead before the callback runs, so a second tap can't start another departure while
    // the grid is on its way out.
    backButton_->isActive = nextButton_->isActive = false;
    how();
}

} // namespace quobble
