/*
 * Plays plan after plan, archives what each one leaves and draws new plans from the archive or
 * from the best win. A win is weighed by playing plans that slip from it, and the one with the
 * fewest fatal slips is kept. Those slips are only counted and do not enter the archive.
 */
#include "solve/search.h"

#include "solve/guesses.h"

namespace quobble {

Search::Search(Player& player, std::uint64_t seed) : player_(player), random_(seed) {
    // With no taps to misfire, the empty plan always yields an outcome, so the archive has
    // something to pick from before the first step.
    consider({});
}

void Search::consider(const Plan& plan) {
    if (plan.size() > player_.bonusShotLimit())
        return;
    if (const std::optional<Outcome> outcome = player_.play(plan)) {
        archive_.add(*outcome);
        if (outcome->won)
            weigh(*outcome);
    }
}

void Search::step() {
    consider(nextGuess());
}

Plan Search::nextGuess() {
    if (best_ && random_.coinFlip())
        return nudged(best_->outcome.plan, random_);

    const Outcome& from = archive_.pick(random_);
    const bool canGoOn = !from.won && from.plan.size() < player_.bonusShotLimit();
    if (from.plan.empty() || (canGoOn && random_.between(1, 4) > 1))
        return extended(from, random_);
    return nudged(from.plan, random_);
}

void Search::weigh(const Outcome& outcome) {
    if (best_ && outcome.plan == best_->outcome.plan)
        return;
    Win win{.outcome = outcome};
    for (const Plan& slip : slipsOf(outcome.plan)) {
        const std::optional<Outcome> slipped = player_.play(slip);
        ++win.slips;
        if (!slipped || !slipped->won)
            ++win.fatalSlips;
        // Against a best of 2 fatal slips, the third ends the weighing and spares the remaining
        // plays.
        if (best_ && win.fatalSlips > best_->fatalSlips)
            return;
    }
    // One that is only as good takes over too, so that the search wanders on.
    best_ = win;
}

} // namespace quobble
