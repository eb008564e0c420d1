/*
 * Sends play events to the analytics service and asks for a rating. Reports of a level's outcome
 * pass through `reportGroup`, which names the level or its group, and all events end in
 * `flurry_function`, which drops them while the game is offline.
 */
#include "core/anim/analytics.h"

#include <fmt/format.h>

#include <algorithm>
#include <optional>

namespace quobble::anim {
namespace {

constexpr int manyFailures = 25;

// The first levels are reported one by one and the rest in threes, of which the last takes in the odd level.
constexpr int firstGroupedLevel = 11;
constexpr int groupSize = 3;
constexpr int lastGroupStart = totalLevel - groupSize;

/// Nothing for a level that the classic mode doesn't have.
std::optional<std::string> groupOf(int level) {
    if (level < 1 || level > totalLevel)
        return {};
    if (level < firstGroupedLevel)
        return std::to_string(level);
    // Level 15 is one past the start of its group, so it reports as "14 to 16". The cap makes the
    // last group four levels long.
    const int first = std::min(level - (level - firstGroupedLevel) % groupSize, lastGroupStart);
    return fmt::format("{} to {}", first, first == lastGroupStart ? totalLevel : first + groupSize - 1);
}

void reportGroup(Game& game, std::string_view outcome) {
    if (const auto group = groupOf(game.currLevel))
        flurry_function(game, fmt::format("Level {} {}", *group, outcome));
}

} // namespace

void flurry_function(Game& game, const std::string& event) {
    if (game.isOnline())
        game.platform().analytics.logEvent(event);
}

void levelFailFlurry(Game& game, int levelFailCount) {
    // From the 25th failure on, each one sends this event too. The text gives the threshold, not
    // the real count: the 30th failure still says 25.
    if (levelFailCount >= manyFailures)
        flurry_function(game, fmt::format("Level {} Fails {} Times", game.currLevel, manyFailures));
    reportGroup(game, "Failed");
}

void levelRetryFlurry(Game& game) {
    reportGroup(game, "Retry");
}

void rateUs(Game& game, std::string title, std::string message) {
    if (game.saves.items().read().rateUs != 1)
        return;
    constexpr std::size_t rateButton = 1;
    const auto onAnswer = [&game](std::size_t button) {
        if (button != rateButton)
            return;
        game.platform().links.open(game.settings.reviewPage);
        // Only this answer stops the question. After "Maybe Later" the item file still holds 1,
        // and the next call asks again.
        game.saves.items().update([](Items& items) { items.rateUs = 0; });
    };
    game.platform().dialogs.showAlert({std::move(title), std::move(message), {"Maybe Later", "Rate!"}, onAnswer});
}

} // namespace quobble::anim
