#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

std::vector<ClassicRecord> episode6() {
    return {};
}

} // namespace quobble
