#include "solve/archive.h"

#include <algorithm>
#include <cmath>

namespace quobble {
namespace {

/// A devil who has gone this far without landing has left the frame.
constexpr float outOfReach = 450;

bool isLost(const Outcome::DevilFate& devil) {
    return !devil.landed && length(devil.offset) > outOfReach;
}

/// What two outcomes have in common when they are not worth telling apart.
std::vector<int> likenessOf(const Outcome& outcome) {
    constexpr float cellSize = 8;
    constexpr float upheavalStep = 2.5F;
    std::vector<int> likeness{static_cast<int>(std::sqrt(outcome.upheaval) / upheavalStep)};
    for (const Outcome::DevilFate& devil : outcome.devils) {
        const Vec2 cell = devil.landed || isLost(devil) ? Vec2{} : devil.offset * (1 / cellSize);
        likeness.insert(likeness.end(), {devil.landed, isLost(devil), static_cast<int>(std::lround(cell.x)),
                                         static_cast<int>(std::lround(cell.y))});
    }
    return likeness;
}

/// Above 0. Most of all for a devil on the floor, then for one who was shifted, then for a wrecked stack.
float promiseOf(const Outcome& outcome) {
    constexpr float landedWorth = 8;
    constexpr float pixelsForOnePoint = 16;
    constexpr float upheavalForOnePoint = 400;
    float promise = 1 + std::sqrt(outcome.upheaval / upheavalForOnePoint);
    for (const Outcome::DevilFate& devil : outcome.devils) {
        if (devil.landed)
            promise += landedWorth;
        else if (!isLost(devil))
            promise += std::sqrt(length(devil.offset) / pixelsForOnePoint);
    }
    return promise;
}

auto& anyOf(auto& range, Random& random) {
    return *std::next(range.begin(), random.between(0, static_cast<int>(range.size()) - 1));
}

} // namespace

void Archive::add(const Outcome& outcome) {
    Tier& tier = tiers_[outcome.plan.size()];
    const auto [found, isNew] = tier.indexOfLikeness.try_emplace(likenessOf(outcome), tier.entries.size());
    Entry& entry = isNew ? tier.entries.emplace_back() : tier.entries[found->second];
    if (const float promise = promiseOf(outcome); promise > entry.promise) {
        entry.outcome = outcome;
        entry.promise = promise;
    }
}

const Outcome& Archive::pick(Random& random) {
    const auto appeal = [](const Entry& entry) {
        return entry.promise * entry.promise / std::sqrt(static_cast<float>(entry.picks + 1));
    };
    // Every tier gets its turn, though the later ones hold far more. Within one, the best of a few or of many.
    std::vector<Entry>& entries = anyOf(tiers_, random).second.entries;
    Entry* best = &anyOf(entries, random);
    for (int rivals = 1 << random.between(0, 6); rivals > 0; --rivals) {
        if (Entry& rival = anyOf(entries, random); appeal(rival) > appeal(*best))
            best = &rival;
    }
    ++best->picks;
    return best->outcome;
}

} // namespace quobble
