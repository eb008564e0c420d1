#pragma once

#include "core/scene_list.h"
#include "levels/seasonal/season_look.h"

namespace quobble {

// Each season's levels, in order.
const std::vector<SeasonalRecord>& halloweenLevels();
const std::vector<SeasonalRecord>& christmasLevels();

/// Adds each level under its scene name followed by `suffix`. The records must outlive the list.
void addSeason(SceneList& scenes, const SeasonLook& look, const std::vector<SeasonalRecord>& levels,
               std::string_view suffix = {});

void addSeasonalScenes(SceneList& scenes);

} // namespace quobble
