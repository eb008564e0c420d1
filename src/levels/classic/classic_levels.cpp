/*
 * Joins the six episodes into one list, built on the first call and kept until the program ends,
 * and makes a scene for each of its records.
 */
#include "levels/classic/classic_levels.h"

#include "levels/classic/classic_level.h"
#include "levels/classic/episodes/episodes.h"

namespace quobble {

const std::vector<ClassicRecord>& classicLevels() {
    static const std::vector<ClassicRecord> levels = [] {
        std::vector<ClassicRecord> all;
        for (const auto episode : {episode1, episode2, episode3, episode4, episode5, episode6}) {
            for (ClassicRecord& record : episode())
                all.push_back(std::move(record));
        }
        return all;
    }();
    return levels;
}

SceneEntry classicScene(const ClassicRecord& record) {
    // The scene holds a reference and no copy, because the level itself keeps a reference into the
    // record.
    return {.make = sceneMaker<ClassicLevel>(std::cref(record)), .mode = GameMode::Classic};
}

void addClassicScenes(SceneList& scenes) {
    for (const ClassicRecord& record : classicLevels())
        scenes.emplace(levelSceneName(GameMode::Classic, record.number), classicScene(record));
}

} // namespace quobble
