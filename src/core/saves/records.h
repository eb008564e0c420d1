#pragma once

#include "core/date_stamp.h"
#include "core/game_mode.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

// What the save files hold. Fields are named as their keys, and start with the values of a new file.
namespace quobble {

/// Beyond any count or score that play can reach, and low enough to count on from without overflow. A count that play
/// raises stays here once it has come to it.
inline constexpr int largestSavedNumber = 2'000'000'000;

/// The numbers are the profile's.
enum class MusicSetting {
    /// As installed.
    On = 0,
    Off = 1,
    /// Switched back on by the player.
    OnAgain = 2,
};

struct Profile {
    /// The sum of the classic levels' best scores.
    int highScore = 0;
    /// Launches of the game.
    int gamePlayed = 1;
    /// Which layout the progress table has.
    int tableCreate = 1;
    MusicSetting musicMute = MusicSetting::On;
    bool soundMute = false;
    /// Presses of the classic levels' retry button.
    int levelFailCount = 0;
};

struct StageRecord {
    /// The highest level completed or skipped, or the last one of the stage before when this one has just opened.
    int level = 0;
};

/// How far the player has come in each stage of a mode. Stages count from 1.
struct StageProgress {
    /// Those of the mode's stages, with the coming-soon card: what the file holds after them is no concern of play.
    std::vector<StageRecord> records;
    /// Always that of its file.
    GameMode mode = GameMode::Classic;

    /// 0 for a stage without a record.
    int level(int stage) const;
    /// Never lowers it.
    void raise(int stage, int level);
};

/// How many entries of a mode's progress the game reads: the classic episodes with the coming-soon card, or the season.
constexpr int stageCount(GameMode mode) {
    return isSeasonal(mode) ? 1 : totalStage;
}

/// The highest level that a stage's entry can record: its last one, or for the coming-soon card, which older games
/// filled with copies of the card before it, the mode's last.
constexpr int mostStageLevel(GameMode mode, int stage) {
    return std::min(stage * levelsPerStage, levelCount(mode));
}

/// What a reset of all progress leaves alone.
struct Items {
    /// When the date was last stamped.
    std::optional<DateStamp> currDate;
    /// The tap that led to the last spin, and the clock at its draw.
    std::optional<DateStamp> slotDate;
    std::optional<DateStamp> slotDateOs;

    int metalBall = 1;
    int bouncyBall = 2;
    int tinyBomb = 2;

    /// 2 once classic level 100 or 110 has been completed.
    int season = 1;
    /// Above 0 when the player has asked for the special-ball hint to stay away.
    int hintTip = 0;
    /// The rate prompt shows only while this is 1.
    std::optional<int> rateUs;

    /// When the wait for the next share reward began.
    std::optional<DateStamp> shareDate;
    int twCount = 0;
    int mailCount = 0;
    int fbLikeCount = 0;
    int fbCount = 0;

    /// Clears `shareDate` and the four share counters.
    void endShareWait();
};

struct SeasonRecord {
    std::array<int, 2> skipCond{};
    /// Skip tokens left.
    int skipCount = 1;
    /// The sum of the season's best scores.
    int highScore = 0;
    /// Entries into the season.
    int modePlayed = 1;
};

} // namespace quobble
