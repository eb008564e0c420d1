/*
 * Builds the main menu from three groups, the background, the ship and the board, which sway
 * together, and turns taps into scene changes or a web page. The constructor sets the game's menu
 * state and prepares a run, then fills the groups and starts the timer that rocks them. Buttons
 * made by `addButton` pass one shared check before their method runs.
 */
#include "core/anim/analytics.h"
#include "core/anim/network.h"
#include "core/anim/prize_buttons.h"
#include "core/anim/sprites.h"
#include "core/prepare_run.h"
#include "core/scenes/scenes.h"

namespace quobble {
namespace {

// `rock` uses this both as the ship's target and as the mark at which it turns back, so the two
// can't drift apart.
constexpr float swingDistance = 10;
constexpr float swingTilt = 1;
constexpr auto swingTime = 2000ms;

class Menu : public Scene {
public:
    explicit Menu(Game& game) : Scene(game.stage), game_(game) {
        game.currentScreen = CurrentScreen::Menu;
        // `showHelp` leaves this as it is, and `afterTutorial` in the loading scenes returns to
        // the menu as long as it holds.
        game.helpScreenFlag = Context::Menu;
        game.buttonActive = true;
        prepareRun(game);

        background_.addBackdrop("main-menu-bg.png");
        root().addImage("logo-mainmenu.png", {207, 110}, {110, 60});
        root().addImage("ropemenu.png", {105, 187}, {408, 45});
        anim::loadXml(game);
        anim::slotModule(game, root(), {"lucky-slot.png", "lucky-slot-1.png", {136, 50}}, {408, 41});
        buildShip();
        buildBoard();
        timers().every(100ms, [this] { rock(); });
    }

private:
    void unloadMe() override { game_.currentScreen = CurrentScreen::None; }

    void buildShip() {
        ship_.toFront();
        ship_.addImage("main-menu-ship.png", {510, 320}, frameCentre);
        Sprite& smiley = anim::smiley3(ship_);
        smiley.setPosition({120, 126});
        ship_.addImage("metal-ball.png", {48, 48}, {177, 134});
        ship_.addImage("bouncy-ball.png", {32, 32}, {152, 144}).setRotation(-20);
        ship_.addImage("tinyBomb-1.png", {32, 32}, {205, 144});
        Sprite& devil = anim::devilAnim(ship_);
        devil.setPosition({296, 142});
        moreButton_ = &addButton(ship_, "moreButton", {"more-apps-but.png", "more-apps-but1.png", {72, 58}}, {44, 178},
                                 &Menu::showMoreApps);

        // The capture refers to the sprite itself, not to the local name, so the sprite has to
        // last as long as the timer.
        nowAndThen(2000ms, [&smiley] { smiley.play(); });
        nowAndThen(2500ms, [&devil] { devil.play(anim::devilAngryFrames); });
    }

    void buildBoard() {
        board_.toFront();
        board_.addImage("main-menu-patiyu.png", {510, 143}, {240, 248});
        addButton(board_, "playButton", {"play-but.png", "play-but1.png", {149, 61}}, {234, 230}, &Menu::playClassic);
        addButton(board_, "seasonButton", {"play-seasons-but.png", "play-seasons-but1.png", {149, 57}}, {234, 290},
                  &Menu::playSeasons);
        addButton(board_, "helpButton", {"helpsmall-but.png", "helpsmall-but1.png", {104, 49}}, {101, 290},
                  &Menu::showHelp);
        addButton(board_, "optionButton", {"options-but.png", "options-but1.png", {104, 49}}, {368, 290},
                  &Menu::showOptions);
    }

    Button& addButton(Group& group, std::string name, const ButtonLook& look, Vec2 position, void (Menu::*action)()) {
        // `buttonActive` is read at each tap, not when the button is made. While it is false, a
        // tap makes no sound and does nothing.
        Button& button = group.addButton(look, position, [this, action] {
            if (!game_.buttonActive)
                return;
            game_.sound.playSound(tapSound);
            (this->*action)();
        });
        button.name = std::move(name);
        return button;
    }

    /// Runs `action` in about half of the periods.
    void nowAndThen(Duration period, Action action) {
        // The coin is tossed anew each period, so an action with a period of 2000 ms runs about
        // every 4 seconds on average, with uneven gaps.
        timers().every(period, [this, action = std::move(action)] {
            if (random().coinFlip())
                action();
        });
    }

    /// Sends whatever has reached an end of its swing back the other way. The sea rises as the ship sinks.
    void rock() {
        // The ship's height alone decides for all three groups, so they must share one swing time,
        // or the others would be turned before their ends. Between 0 and 10 neither branch runs,
        // and a call in mid-swing leaves the movement alone.
        if (ship_.y() <= 0) {
            ship_.animate({.y = swingDistance, .rotation = swingTilt, .time = swingTime});
            background_.animate({.y = -swingDistance, .time = swingTime});
            board_.animate({.x = swingDistance, .rotation = swingTilt, .time = swingTime});
        } else if (ship_.y() >= swingDistance) {
            ship_.animate({.y = 0, .rotation = 0, .time = swingTime});
            background_.animate({.y = 0, .time = swingTime});
            board_.animate({.x = 0, .rotation = 0, .time = swingTime});
        }
    }

    void playClassic() {
        anim::flurry_function(game_, "zq_playClassic");
        // Play in a season may have left another mode here, so it is set before the scene changes.
        game_.gameMode = GameMode::Classic;
        stage().changeScene("mainlevel2");
    }

    void playSeasons() {
        anim::flurry_function(game_, "zq_playSeason");
        game_.helpScreenFlag = Context::Play;
        stage().changeScene("selectSeason");
    }

    void showHelp() {
        anim::flurry_function(game_, "zq_help");
        stage().changeScene("help");
    }

    void showOptions() { stage().changeScene("options", Transition::OverFromTop); }

    void showMoreApps() {
        // Returns before the button is switched off, so that the player can try again at once.
        if (!game_.isOnline()) {
            anim::connectionErrorAlert(game_);
            return;
        }
        // A double tap shouldn't open the page twice.
        moreButton_->isActive = false;
        // Only this button rests for the second; the others look at `buttonActive`, which stays as
        // it was.
        timers().after(1000ms, [this] { moreButton_->isActive = true; });
        anim::flurry_function(game_, "zq_more");
        game_.platform().links.open(game_.settings.developerPage);
    }

    Game& game_;
    // The groups are made before the constructor's body runs, so the logo and the rope are added
    // after them. `toFront` then lifts the ship, and after it the board, while the background
    // stays behind.
    Group& background_ = root().addGroup();
    Group& ship_ = root().addGroup();
    Group& board_ = root().addGroup();
    Button* moreButton_ = nullptr;
};

} // namespace

SceneEntry menuScene() {
    return {.make = sceneMaker<Menu>()};
}

} // namespace quobble
