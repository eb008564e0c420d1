/*
 * Sends posts as forms, with no request at login: that only keeps the app id, which `post`
 * requires and adds to the fields.
 */
#include "desktop/services/http_social.h"

#include "desktop/services/http.h"

namespace quobble {

bool HttpSocial::login(const std::string& appId, const std::string& /*permission*/) {
    appId_ = address_.empty() ? "" : appId;
    return !appId_.empty();
}

bool HttpSocial::post(const SocialPost& post) {
    if (appId_.empty())
        return false;
    FormFields fields = post;
    fields.emplace_back("app_id", appId_);
    const std::string feed = address_ + (address_.ends_with('/') ? "me/feed" : "/me/feed");
    const std::optional<long> status = send({.address = feed, .form = encodeForm(fields), .timeout = 5s});
    // Whole division accepts 200 to 299; 302 gives 3 and fails.
    return status && *status / 100 == 2;
}

} // namespace quobble
