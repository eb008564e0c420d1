/*
 * Turns each season's records into scenes that build a SeasonalLevel, listed under the level's
 * scene name.
 */
#include "levels/seasonal/seasonal_levels.h"

#include "levels/seasonal/seasonal_level.h"

namespace quobble {

void addSeason(SceneList& scenes, const SeasonLook& look, const std::vector<SeasonalRecord>& levels,
               std::string_view suffix) {
    for (const SeasonalRecord& record : levels) {
        // The look is held by reference just as the record is, so it too has to outlive the list.
        scenes.emplace(
            levelSceneName(look.mode, record.number).append(suffix),
            SceneEntry{.make = sceneMaker<SeasonalLevel>(std::cref(look), std::cref(record)), .mode = look.mode});
    }
}

void addSeasonalScenes(SceneList& scenes) {
    addSeason(scenes, halloweenLook(), halloweenLevels());
    addSeason(scenes, christmasLook(), christmasLevels());
}

} // namespace quobble
