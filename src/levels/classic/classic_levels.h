#pragma once

#include "core/scene_list.h"
#include "levels/classic/classic_record.h"

namespace quobble {

/// Every classic level, in order.
const std::vector<ClassicRecord>& classicLevels();

/// The record must outlive the list.
SceneEntry classicScene(const ClassicRecord& record);

void addClassicScenes(SceneList& scenes);

} // namespace quobble
