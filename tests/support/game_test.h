#pragma once

#include "drive/driver.h"
#include "support/printers.h"

#include <gmock/gmock.h>

namespace quobble {

/// Plays the real game in-process, on saves of its own. `Driver` has the controls (launch, wait, tap, back ...), and
/// `host()` the world outside: audio, links, network, analytics, social and the seed.
/// The game isn't started before `launch`, `open` or `popUp`, so a test can prepare that world and the saves first.
class GameTest : public testing::Test, public Driver {
protected:
    GameTest();
    /// On saves in that folder, which the test makes and removes.
    explicit GameTest(const std::filesystem::path& dataDirectory);
    ~GameTest() override;

    void TearDown() override;

    // These two launch the game if it isn't running.
    void open(const std::string& scene);
    void popUp(const std::string& scene);
    /// Closes the game and launches it again on the same saves.
    void restart() { launch(); }
    /// Plays a driver script, launching the game if it isn't running, and returns what it dumped.
    std::string run(const std::string& script);

    Game& game() const { return app().game(); }
    const std::string& sceneName() const { return stage().sceneName(); }
    /// Empty without a pop-up.
    const std::string& popUpName() const { return stage().popUpName(); }
    /// Null without one.
    const Alert* alert() { return host().alerts().current(); }

    /// Waits a tick at a time until the condition holds. False if it still doesn't after `limit`.
    [[nodiscard]] bool waitUntil(const std::function<bool()>& condition, Duration limit = 30s);
    /// Local time, as "YYYY-MM-DD hh:mm:ss".
    void setClock(const std::string& time) { host().setClock(parseLocalTime(time)); }
    /// Moves the clock without running any tick.
    void skipClock(std::chrono::seconds time) { host().setClock(host().now() + time); }
    void setOnline(bool online) { host().network.online = online; }

    // A node is found by a label: its current picture, its name or its text. Hidden nodes count too.
    /// Back to front.
    std::vector<const Node*> findAll(std::string_view label) const;
    /// The frontmost. Throws if there is none, which fails the test.
    const Node& find(std::string_view label) const;
    bool has(std::string_view label) const { return !findAll(label).empty(); }
    /// Whether there is one that is visible, not transparent, and has its centre within the frame.
    bool shows(std::string_view label) const;
    /// The visible texts, back to front.
    std::vector<std::string> texts() const;

    /// Taps the centre of the frontmost one that shows. Throws if none does.
    void tapOn(std::string_view label);
    /// Touches, moves in a few steps and lets go, all in no time.
    void drag(Vec2 from, Vec2 to);

    // What has happened since the last call of each.
    std::vector<std::string> takeSounds();
    std::vector<std::string> takeEvents();
    /// The sound that plays on a channel; empty if none does.
    std::string playingOn(int channel) { return host().audio.playingOn(channel); }
    const std::vector<std::string>& openedLinks() { return host().links.opened; }

    /// Once the writes that the game was asked for are done, so that the test finds the file as the game left it.
    std::filesystem::path savePath(const std::string& file);
    bool hasSave(const std::string& file) { return std::filesystem::exists(savePath(file)); }
    /// Throws if there is no such file.
    std::string readSave(const std::string& file);
    void writeSave(const std::string& file, std::string_view content);

    /// Plays a mode's levels for `stars` stars in all, three each from its first level on, each for `score`, where
    /// none had any.
    void giveStars(GameMode mode, int stars, int score = 0);

    /// The driver's, and the end of what the test's own writer was asked for.
    void finishWrites();
    /// For saves and tables that the test makes apart from the game's.
    SaveWriter ownWriter;

public:
    /// Has the writes of the test's game, if one runs, and of its own writer come to their end.
    static void finishRunningGamesWrites();

private:
    /// Ends the writer's thread, as a fork must find no write under way.
    void restWriter();
};

} // namespace quobble
