#include "levels/classic/episodes/episodes.h"
#include "levels/objects/all.h"

namespace quobble {

std::vector<ClassicRecord> episode3() {
    return {};
}

} // namespace quobble
