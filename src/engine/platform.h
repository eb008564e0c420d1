#pragma once

#include "engine/canvas.h"
#include "engine/time.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// All that the game needs of the world outside it. The window and the windowless host each supply a set.
namespace quobble {

class Device {
public:
    virtual ~Device() = default;

    /// The wall clock. The player can set it, so it may jump either way.
    virtual ClockTime now() const = 0;
    /// The seed of a new scene's random draws.
    virtual std::uint64_t randomSeed() = 0;
    virtual const std::filesystem::path& documentsDirectory() const = 0;
    /// Whether no other game can change the saves there while this one runs. A file system without locks lets two.
    virtual bool ownsDocuments() const = 0;
    /// Keeps the screen from dimming or locking.
    virtual void keepAwake() = 0;
    virtual void requestExit() = 0;
};

class Pictures {
public:
    virtual ~Pictures() = default;

    /// Hears of every picture that a node may come to show, as the node is made, and the size that it will most likely
    /// be shown at, in the frame. A scene can also name those that it will show later, such as its result's.
    virtual void announce(const std::string& picture, Size size) = 0;
};

class Fonts {
public:
    virtual ~Fonts() = default;

    virtual Size measure(const std::string& text, const Font& font) = 0;
};

/// Sounds are found by file name and play on channels numbered from 1.
class Audio {
public:
    static constexpr int channelCount = 32;
    static constexpr int forever = -1;

    virtual ~Audio() = default;

    /// Makes a sound ready ahead of its first play.
    virtual void load(std::string_view sound) = 0;
    /// Plays it once and then `loops` times more, on the given channel or on a free one that is not reserved.
    /// Returns the channel, or nothing when none was free.
    virtual std::optional<int> play(std::string_view sound, int loops, std::optional<int> channel) = 0;
    virtual void stop(int channel) = 0;
    virtual void stopAll() = 0;
    virtual bool isPlaying(int channel) const = 0;
    /// Keeps channels 1 to `count` for the sounds that name them.
    virtual void reserveChannels(int count) = 0;
    /// From 0 to 1.
    virtual void setVolume(int channel, float volume) = 0;
};

struct Alert {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    /// Gets the index of the chosen button, from 0. The scene that asked may be gone by then.
    std::function<void(std::size_t button)> onAnswer;
    /// The button, if any, whose choice cannot be undone, which is set apart from the others.
    std::optional<std::size_t> destructive;
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    /// Returns at once. The alert takes all input until it is answered, while the game runs on.
    virtual void showAlert(Alert alert) = 0;
};

struct Mail {
    std::string subject;
    std::string body;
};

/// Hears of a link that a web page asks for, and returns true if it has dealt with it.
using LinkListener = std::function<bool(const std::string& link)>;

/// Hands things to the desktop's own programs. Each call says whether that worked.
class Links {
public:
    virtual ~Links() = default;

    /// An empty address, which is one that is not set, gets an alert saying so.
    virtual bool open(const std::string& address) = 0;
    virtual bool composeMail(const Mail& mail) = 0;
    /// A page that belongs to a screen. The desktop's browser follows the page's links itself and reports none.
    virtual bool showWebPage(const std::string& address, const LinkListener& /*onLink*/) { return open(address); }
};

class Network {
public:
    virtual ~Network() = default;

    /// Answers before it returns.
    virtual void check(const std::function<void(bool online)>& answer) = 0;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    virtual void start(const std::string& key) = 0;
    virtual void logEvent(const std::string& name) = 0;
};

/// The fields of a post to the player's feed, by name.
using SocialPost = std::vector<std::pair<std::string, std::string>>;

/// Each call answers before it returns.
class Social {
public:
    virtual ~Social() = default;

    /// False when the login was cancelled.
    virtual bool login(const std::string& appId, const std::string& permission) = 0;
    /// True only when the post went through.
    virtual bool post(const SocialPost& post) = 0;
    virtual void logout() = 0;
};

struct Platform {
    Device& device;
    Pictures& pictures;
    Fonts& fonts;
    Audio& audio;
    Dialogs& dialogs;
    Links& links;
    Network& network;
    Analytics& analytics;
    Social& social;
};

} // namespace quobble
