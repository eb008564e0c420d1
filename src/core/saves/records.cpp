/*
 * Reads and raises stage levels, stage n being entry n - 1, with the list growing as needed, and
 * clears the share date and its counters together.
 */
#include "core/saves/records.h"

#include <algorithm>

namespace quobble {

int StageProgress::level(int stage) const {
    return stage <= std::ssize(records) ? records.at(stage - 1).level : 0;
}

void StageProgress::raise(int stage, int level) {
    if (level <= this->level(stage))
        return;
    records.resize(std::max<std::size_t>(records.size(), stage));
    records[stage - 1].level = level;
}

void Items::endShareWait() {
    shareDate.reset();
    twCount = mailCount = fbLikeCount = fbCount = 0;
}

} // namespace quobble
