#include "core/panels/panel.h"
#include "screens/scenes.h"
#include "screens/screen.h"
#include "screens/selection/episode_carousel.h"
#include "screens/selection/episode_grid.h"
#include "screens/selection/furniture.h"

namespace quobble {
namespace {

/// The walls are tall enough to frame the carousel and the grid above it.
constexpr Size wallSize{15, 608};
constexpr Duration liftTime = 1000ms;

/// The carousel and the grid hang one under the other. Choosing an episode lowers both, and leaving the grid hauls
/// them up again.
class EpisodeSelection : public Screen {
public:
    EpisodeSelection(Game& game, const StageProgress& progress)
        : Screen(game), carousel_(game, carouselGroup_, dotGroup_, progress), grid_(game, gridGroup_, progress) {
        game.helpScreenFlag = Context::Play;
        game.gameMode = GameMode::Classic;
        backButton_.name = "backButton";

        carousel_.onChosen = [this] {
            backButton_.visible = false;
            grid_.show(carousel_.currentCard(), carousel_.isNextOpen());
        };
        carousel_.onFaded = [this] { lowerGrid(); };
        grid_.onGridBack = [this] { raiseGrid([this] { carousel_.resume(); }); };
        grid_.onNextStage = [this] { raiseGrid([this] { carousel_.resumeOnNext(); }); };
    }

private:
    void lowerGrid() {
        background_.animate({.y = 640, .time = 1700ms});
        moveWalls({.y = 280, .time = liftTime});
        moveBoards({.y = panelShownY, .time = liftTime});
    }

    /// The background has sunk the furthest, so it starts first and all arrive together.
    void raiseGrid(Action then) {
        constexpr Duration total = 1500ms;
        constexpr Duration wallTime = 1100ms;
        background_.animate({.y = frameCentre.y, .time = total});
        moveWalls({.y = -15, .time = wallTime, .delay = total - wallTime});
        moveBoards({.y = panelHiddenY, .time = liftTime, .delay = total - liftTime});
        timers().after(total, [this, then = std::move(then)] {
            backButton_.visible = true;
            then();
        });
    }

    void moveWalls(const Tween& tween) {
        rightWall_.animate(tween);
        leftWall_.animate(tween);
    }

    void moveBoards(const Tween& tween) {
        gridGroup_.animate(tween);
        carouselGroup_.animate(tween);
    }

    // Back to front.
    Image& background_ = root().addBackdrop(holdPicture);
    Group& dotGroup_ = root().addGroup();
    Button& backButton_ = root().addButton(backLook, {45, 312}, [this] { leaveFor("menu"); });
    Group& gridGroup_ = root().addGroup();
    Group& carouselGroup_ = root().addGroup();
    Image& rightWall_ = root().addImage("right-wall-mainlevel.png", wallSize, {472.5, -16});
    Image& leftWall_ = root().addImage("left-wall-mainlevel.png", wallSize, {8, -16});

    EpisodeCarousel carousel_;
    EpisodeGrid grid_;
};

} // namespace

std::unique_ptr<Scene> makeEpisodeSelection(Game& game) {
    return std::make_unique<EpisodeSelection>(game, game.saves.stageProgress(GameMode::Classic).read());
}

} // namespace quobble
