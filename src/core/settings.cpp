/*
 * Gathers the game's keys, pages and app names from environment variables into one `Settings`
 * value, read afresh at each call.
 */
#include "core/settings.h"

#include "engine/environment.h"

namespace quobble {

Settings Settings::fromEnvironment() {
    // Designated initialisers must follow the order in which `Settings` declares its members, so a
    // new entry goes in at its member's place. The numbered apps are split: 1 to 4 fill
    // `promotedApps` in that order, while 5 and 6 go to the two banners.
    return {
        .analyticsKey = environmentVariable("QUOBBLE_ANALYTICS_KEY"),
        .developerPage = environmentVariable("QUOBBLE_DEVELOPER_PAGE"),
        .reviewPage = environmentVariable("QUOBBLE_REVIEW_PAGE"),
        .socialAppId = environmentVariable("QUOBBLE_SOCIAL_APP_ID"),
        .makerPage = environmentVariable("QUOBBLE_MAKER_PAGE"),
        .appPage = environmentVariable("QUOBBLE_APP_PAGE"),
        .shortLink = environmentVariable("QUOBBLE_SHORT_LINK"),
        .postPicture = environmentVariable("QUOBBLE_POST_PICTURE"),
        .statusPage = environmentVariable("QUOBBLE_STATUS_PAGE"),
        .consumerKey = environmentVariable("QUOBBLE_CONSUMER_KEY"),
        .consumerSecret = environmentVariable("QUOBBLE_CONSUMER_SECRET"),
        .promotedApps = {environmentVariable("QUOBBLE_PROMOTED_APP_1"), environmentVariable("QUOBBLE_PROMOTED_APP_2"),
                         environmentVariable("QUOBBLE_PROMOTED_APP_3"), environmentVariable("QUOBBLE_PROMOTED_APP_4")},
        .smallBannerApp = environmentVariable("QUOBBLE_PROMOTED_APP_5"),
        .partingBannerApp = environmentVariable("QUOBBLE_PROMOTED_APP_6"),
        .appListPage = environmentVariable("QUOBBLE_APP_LIST_PAGE"),
    };
}

} // namespace quobble
