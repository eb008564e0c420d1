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
        .socialAppId = variable("QUOBBLE_SOCIAL_APP_ID"),
        .makerPage = variable("QUOBBLE_MAKER_PAGE"),
        .appPage = variable("QUOBBLE_APP_PAGE"),
        .shortLink = variable("QUOBBLE_SHORT_LINK"),
        .postPicture = variable("QUOBBLE_POST_PICTURE"),
        .statusPage = variable("QUOBBLE_STATUS_PAGE"),
        .consumerKey = variable("QUOBBLE_CONSUMER_KEY"),
        .consumerSecret = variable("QUOBBLE_CONSUMER_SECRET"),
        .promotedApps = {variable("QUOBBLE_PROMOTED_APP_1"), variable("QUOBBLE_PROMOTED_APP_2"),
                         variable("QUOBBLE_PROMOTED_APP_3"), variable("QUOBBLE_PROMOTED_APP_4")},
        .smallBannerApp = variable("QUOBBLE_PROMOTED_APP_5"),
        .partingBannerApp = variable("QUOBBLE_PROMOTED_APP_6"),
        .appListPage = variable("QUOBBLE_APP_LIST_PAGE"),
    };
}

} // namespace quobble
