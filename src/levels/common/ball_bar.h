#pragma once

#include "engine/group.h"
#include "levels/common/ball_kind.h"

#include <array>
#include <optional>

namespace quobble {

/// The first three slots are the ball kinds, in their order, so that a slot and a kind convert into each other.
enum class BarSlot { Normal, Bouncy, Metal, TinyBomb };
static_assert(static_cast<int>(BarSlot::Normal) == static_cast<int>(BallKind::Normal) &&
              static_cast<int>(BarSlot::Bouncy) == static_cast<int>(BallKind::Bouncy) &&
              static_cast<int>(BarSlot::Metal) == static_cast<int>(BallKind::Metal));

inline constexpr std::array powerUpSlots{BarSlot::Bouncy, BarSlot::Metal, BarSlot::TinyBomb};

constexpr BarSlot slotOf(BallKind kind) {
    return static_cast<BarSlot>(kind);
}

/// Where the ball bar's numbers stand.
struct BallBarLayout {
    Vec2 ballsLeft{33, 20};
    /// The top centre of the first of the three counts.
    Vec2 firstCount{112, 25};
};

/// The strip at the top left that shows the balls left, the chosen kind, and how many of each power-up are owned.
class BallBar {
public:
    /// Starts with the normal ball chosen and the counts blank.
    BallBar(Group& group, int ballsLeft, const BallBarLayout& layout = {});

    /// The plank behind the icons, which is what takes the bar's touches.
    Node& ballsHeader() const { return ballsHeader_; }
    Node& icon(BarSlot slot) const { return *icons_[static_cast<std::size_t>(slot)]; }
    /// The slot that a finger lifted at `x` picks. There are gaps between them, and the last has no right end.
    static std::optional<BarSlot> slotAt(float x);

    void showChosen(BarSlot slot);
    void showBallsLeft(int count);
    void showCount(BarSlot powerUp, int count);
    void bringCountsToFront();

private:
    Node& ballsHeader_;
    std::array<Image*, 4> icons_{};
    Text* ballsLeftText_ = nullptr;
    std::array<Text*, powerUpSlots.size()> counts_{};
    BarSlot chosen_ = BarSlot::Normal;
};

} // namespace quobble
