#include "solve/guesses.h"

#include "core/tuning.h"
#include "levels/common/cannon.h"

#include <algorithm>

namespace quobble {
namespace {

struct Span {
    int low;
    int high;

    int draw(Random& random) const { return random.between(low, high); }
    int clamp(int value) const { return std::clamp(value, low, high); }
};

// Each stops short of what the game takes, to leave room for a slip.
constexpr Span cannonReach{148, 266};
constexpr Span fingerAcross{2, 477};
constexpr Span fingerDown{38, 317};
constexpr Span beatsBetweenShots{5, 120};

/// A finger here sends the ball straight up. Only the few pixels beyond it make a lob that comes down in the frame.
constexpr int zenithX = static_cast<int>(Cannon::x + targetPos);
constexpr Span lobAcross{zenithX, zenithX + 22};
constexpr Span lobDown{fingerDown.low, 110};
/// A shot off the left wall.
constexpr Span bankAcross{fingerAcross.low, zenithX};
/// A finger far from the cannon aims the most finely.
constexpr Span farAcross{380, fingerAcross.high};

bool oneIn(int cases, Random& random) {
    return random.between(1, cases) == 1;
}

Shot randomShot(Beats delay, Random& random) {
    struct Area {
        Span across;
        Span down;
    };
    constexpr Area anywhere{fingerAcross, fingerDown};
    constexpr Area far{farAcross, fingerDown};
    constexpr std::array areas{
        far, far, far, anywhere, anywhere, anywhere, Area{lobAcross, lobDown}, Area{bankAcross, fingerDown}};
    const Area& area = areas.at(static_cast<std::size_t>(random.between(0, areas.size() - 1)));
    return {.delay = delay,
            .cannonY = cannonReach.draw(random),
            .fingerX = area.across.draw(random),
            .fingerY = area.down.draw(random)};
}

} // namespace

Plan extended(const Outcome& outcome, Random& random) {
    // Mostly once all is calm, and then at any point of a moving plate's round. Otherwise into the turmoil.
    constexpr Span beatsToLinger{0, 30};
    const int calm = outcome.plan.empty() || oneIn(4, random) ? beatsBetweenShots.low : outcome.aftermath.count();
    Plan plan = outcome.plan;
    plan.push_back(randomShot(Beats{beatsBetweenShots.clamp(calm + beatsToLinger.draw(random))}, random));
    return plan;
}

Plan nudged(Plan plan, Random& random) {
    // A change to an early shot upsets all that follow, so the last is the likeliest.
    const int last = static_cast<int>(plan.size()) - 1;
    Shot& shot = plan[static_cast<std::size_t>(random.coinFlip() ? last : random.between(0, last))];
    const int reach = 1 << random.between(0, 5);
    const auto jog = [&](int value, Span span) {
        return oneIn(3, random) ? value : span.clamp(value + random.between(-reach, reach));
    };
    shot.cannonY = jog(shot.cannonY, cannonReach);
    shot.fingerX = jog(shot.fingerX, fingerAcross);
    shot.fingerY = jog(shot.fingerY, fingerDown);
    if (oneIn(3, random))
        shot.delay = Beats{jog(shot.delay.count(), beatsBetweenShots)};
    return plan;
}

std::vector<Plan> slipsOf(const Plan& plan) {
    std::vector<Plan> slips;
    for (std::size_t index = 0; index < plan.size(); ++index) {
        for (int Shot::*const place : {&Shot::cannonY, &Shot::fingerY, &Shot::fingerX}) {
            for (const int slip : {-1, 1})
                slips.emplace_back(plan)[index].*place += slip;
        }
    }
    return slips;
}

} // namespace quobble
