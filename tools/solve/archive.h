#pragma once

#include "engine/random.h"
#include "solve/player.h"

#include <map>

namespace quobble {

/// One outcome for each distinct way in which the level has been left. Random shots alone win only the easier levels;
/// the others are won by going on from the promising states that have seldom been tried.
class Archive {
public:
    /// Takes the place of a like outcome only if it is more promising.
    void add(const Outcome& outcome);
    /// An outcome to go on from. It must hold one, and the reference lasts until the next `add`.
    const Outcome& pick(Random& random);

private:
    struct Entry {
        Outcome outcome;
        float promise = 0;
        int picks = 0;
    };

    /// The outcomes that took the same number of shots.
    struct Tier {
        std::vector<Entry> entries;
        std::map<std::vector<int>, std::size_t> indexOfLikeness;
    };

    std::map<std::size_t, Tier> tiers_;
};

} // namespace quobble
