#pragma once

#include "levels/common/ball_bar.h"
#include "levels/common/level_record.h"
#include "levels/objects/blast.h"

namespace quobble {

/// Instructions that lie over a level until the player taps to continue.
struct InstructionOverlay {
    std::string_view instructionPicture;
    /// Fills the frame and blinks. May be empty.
    std::string_view blinkPicture;
    bool freezesPhysics = false;
    /// The ball bar answers under it, and once a ball has been picked there the player can fire.
    bool ballBarAnswers = false;
};

enum class StageUnlock {
    None,
    /// A win opens the next episode.
    Always,
    /// It does if the player has more than `starGateStars` stars, over all modes, before this win.
    StarGate,
};

/// Which power-ups a level tells the analytics about.
struct PowerUpEvents {
    bool bouncyBall = true;
    bool metalBall = true;
    bool tinyBomb = true;
};

inline constexpr PowerUpEvents noPowerUpEvents{.bouncyBall = false, .metalBall = false, .tinyBomb = false};

/// How a classic level can depart from the usual.
struct ClassicVariations {
    // ---- The set-up
    float rightWallX = 472;
    /// Boxes keep their full size, and so don't settle by that last fraction of a pixel.
    bool fullRectangles = false;
    bool bubbles = true;
    BallBarLayout ballBarLayout;
    /// The bomb's icon is drawn over the level's objects from the start.
    bool bombIconInFront = false;
    std::optional<InstructionOverlay> overlay;

    // ---- Power-ups
    PowerUpEvents powerUpEvents;
    /// A bouncy or heavy ball can't be aimed while none of its kind is owned.
    bool refusesUnownedBall = false;
    BlastPush bombPush;
    /// The bomb's instructions stay until the cannon is back, not just until it is asked for.
    bool bombInstructionsLinger = false;

    // ---- The watchdog
    bool watchdogRaisesBalls = true;
    /// Its first tick after the last shot ends the cannon's dragging.
    bool watchdogLocksCannon = false;
    bool watchdogStopsMoveSound = true;
    float floorRestSpeed = 20;

    // ---- Pause and retry
    bool retryAnswersInPause = false;
    /// Retry is counted in the profile and reported to the analytics.
    bool retryIsCounted = true;
    /// The wheels stand still after a pause, until the cannon is next rebuilt.
    bool pauseStallsWheels = false;

    // ---- The two ends
    StageUnlock stageUnlock = StageUnlock::None;
    /// The time that is shown and recorded for a win leaves the pauses out.
    bool timeLeavesOutPauses = false;
    /// When the smiley laughs after a win, if it does.
    std::optional<Duration> laughDelay = 1200ms;
    float completeShadowY = 290;
    Duration completeShadowDelay = 2500ms;
    bool completeShadowBehindScreen = false;
    /// The failure's sound is played at once, as well as by the screen that follows.
    bool playsFailSound = false;
};

// The forms that the levels of the last two episodes take. Each adds its rules to a level's own.

constexpr ClassicVariations laterForm(ClassicVariations own = {}) {
    own.rightWallX = 473;
    own.watchdogRaisesBalls = false;
    own.watchdogLocksCannon = true;
    own.timeLeavesOutPauses = true;
    return own;
}

constexpr ClassicVariations twoDevilForm(ClassicVariations own = {}) {
    own = laterForm(own);
    own.bubbles = false;
    own.timeLeavesOutPauses = false;
    return own;
}

using ClassicRecord = LevelRecord<ClassicVariations>;

} // namespace quobble
