#pragma once

#include "desktop/documents.h"
#include "desktop/headless/headless_host.h"
#include "support/printers.h"

#include <map>
#include <utility>

namespace quobble {

/// The engine on the windowless host without the game: it starts in an empty scene named "first".
class StageTest : public testing::Test {
protected:
    using Log = std::vector<std::string>;

    StageTest();

    Scene& scene() const { return *stage.scene(); }
    Group& root() const { return scene().root(); }
    Shape& addSquare(Vec2 centre, float side = 32) const { return root().addRectangle({side, side}, centre); }

    void tick(int count = 1) { host.wait(Ticks{count}); }
    void tap(Vec2 position);

    /// An action that adds `entry` to the log.
    Action note(const std::string& entry);
    Log takeLog() { return std::exchange(log, {}); }

    /// Scenes write "build NAME" and "unload NAME" here.
    Log log;
    /// What a scene of that name does while it is built. Any other is empty.
    std::map<std::string, std::function<void(Scene&)>> builders;

    TemporaryDirectory documents;
    HeadlessHost host{documents.path()};
    Stage stage;
};

} // namespace quobble
