#pragma once

#include "app/app.h"
#include "desktop/documents.h"
#include "desktop/headless/headless_host.h"

namespace quobble {

/// The real game on the windowless host, with a hand on its controls. Scripts, tests and tools all play through it.
class Driver {
public:
    /// Without a directory, the saves go to a temporary one that ends with the driver.
    explicit Driver(const std::optional<std::filesystem::path>& dataDirectory = {});
    Driver(const Driver&) = delete;
    Driver& operator=(const Driver&) = delete;
    virtual ~Driver();

    /// What the next launch gives the game. All are empty at first.
    Settings settings;
    HeadlessHost& host() { return host_; }

    /// Starts the game as the window does. One that is running is closed first, so this restarts it too.
    void launch();
    /// Closes the game, if it runs. The saves stay. What the game then still can't write is said on stderr, as the
    /// window's game says it.
    void quit();
    /// What the last launch's quit said it could not keep.
    const std::optional<std::string>& lostAtQuit() const { return lostAtQuit_; }
    /// False before the launch, and once the game has been closed or has closed itself.
    bool isRunning() const { return app_ != nullptr; }

    // The rest throw unless the game is running.
    App& app() const;
    Stage& stage() const { return app().stage(); }

    // These two prepare what the usual road would have, and return before the scene's first tick.
    void open(const std::string& scene);
    void popUp(const std::string& scene);

    void wait(Duration time);
    void down(Vec2 position);
    void move(Vec2 position);
    void up(Vec2 position);
    void tap(Vec2 position);
    void back();
    void suspend();
    void resume();
    /// Chooses a button of the alert, counted from 1. Throws if there is no such button.
    void answer(int button);
    void screenshot(const std::filesystem::path& file);

    /// Returns once every write that the game has asked for is done, and what the writes handed back has run. Each
    /// command calls it before it returns, so that what follows finds the files and the screen as the game left them.
    void finishWrites();

    /// Every node but the groups, hidden ones too, back to front: the scene's and then the pop-up's.
    std::vector<const Node*> nodes() const;

private:
    /// Does something to the running game, and closes it if it then asks for that.
    void act(const Action& action);

    std::unique_ptr<TemporaryDirectory> temporary_;
    HeadlessHost host_;
    std::unique_ptr<App> app_;
    std::optional<std::string> lostAtQuit_;
};

/// The picture that a node shows now. Null for a text or a shape.
const std::string* pictureOf(const Node& node);
/// Null unless the node is a text.
const std::string* textOf(const Node& node);
/// The centre of its rectangle, in the frame.
Vec2 centreOf(const Node& node);
/// False when it, or a group around it, is hidden.
bool isVisible(const Node& node);

} // namespace quobble
