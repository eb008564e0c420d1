#include "core/settings.h"

#include <cstdlib>

namespace quobble {
namespace {

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

Settings Settings::fromEnvironment() {
    return {
        .analyticsKey = variable("QUOBBLE_ANALYTICS_KEY"),
        .developerPage = variable("QUOBBLE_DEVELOPER_PAGE"),
        .reviewPage = variable("QUOBBLE_REVIEW_PAGE"),
    };
}

} // namespace quobble
