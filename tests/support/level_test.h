#pragma once

#include "levels/common/ball_bar.h"
#include "levels/common/level.h"
#include "support/game_test.h"

namespace quobble {

std::ostream& operator<<(std::ostream& stream, Phase phase);

/// A scene's name as gtest takes it for a test's: letters and digits, and an underscore for anything else.
std::string sceneTestName(const testing::TestParamInfo<std::string>& scene);

/// Plays a level of either template. A move that doesn't have its effect throws, which fails the test.
class LevelTest : public GameTest {
protected:
    /// Long enough for a panel to slide in or out, and for one cannon to give way to the next.
    static constexpr Duration slideTime = 700ms;

    /// Opens a level, and dismisses its instructions.
    void play(const std::string& scene);

    /// Throws unless the scene is a level.
    Level& level() const;
    Phase phase() const { return level().phase(); }
    Playfield& field() const { return level().playfield(); }
    // These three count from 1, and throw if there is no such thing.
    Sprite& devil(int number = 1) const;
    Ball& ball(int number) const { return field().balls.at(number - 1); }
    Node& object(int number) const;

    /// The frontmost node of this size that can be seen, or null: a sprite, whatever frame it shows.
    const Node* visibleOfSize(Size size) const;
    /// Whether `back` is drawn before `front`.
    bool isBehind(const Node& back, const Node& front) const;

    /// Taps where the finger has to be for the crosshair to stand on `target`. The shot may be refused.
    void fireAt(Vec2 target);
    /// Fires the loaded ball and takes it out of the world before it can hit anything.
    void wasteBall();
    /// Lays a devil on the bare floor nearest the cannon. It counts only after a shot, a blast or a pause.
    void dropDevil(int number = 1);
    /// Wins there and then, wasting one ball if none has been fired.
    void win();
    /// Wastes the balls that are left and waits for the verdict.
    void lose();

    // These two press the buttons, and wait for the panel.
    void pausePlay();
    void resumePlay();

    /// Taps a slot of the ball bar and waits for the swap. The pick may be refused.
    void pick(BarSlot slot);
    /// Drags the tiny bomb, which must be on its stand, and lets go.
    void dropBomb(Vec2 position);

    Items items() const { return game().saves.items().read(); }
    void changeItems(const std::function<void(Items&)>& change) { game().saves.items().update(change); }
    /// What is on record for the level that was opened last.
    LevelInfo recorded() const { return game().progress.level(game().gameMode, game().currLevel); }
    StageProgress stageProgress() const { return game().saves.stageProgress(game().gameMode).read(); }

private:
    void requirePhase(Phase wanted, Duration limit = {});
};

} // namespace quobble
