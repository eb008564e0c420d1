/*
 * Plays the game by random moves. A move is drawn by weight and reaches the driver as a touch, a
 * wait, a change of clock or an answer to an alert; touches mostly aim at a visible node. The
 * moves share one finger, which stays down after a press or a slide, so a touch can span several
 * moves. All draws come from one generator, so adding or reordering a draw changes the run that a
 * seed gives.
 */
#include "monkey/monkey.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace quobble {
namespace {

using namespace std::chrono;

// Has to match the alert's title to the letter, or a reset that is agreed to goes unannounced.
constexpr std::string_view resetAlertTitle = "Note";

bool isInFrame(Vec2 point) {
    return Transform{.origin = frameCentre}.covers(frameSize, point);
}

/// Like the window, this keeps a finger from leaving the frame.
Vec2 withinFrame(Vec2 point) {
    return {std::clamp(point.x, 0.0F, frameSize.width), std::clamp(point.y, 0.0F, frameSize.height)};
}

template <class Choices>
auto pick(Random& random, const Choices& choices) {
    return choices[static_cast<std::size_t>(random.between(0, static_cast<int>(choices.size()) - 1))];
}

} // namespace

std::string_view Monkey::move() {
    struct Move {
        std::string_view name;
        void (Monkey::*make)();
        int weight;
    };
    static constexpr std::array<Move, 16> moves{{
        {"tap", &Monkey::tap, 40},
        {"tapButton", &Monkey::tapButton, 25},
        {"hammer", &Monkey::hammer, 8},
        {"press", &Monkey::press, 25},
        {"slide", &Monkey::slide, 30},
        {"lift", &Monkey::lift, 20},
        {"drag", &Monkey::drag, 35},
        {"shoot", &Monkey::shoot, 30},
        {"pickSlot", &Monkey::pickSlot, 30},
        {"blink", &Monkey::blink, 100},
        {"linger", &Monkey::linger, 35},
        {"suspend", &Monkey::suspend, 5},
        {"jumpClock", &Monkey::jumpClock, 6},
        {"answer", &Monkey::answer, 50},
        {"back", &Monkey::back, 5},
        {"restart", &Monkey::restart, 1},
    }};
    const auto addWeight = [](int sum, const Move& move) { return sum + move.weight; };
    // The weights add up to 445, so blink comes up in about 22 of 100 moves and restart in 1 of
    // 445.
    int lot = random_.between(1, std::accumulate(moves.begin(), moves.end(), 0, addWeight));
    // The lot is used up weight by weight: 70 becomes 30 after tap, 5 after tapButton and -3 at
    // hammer, which is taken. A lot is never above the sum, so the search can't run off the end.
    const Move& move = *std::ranges::find_if(moves, [&lot](const Move& each) { return (lot -= each.weight) <= 0; });

    (this->*move.make)();
    if (!driver_.isRunning())
        restart();
    return move.name;
}

void Monkey::letGo() {
    lift();
    if (!driver_.isRunning())
        restart();
    // Comes last, so that alerts brought up by the lift or the restart are declined as well, one
    // after another.
    while (driver_.host().alerts().current())
        driver_.answer(1);
}

// ---- The moves

void Monkey::tap() {
    tapAt(onAnything());
}

void Monkey::tapButton() {
    tapAt(onButton());
}

/// Buttons in quick succession, while panels are still sliding.
void Monkey::hammer() {
    for (int taps = random_.between(2, 5); taps > 0 && driver_.isRunning(); --taps) {
        tapButton();
        waitUpTo(300ms);
    }
}

void Monkey::press() {
    pressAt((this->*pick(random_, std::array{&Monkey::onButton, &Monkey::onMovable, &Monkey::onAnything}))());
}

void Monkey::slide() {
    if (!finger_)
        return;
    const Vec2 nearby = withinFrame(*finger_ + direction(360 * random_.fraction()) * 20);
    finger_ = random_.coinFlip() ? nearby : onAnything();
    driver_.move(*finger_);
}

void Monkey::lift() {
    // The finger is cleared even when the game has closed and no release can be sent.
    const std::optional<Vec2> finger = std::exchange(finger_, std::nullopt);
    // An alert's buttons are left to `answer`, which knows what it agrees to.
    if (finger && driver_.isRunning())
        driver_.up(driver_.host().alerts().current() ? Vec2{} : *finger);
}

void Monkey::drag() {
    pressAt(random_.coinFlip() ? onMovable() : onAnything());
    for (int steps = random_.between(1, 3); steps > 0; --steps)
        slide();
    lift();
}

/// At something that can fall, which wins a level now and then.
void Monkey::shoot() {
    const Vec2 target =
        onNode([](const Node& node) { return node.body() && node.body()->type() == BodyType::Dynamic; });
    tapAt(withinFrame(target + Vec2{targetPos, targetPos}));
}

void Monkey::pickSlot() {
    tapAt({66 + 40 * random_.between(0, 3), 22});
}

void Monkey::blink() {
    waitUpTo(600ms);
}

void Monkey::linger() {
    waitUpTo(4s);
}

/// No tick runs meanwhile, but the clock does, and the mouse button may come up.
void Monkey::suspend() {
    driver_.suspend();
    if (random_.coinFlip())
        jumpClock();
    if (random_.coinFlip())
        lift();
    driver_.resume();
}

void Monkey::jumpClock() {
    constexpr std::array<seconds, 5> reaches{5s, 10min, 13h, days{8}, years{50}};
    // Counted in seconds, 50 years is 1577847600, which still fits a 32-bit int; 69 years would
    // not.
    const auto reach = static_cast<int>(pick(random_, reaches).count());
    const ClockTime time = driver_.host().now() + seconds{random_.between(-reach, reach)};
    // A jump back of years could pass the clock's zero, so the time is held there at the earliest.
    driver_.host().setClock(std::max(time, ClockTime{}));
}

void Monkey::answer() {
    const Alert* alert = driver_.host().alerts().current();
    if (!alert)
        return;
    const int button = random_.between(1, static_cast<int>(alert->buttons.size()));
    // Told before the answer is given, so that the listener knows before the reset takes place.
    if (alert->title == resetAlertTitle && button == 2)
        onReset();
    driver_.answer(button);
}

void Monkey::back() {
    driver_.back();
}

void Monkey::restart() {
    // Dropped without a release, because the new launch has seen no touch.
    finger_.reset();
    driver_.host().network.online = random_.between(1, 5) > 1;
    driver_.launch();
}

// ---- Where to touch

Vec2 Monkey::anywhere() {
    const float x = frameSize.width * random_.fraction();
    return {x, frameSize.height * random_.fraction()};
}

Vec2 Monkey::onAnything() {
    return random_.between(1, 4) == 1 ? anywhere() : onNode([](const Node&) { return true; });
}

Vec2 Monkey::onButton() {
    return onNode([](const Node& node) { return dynamic_cast<const Button*>(&node) != nullptr; });
}

/// The barrel, or the tiny bomb in its place.
Vec2 Monkey::onMovable() {
    return onNode([](const Node& node) {
        return node.name == "tinyBomb" ||
               (dynamic_cast<const Sprite*>(&node) && node.body() && node.body()->type() == BodyType::Kinematic);
    });
}

Vec2 Monkey::onNode(bool (*suits)(const Node&)) {
    std::vector<const Node*> nodes = driver_.nodes();
    std::erase_if(
        nodes, [suits](const Node* node) { return !suits(*node) || !isVisible(*node) || !isInFrame(centreOf(*node)); });
    if (nodes.empty())
        return anywhere();
    // Of two, the one in front: that is where a pop-up or a panel is.
    const int last = static_cast<int>(nodes.size()) - 1;
    // With two nodes the front one is taken in 3 of 4 draws, with ten the last in 19 of 100.
    const int place = std::max({random_.between(0, last), random_.between(0, last)});
    const Placement placement = nodes[static_cast<std::size_t>(place)]->placement();
    const Vec2 share{random_.fraction() - 0.5F, random_.fraction() - 0.5F};
    return withinFrame(placement.toFrame({share.x * placement.size.width, share.y * placement.size.height}));
}

// ---- What the moves share

void Monkey::tapAt(Vec2 position) {
    pressAt(position);
    lift();
}

void Monkey::pressAt(Vec2 position) {
    // Order matters: the old touch ends first, that may close the game, and only a running game
    // can be given the new press.
    lift();
    if (!driver_.isRunning())
        restart();
    finger_ = position;
    driver_.down(position);
}

void Monkey::waitUpTo(Duration longest) {
    // Rounds down to whole ticks, so the longest wait has to be at least one tick.
    if (driver_.isRunning())
        driver_.wait(Ticks{random_.between(1, static_cast<int>(floor<Ticks>(longest).count()))});
}

} // namespace quobble
