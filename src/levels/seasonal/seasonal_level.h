#pragma once

#include "levels/common/aim.h"
#include "levels/common/level.h"
#include "levels/seasonal/ball_queue.h"
#include "levels/seasonal/season_look.h"

namespace quobble {

/// The template that runs every Halloween and Christmas level: one kind of ball, and a token to skip a level with.
class SeasonalLevel final : public Level {
public:
    SeasonalLevel(Game& game, const SeasonLook& look, const SeasonalRecord& record);

private:
    Node& addScenery(const SeasonLook& look, const SeasonalVariations& variations);
    Text& addHud(const SeasonLook& look);
    void addMuzzleParts();
    void addSkipParts(float skipCountY);
    void listen();

    void dragTo(float y);
    void aimListener(const Touch& touch);
    void fire(Vec2 finger);
    void devilLaughAfterShot();

    void win();
    void checkLevelEnd() override;
    void onPhaseChanged() override;

    // In the order in which they are drawn.
    Node& background_;
    Text& ballsLeftText_;
    Cannon cannon_;
    BallQueue queue_;
    Aim aim_;

    Node* completeShadow_ = nullptr;
    /// Null where the level can't be skipped.
    Button* skipBtn_ = nullptr;
    /// Runs while the cannon is steadying itself after a shot, and can't be dragged.
    Timer recoilTimer_;
    /// Cleared by a press on a button. The next event on the background only sets it again.
    bool aimEnabled_ = true;
    /// The watchdog has seen that the last ball is gone.
    bool aimLocked_ = false;
};

} // namespace quobble
