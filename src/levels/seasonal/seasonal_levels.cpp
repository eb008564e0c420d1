#include "levels/seasonal/seasonal_levels.h"

#include "levels/seasonal/seasonal_level.h"

namespace quobble {
namespace {

void addSeason(SceneList& scenes, const SeasonLook& look, const std::vector<SeasonalRecord>& levels) {
    for (const SeasonalRecord& record : levels)
        scenes.emplace(levelSceneName(look.mode, record.number), seasonalScene(look, record));
}

} // namespace

SceneEntry seasonalScene(const SeasonLook& look, const SeasonalRecord& record) {
    return {.make = sceneMaker<SeasonalLevel>(std::cref(look), std::cref(record)), .mode = look.mode};
}

void addSeasonalScenes(SceneList& scenes) {
    addSeason(scenes, halloweenLook(), halloweenLevels());
    addSeason(scenes, christmasLook(), christmasLevels());
}

} // namespace quobble
