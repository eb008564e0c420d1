/*
 * Shows how long the player must still wait after sharing, and ends the wait when the count runs
 * out. The constructor works out the remaining time once; a timer then lowers `left_` second by
 * second and redraws the four fields. `endWait` clears the wait in the saved items and in the
 * running game alike.
 */
#include "core/anim/prize_buttons.h"
#include "screens/scenes.h"
#include "screens/screen.h"
#include "screens/time_left.h"

#include <fmt/format.h>

namespace quobble {
namespace {

constexpr ButtonLook backLook{"back.png", "back-1.png", {108, 46}};

class ShareCountdown : public Screen {
public:
    explicit ShareCountdown(Game& game)
        : Screen(game), left_(timeLeft(shareWait, game.shareDate, game.saves.items().read().currDate)) {
        game.buttonActive = false;
        background_.swallowTouches();
        // What the player received.
        root().addImage("2.png", {14, 19}, {283, 88});
        root().addImage("1.png", {14, 19}, {330, 88});
        root().addImage("1.png", {14, 18}, {375, 88});
        root().addButton(backLook, {240, 245}, [this] { dismiss(); }).name = "menuButton";
        showTimeLeft();
        tickTimer_ = timers().every(1s, [this] { countDown(); });
    }

private:
    Text& addField(float rightEdge) {
        Text& field = root().addText("", {boldFontName, 70}, {rightEdge, 185});
        // `rightEdge` is where the text ends, so a change of digits doesn't move that edge.
        field.anchor.x = 1;
        field.colour = {251, 118, 11};
        field.setScale(0.5);
        return field;
    }

    void showTimeLeft() {
        // Days come off first, since the clock split would otherwise count them as hours: 93784 s
        // gives 1 day and 02:03:04.
        const auto days = std::chrono::floor<std::chrono::days>(left_);
        const std::chrono::hh_mm_ss rest{left_ - days};
        days_.setText(fmt::format("0{}", days.count()));
        hours_.setText(fmt::format("{:02}", rest.hours().count()));
        minutes_.setText(fmt::format("{:02}", rest.minutes().count()));
        seconds_.setText(fmt::format("{:02}", rest.seconds().count()));
    }

    void countDown() {
        // Zero stays on show for one tick before the wait ends. The test is for exactly zero, so
        // the count must not start below it.
        if (left_ == 0s) {
            endWait();
        } else {
            --left_;
            showTimeLeft();
        }
    }

    void endWait() {
        // Without this the next tick would find zero again and end the wait a second time.
        tickTimer_.cancel();
        game_.saves.items().update(&Items::endShareWait);
        game_.shareDate.reset();
        game_.buttonActive = true;
    }

    std::chrono::seconds left_;
    Timer tickTimer_;
    Image& background_ = root().addBackdrop("sharing-positive-bg.png");
    Text& days_ = addField(178);
    Text& hours_ = addField(233);
    Text& minutes_ = addField(285);
    Text& seconds_ = addField(340);
};

} // namespace

std::unique_ptr<Scene> makeShareCountdown(Game& game) {
    return std::make_unique<ShareCountdown>(game);
}

} // namespace quobble
