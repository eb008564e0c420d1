#include "levels/objects/all.h"
#include "levels/seasonal/seasonal_levels.h"

namespace quobble {

const std::vector<SeasonalRecord>& christmasLevels() {
    static const std::vector<SeasonalRecord> levels{};
    return levels;
}

} // namespace quobble
