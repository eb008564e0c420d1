#pragma once

#include "solve/archive.h"

namespace quobble {

struct Win {
    Outcome outcome;
    /// The plans that differ from it by one pixel, and how many of them lose.
    int slips = 0;
    int fatalSlips = 0;
};

/// Looks for a win within a level's bonus shot limit, and then for one that forgives a slip of the hand.
class Search {
public:
    Search(Player& player, std::uint64_t seed);

    /// Plays a plan and learns from it.
    void consider(const Plan& plan);
    /// Considers one plan of its own.
    void step();

    /// The win with the fewest fatal slips so far.
    const std::optional<Win>& best() const { return best_; }

private:
    Plan nextGuess();
    void weigh(const Outcome& outcome);

    Player& player_;
    Random random_;
    Archive archive_;
    std::optional<Win> best_;
};

} // namespace quobble
