/*
 * Builds two pages with a pair of hanging cards each, one to choose a season and one to choose
 * between classic and the seasons. A tap passes the height check in addCard and ends in choose,
 * which sets the game mode and leaves for the next scene. Both pages add the cards first and the
 * surround last, so that the walls and the back button lie on top.
 */
#include "screens/scenes.h"
#include "screens/screen.h"
#include "screens/selection/furniture.h"

namespace quobble {
namespace {

constexpr Size leftCardSize{276, 305};
constexpr Size rightCardSize{275, 305};
constexpr float cardY = 152;
/// The cards' pictures reach down beside the back button. Taps from here down don't count.
constexpr float cardTapLimit = 280;
constexpr std::string_view halloweenCard = "seasons-halloween-bg.png";

/// Two hanging cards to choose from. Where they overlap, the later one takes the tap.
class Chooser : public Screen {
protected:
    explicit Chooser(Game& game) : Screen(game) { root().addBackdrop(holdPicture); }

    void addCard(std::string_view picture, Size size, float x, Action onChosen) {
        root().addImage(picture, size, {x, cardY}).onTap([onChosen = std::move(onChosen)](Vec2 position) {
            // A card is centred at 152 and 305 high, so it reaches to 304.5, and its last 24.5 px
            // are dead. Such a tap is still taken, and doesn't fall through to the card behind.
            if (position.y < cardTapLimit)
                onChosen();
            return true;
        });
    }

    void addSurround() {
        constexpr Size wallSize{15, 288};
        root().addImage("right-wall.png", wallSize, {472, 144});
        root().addImage("left-wall.png", wallSize, {8, 144});
        root().addButton(backLook, {50, 312}, [this] { leaveFor("menu"); }).name = "backButton";
    }

    void choose(GameMode mode, std::string scene) {
        // Set before leaving, so that the next scene finds the mode in place.
        game_.gameMode = mode;
        leaveFor(std::move(scene));
    }
};

class SeasonChooser : public Chooser {
public:
    explicit SeasonChooser(Game& game) : Chooser(game) {
        addCard("seasons-christmas-bg.png", leftCardSize, 123,
                [this] { enter(GameMode::Christmas, "christmasSelectLevel"); });
        // This card spans x from 202.5 to 477.5 and the one before it ends at 261, so between
        // 202.5 and 261 this one takes the tap.
        addCard(halloweenCard, rightCardSize, 340, [this] { enter(GameMode::Halloween, "halloweenSelectLevel"); });
        addSurround();
    }

private:
    void enter(GameMode season, std::string grid) {
        game_.saves.enterSeason(season);
        choose(season, std::move(grid));
    }
};

class ModeChooser : public Chooser {
public:
    explicit ModeChooser(Game& game) : Chooser(game) {
        using namespace ornament;
        addCard("classic-mode-bg.png", leftCardSize, 138, [this] { choose(GameMode::Classic, "loadmainlevel"); });
        // Halloween only stands in for the seasons here. The season chooser sets the mode again,
        // to Christmas if that is picked.
        addCard(halloweenCard, rightCardSize, 343, [this] { choose(GameMode::Halloween, "selectSeason"); });
        addOrnaments(root(), {.bottom = {wood, metal, bricks}, .top = {wood, smiley, metal}}, 99);
        addSurround();
    }
};

} // namespace

std::unique_ptr<Scene> makeSeasonChooser(Game& game) {
    return std::make_unique<SeasonChooser>(game);
}

std::unique_ptr<Scene> makeModeChooser(Game& game) {
    return std::make_unique<ModeChooser>(game);
}

} // namespace quobble
