#include "screens/prize/reel.h"

#include <algorithm>
#include <fmt/format.h>

namespace quobble {
namespace {

constexpr int symbolCount = 6;
constexpr Size stripSize{122, 305};
constexpr float windowY = 165;
/// Between two pictures that only touch, a filtered edge lets the dark behind them through as a hairline while the reel
/// is between symbols. Each strip reaches this far down under the one before it, which hides the join.
constexpr float overlap = 1;

/// One turn runs a little past the last strip, and then starts over.
constexpr float turnLength = 1530;
constexpr Duration turnTime = 1500ms;

} // namespace

Reel::Reel(Group& parent, float x, ReelSymbol first) : column_(parent.addGroup()), first_(static_cast<int>(first)) {
    for (int strip = 0; strip < symbolCount; ++strip) {
        const int symbol = (first_ + strip) % symbolCount;
        column_.addImage(fmt::format("slide1{}.jpg", symbol + 1), {stripSize.width, stripSize.height + overlap},
                         {x, windowY - stripSize.height * strip + overlap / 2});
    }
}

void Reel::turn() {
    column_.setY(0);
    column_.animate({.y = turnLength, .time = turnTime, .onComplete = [this] { turn(); }});
}

void Reel::stopOn(ReelSymbol symbol) {
    const int strip = (static_cast<int>(symbol) - first_ + symbolCount) % symbolCount;
    const float rest = stripSize.height * strip;
    column_.stopAnimating();
    // A reel that has passed its symbol jumps to the strip before it, so as not to be seen running backward.
    if (column_.y() > rest && strip != symbolCount - 1)
        column_.setY(std::max(rest - stripSize.height, 0.0F));
    column_.animate({.y = rest, .time = stopTime});
}

} // namespace quobble
