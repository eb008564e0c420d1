/*
 * Runs one spin of a three-reel slot machine. Pulling the lever starts the reels, lights and
 * sound, and after a random time an outcome is drawn from a table, saved, and only then shown. The
 * reels decide nothing: they are told which symbol to stop on. From the draw on, a chain of timers
 * stops the reels one by one, plays the fanfare and puts up the overlay with its button to the
 * menu. The closures in that chain hold the outcome by reference, which works because it lives in
 * a constant table that outlasts the screen.
 */
#include "screens/prize/reel.h"
#include "screens/scenes.h"
#include "screens/screen.h"

#include <fmt/format.h>

namespace quobble {
namespace {

constexpr Sound rollingSound = "SlotMachineRolling.mp3";
constexpr Sound loserSound = "SlotMachineLoser.mp3";
constexpr Sound winnerSound = "SlotMachineWinner.mp3";
constexpr Sound winnerTinySound = "SlotMachineWinnerTiny.mp3";
constexpr int rollingChannel = 10;

struct PowerUp {
    // A pointer to member, so that one statement in record can add to whichever stock the prize
    // belongs to.
    int Items::*stock;
    std::string_view label;
    Sound fanfare;
};

constexpr PowerUp heavyBall{&Items::metalBall, "heavy-ball.png", winnerSound};
constexpr PowerUp bouncyBall{&Items::bouncyBall, "bouncy-ball-spin.png", winnerSound};
constexpr PowerUp tinyBomb{&Items::tinyBomb, "quobble.png", winnerTinySound};

struct Outcome {
    ReelSymbol symbol;
    /// Null when nothing is won.
    const PowerUp* prize = nullptr;
    // Also picks the overlay's picture, so 3 shows "spin3.png". A new amount needs a picture of
    // that number.
    int amount = 0;
};

// These two have names because each stands three times among the table's ten entries, which gives
// each a chance of 3 in 10.
constexpr Outcome oneHeavyBall{ReelSymbol::HeavyBall, &heavyBall, 1};
constexpr Outcome oneBouncyBall{ReelSymbol::BouncyBall, &bouncyBall, 1};

/// Each entry is as likely as the next.
constexpr std::array slotPrizeTable{
    Outcome{ReelSymbol::Devil},
    oneHeavyBall,
    oneBouncyBall,
    oneBouncyBall,
    oneBouncyBall,
    Outcome{ReelSymbol::TwoBouncyBalls, &bouncyBall, 2},
    Outcome{ReelSymbol::ThreeBouncyBalls, &bouncyBall, 3},
    oneHeavyBall,
    oneHeavyBall,
    Outcome{ReelSymbol::TinyBomb, &tinyBomb, 1},
};

// Typed as milliseconds so that count() gives the random draw whole numbers, here 1500 and 3500.
constexpr std::chrono::milliseconds shortestSpin = 1500ms;
constexpr std::chrono::milliseconds longestSpin = 3500ms;
/// From the last reel's rest to the overlay.
constexpr Duration overlayDelay = 1000ms;
constexpr Duration lightPeriod = 200ms;
constexpr int headerLightCount = 5;

constexpr ButtonLook menuLook{"menu.png", "menu-1.png", {71, 46}};
constexpr ButtonLook mainMenuLook{"main-menu.png", "main-menu-1.png", {179, 46}};

class SlotMachine : public Screen {
public:
    explicit SlotMachine(Game& game) : Screen(game) {
        game.sound.stopMusic();
        game.currentScreen = CurrentScreen::Slots;
        // All four are loaded up front, as the outcome that decides between the last three isn't
        // known yet.
        for (const Sound sound : {rollingSound, loserSound, winnerSound, winnerTinySound})
            game.platform().audio.load(sound);

        front_.swallowTouches();
        menuButton_.name = "menuButton";
        lever_.onTap([this](Vec2) {
            pull();
            return true;
        });
    }

private:
    void pull() {
        // With its handler gone the lever can't start a second spin, so each screen gives one.
        lever_.onTap(nullptr);
        lever_.setPicture("joystick-down.png");
        game_.sound.playSound(rollingSound, Audio::forever, rollingChannel);
        for (Reel& reel : reels_)
            reel.turn();
        // The closure keeps its own count, raised before use, so the first call passes beat 1.
        lightTimer_ = timers().every(lightPeriod, [this, beat = 0]() mutable { flashLights(++beat); });
        const std::chrono::milliseconds spin{random().between(shortestSpin.count(), longestSpin.count())};
        timers().after(spin, [this] { draw(); });
    }

    /// The lever stays down through the first beat, and then blinks with the bottom lights.
    void flashLights(int beat) {
        // Beats count from 1 and the pictures run from 1 to 5: beat 5 shows picture 5, and beat 6
        // shows picture 1 again.
        headerLights_.setPicture(fmt::format("header-lights-{}.png", (beat - 1) % headerLightCount + 1));
        if (beat == 1)
            return;
        const bool even = beat % 2 == 0;
        bottomLights_.setPicture(even ? "bottom-lights.png" : "bottom-lights-1.png");
        lever_.setPicture(even ? "joystick.png" : "joystick-blink.png");
    }

    void draw() {
        // Nothing has been saved up to here. From now on the menu button is dead, and the overlay
        // brings its own.
        menuButton_.isActive = false;
        // Draws 1 to 10 and takes one off for the index. Only the Devil entry has no prize, so one
        // spin in ten loses.
        const Outcome& outcome = slotPrizeTable.at(random().between(1, slotPrizeTable.size()) - 1);
        // Saved before the reels stop, so a game that ends during the show still has the prize and
        // the used spin on record.
        record(outcome);

        // The reels are told to stop at 0, 1000 and 2000 ms, each taking 1000 ms to come to rest.
        // The announcement at 3000 ms thus meets the last reel's rest, and the overlay follows at
        // 4000 ms.
        Duration turn{};
        for (Reel& reel : reels_) {
            timers().after(turn, [&reel, &outcome] { reel.stopOn(outcome.symbol); });
            turn += Reel::stopTime;
        }
        timers().after(turn, [this, &outcome] { announce(outcome); });
    }

    /// One write, so that the spin is never used up without its prize.
    void record(const Outcome& outcome) {
        const DateStamp now = dateStampOf(game_.now());
        game_.saves.items().update([&](Items& items) {
            // Two dates are kept because the wait is counted from slotDate online and from
            // slotDateOs offline. Without a currDate both get the same stamp.
            items.slotDate = items.currDate.value_or(now);
            items.slotDateOs = now;
            // A loss changes the dates alone.
            if (outcome.prize)
                items.*outcome.prize->stock += outcome.amount;
        });
    }

    void announce(const Outcome& outcome) {
        lightTimer_.cancel();
        stopRolling();
        game_.sound.playSound(outcome.prize ? outcome.prize->fanfare : loserSound);
        timers().after(overlayDelay, [this, &outcome] { showOverlay(outcome); });
    }

    void showOverlay(const Outcome& outcome) {
        root().addBackdrop(outcome.prize ? "you-won-bg.png" : "you-lost-bg.png");
        if (outcome.prize) {
            root().addImage(fmt::format("spin{}.png", outcome.amount), {50, 62}, {125, 160});
            root().addImage(outcome.prize->label, {239, 49}, {270, 160});
        }
        root().addButton(mainMenuLook, {240, 215}, [this] { exit(); }).name = "mainmenuButton";
    }

    // The button flag went down when this screen was opened. leaveFor doesn't raise it as dismiss
    // does, so it has to be raised here.
    void exit() {
        game_.buttonActive = true;
        leaveFor("menu");
    }

    // The rolling sound loops until it is stopped, so this is called both when the outcome is
    // announced and when the screen is unloaded in the middle of a spin.
    void stopRolling() { game_.platform().audio.stop(rollingChannel); }

    void unloadMe() override {
        stopRolling();
        game_.currentScreen = CurrentScreen::None;
    }

    // Back to front.
    std::array<Reel, 3> reels_{{
        {root(), 85, ReelSymbol::HeavyBall},
        {root(), 210, ReelSymbol::TinyBomb},
        {root(), 330, ReelSymbol::BouncyBall},
    }};
    // The members from the reels to the menu button are built in the order they are declared, and
    // that order stacks them. Moving this one above the reels would put it behind them.
    Image& front_ = root().addBackdrop("spin-bg.png");
    Image& headerLights_ = root().addImage("header-lights-1.png", {394, 53}, {206, 27});
    Image& bottomLights_ = root().addImage("bottom-lights.png", {384, 33}, {206, 300});
    Image& lever_ = root().addImage("joystick.png", {65, 255}, {434, 190});
    Button& menuButton_ = root().addButton(menuLook, {442, 30}, [this] { exit(); });

    Timer lightTimer_;
};

} // namespace

std::unique_ptr<Scene> makeSlotMachine(Game& game) {
    return std::make_unique<SlotMachine>(game);
}

} // namespace quobble
