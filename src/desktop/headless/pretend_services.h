#pragma once

#include "desktop/services/unset_address.h"

// Outside services that reach nothing outside: they note what they were asked and answer as they are told to.
namespace quobble {

class PretendLinks : public Links {
public:
    explicit PretendLinks(Dialogs& dialogs) : dialogs_(dialogs) {}

    bool works = true;
    std::vector<std::string> opened;
    std::vector<Mail> mails;
    /// That of the last web page.
    LinkListener linkListener;

    bool open(const std::string& address) override {
        if (address.empty()) {
            dialogs_.showAlert(unsetAddressAlert());
            return false;
        }
        opened.push_back(address);
        return works;
    }

    bool composeMail(const Mail& mail) override {
        mails.push_back(mail);
        return works;
    }

    bool showWebPage(const std::string& address, const LinkListener& onLink) override {
        linkListener = onLink;
        return open(address);
    }

private:
    Dialogs& dialogs_;
};

class PretendNetwork : public Network {
public:
    bool online = true;
    int checks = 0;

    void check(const std::function<void(bool online)>& answer) override {
        ++checks;
        answer(online);
    }
};

class PretendAnalytics : public Analytics {
public:
    int starts = 0;
    /// In order, with or without a key, until someone clears it.
    std::vector<std::string> events;

    void start(const std::string& /*key*/) override { ++starts; }
    void logEvent(const std::string& name) override { events.push_back(name); }
};

class PretendSocial : public Social {
public:
    bool acceptsLogin = true;
    bool acceptsPosts = true;
    bool loggedIn = false;
    std::vector<SocialPost> posts;

    /// Like the real one, it is cancelled without an app id.
    bool login(const std::string& appId, const std::string& /*permission*/) override {
        loggedIn = acceptsLogin && !appId.empty();
        return loggedIn;
    }

    bool post(const SocialPost& post) override {
        posts.push_back(post);
        return loggedIn && acceptsPosts;
    }

    void logout() override { loggedIn = false; }
};

} // namespace quobble
