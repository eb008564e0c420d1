#pragma once

#include "levels/classic/armoury.h"
#include "levels/classic/move_sound.h"
#include "levels/common/aim.h"
#include "levels/common/level.h"

namespace quobble {

/// The template that runs every classic level: the ship's hold, the ball bar and the power-ups.
class ClassicLevel final : public Level {
public:
    /// The record must outlive the level.
    ClassicLevel(Game& game, const ClassicRecord& record);

private:
    Node& addScenery();
    void listen();
    void showInstructions(const InstructionOverlay& overlay);
    void beginPlay();

    bool ballBarListener(const Touch& touch);
    void aimListener(const Touch& touch);
    void fire(Vec2 finger);
    void smileyIdle();

    void onDevilLanded(Devil& devil);
    void win();
    bool opensNextStage() const;
    void checkLevelEnd() override;
    void onPhaseChanged() override;
    void onPauseButton() override;
    void onRetryButton() override;

    const ClassicVariations& variations_;
    // In the order in which they are drawn.
    Node& background_;
    BallBar ballBar_;
    Cannon cannon_;
    Aim aim_;

    Armoury armoury_;
    MoveSound moveSound_;
    NodeRef<> instructions_;
    Timer smileyTimer_;
    /// A ball was picked under the instructions, which lets the player fire before play has begun.
    bool aimsUnderOverlay_ = false;
    bool cannonLocked_ = false;
};

} // namespace quobble
