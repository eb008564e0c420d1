#pragma once

#include "core/panels/panel.h"
#include "levels/common/attempt.h"
#include "levels/common/cannon.h"
#include "levels/common/playfield.h"

namespace quobble {

/// The course of an attempt, which is the same in every mode: play, pause and resume, retry, and the two ends.
/// The classic and the seasonal template each build a level on it and supply the controls.
class Level : public Scene {
public:
    Phase phase() const { return phase_; }
    Playfield& playfield() { return field_; }
    int bonusShotLimit() const { return bonusShotLimit_; }

protected:
    template <class Variations>
    Level(Game& game, const LevelRecord<Variations>& record)
        : Scene(game.stage), game_(game), attempt_(game, record.number),
          field_(root().addGroup(), game.sound, phase_, record.ballCount), panels_(root().addGroup()),
          starTargetScore_(record.starTargetScore), bonusShotLimit_(record.bonusShotLimit) {}

    static constexpr Size narrowShadow{326, 60};
    static constexpr Size wideShadow{480, 60};
    /// The shadow that a panel throws on the floor. It can't be seen until it is faded in.
    static Node& addShadow(Group& group, Size size, float y = 290);

    /// Adds the Retry and Pause buttons and the pause panel.
    void addButtons(Vec2 retryPosition, Vec2 pausePosition);

    /// Begins play, or takes it up again.
    void startPlay();
    /// Fires the loaded ball at `degrees`.
    void launch(Cannon& cannon, float degrees);
    /// Stops play and slides the panel down.
    void holdPlay(Panel& panel, Node& shadow);
    /// Adds the panel's button that slides it away and goes on with play.
    Button& addResumeChoice(Panel& panel, Node& shadow, const ButtonLook& look, Vec2 position);

    struct WinRules {
        bool opensNextStage = false;
        /// The score always leaves the pauses out. This is about the time that is shown and recorded.
        bool timeLeavesOutPauses = false;
    };
    /// Ends the attempt as won, records it, and returns the result screen for the template to slide in.
    Group& completeLevel(const WinRules& rules);
    /// Ends the attempt as lost, and slides the result screen in after `delay`.
    void failLevel(Duration delay);

    /// The watchdog's tick.
    virtual void checkLevelEnd() = 0;
    virtual void onPhaseChanged() = 0;
    virtual void onPauseButton();
    virtual void onRetryButton();
    void onSystemEvent(SystemEvent event) override;

    Game& game_;
    Attempt attempt_;
    Playfield field_;
    /// In front of the playfield, whatever comes to the front there.
    Group& panels_;
    Button* retryButton_ = nullptr;
    Button* pauseButton_ = nullptr;

private:
    void enter(Phase phase);

    Phase phase_ = Phase::Overlay;
    int starTargetScore_;
    int bonusShotLimit_;
    Panel* pausePanel_ = nullptr;
    Node* screenShadow_ = nullptr;
    Timer devilIdleTimer_;
    Timer watchdogTimer_;
};

} // namespace quobble
