#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

std::vector<ClassicRecord> episode5() {
    return {};
}

} // namespace quobble
