#pragma once

#include "core/scene_list.h"
#include "levels/seasonal/season_look.h"

namespace quobble {

// Each season's levels, in order.
const std::vector<SeasonalRecord>& halloweenLevels();
const std::vector<SeasonalRecord>& christmasLevels();

/// The record must outlive the list.
SceneEntry seasonalScene(const SeasonLook& look, const SeasonalRecord& record);

void addSeasonalScenes(SceneList& scenes);

} // namespace quobble
