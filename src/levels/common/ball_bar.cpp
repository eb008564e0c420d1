/*
 * Draws the strip of ball icons and numbers, and maps a lifted finger's x to one of its slots.
 * `slotLooks` and `icons_` are indexed by the value of `BarSlot`, so their order must match that
 * enum. The counts have no entry for the normal ball, so they sit one index lower. `chosen_`
 * remembers which icon to draw back when another is picked.
 */
#include "levels/common/ball_bar.h"

#include "core/tuning.h"

#include <limits>

namespace quobble {
namespace {

struct SlotLook {
    std::string_view chosen;
    std::string_view notChosen;
    Size size;
    Vec2 position;
    /// A release picks it strictly between these.
    float left;
    float right;
};

constexpr float noEnd = std::numeric_limits<float>::infinity();

// A release at 85 falls in a gap and picks nothing; one at exactly 163 misses both the metal ball
// and the bomb, as both ends are excluded.
constexpr std::array<SlotLook, 4> slotLooks{{
    {"normal-ball-active.png", "normal-ball.png", {33, 33}, {66, 20}, 50, 82},
    {"bouncy-ball-active.png", "bouncy-ball-inactive.png", {35, 40}, {105, 23}, 89, 120},
    {"metal-ball-active.png", "metal-ball-inactive.png", {35, 40}, {146, 23}, 130, 163},
    {"tiny-bomb-active.png", "tiny-bomb-inactive.png", {35, 40}, {185, 23}, 163, noEnd},
}};

constexpr float countPitch = 40;

} // namespace

BallBar::BallBar(Group& group, int ballsLeft, const BallBarLayout& layout)
    : ballsHeader_(group.addImage("balls-header.png", {176, 27}, {106, 22})) {
    // Slot 0 gets its chosen picture to agree with the initial `chosen_`.
    for (std::size_t slot = 0; slot < icons_.size(); ++slot) {
        const SlotLook& look = slotLooks[slot];
        icons_[slot] = &group.addImage(slot == 0 ? look.chosen : look.notChosen, look.size, look.position);
    }
    ballsLeftText_ = &group.addText(std::to_string(ballsLeft), {"Helvetica", 24}, layout.ballsLeft);

    Vec2 position = layout.firstCount;
    for (Text*& count : counts_) {
        count = &group.addText({}, {"Arial-BoldMT", 13}, position);
        count->anchor = {0.5F, 0};
        count->outline = inkColour; // In some levels a pale plate or chain runs behind it.
        position.x += countPitch;
    }
}

std::optional<BarSlot> BallBar::slotAt(float x) {
    for (std::size_t slot = 0; slot < slotLooks.size(); ++slot) {
        if (slotLooks[slot].left < x && x < slotLooks[slot].right)
            return static_cast<BarSlot>(slot);
    }
    return std::nullopt;
}

void BallBar::showChosen(BarSlot slot) {
    const auto redraw = [this](BarSlot which, std::string_view SlotLook::*picture) {
        const auto index = static_cast<std::size_t>(which);
        icons_[index]->setPicture(std::string(slotLooks[index].*picture));
        icons_[index]->toFront();
    };
    // The old icon goes first, so that picking the slot already chosen still ends with its chosen
    // picture.
    redraw(chosen_, &SlotLook::notChosen);
    redraw(slot, &SlotLook::chosen);
    chosen_ = slot;
    // The icons have just come to the front, over the counts.
    bringCountsToFront();
}

void BallBar::showBallsLeft(int count) {
    ballsLeftText_->setText(std::to_string(count));
}

void BallBar::showCount(BarSlot powerUp, int count) {
    // `Normal` has no count: its index would wrap below zero and make `at` throw.
    counts_.at(static_cast<std::size_t>(powerUp) - 1)->setText(std::to_string(count));
}

void BallBar::bringCountsToFront() {
    for (Text* count : counts_)
        count->toFront();
}

} // namespace quobble
