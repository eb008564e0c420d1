#pragma once

#include "engine/platform.h"

namespace quobble {

/// A social network at an address of the player's choosing. A post is a form sent to its path `me/feed`.
class HttpSocial : public Social {
public:
    explicit HttpSocial(std::string address) : address_(std::move(address)) {}

    bool login(const std::string& appId, const std::string& permission) override;
    bool post(const SocialPost& post) override;
    void logout() override { appId_.clear(); }

private:
    std::string address_;
    /// Empty while logged out.
    std::string appId_;
};

} // namespace quobble
