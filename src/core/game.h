#pragma once

#include "core/results/progress_database.h"
#include "core/saves/save_files.h"
#include "core/saves/save_writer.h"
#include "core/settings.h"
#include "core/sound_model.h"
#include "engine/stage.h"

namespace quobble {

/// The screens that the back key and a resume treat specially. Each screen sets it itself.
enum class CurrentScreen { None, Menu, Slots, LevelFail };

/// Where the player came from: it decides where the tutorial ends and where Back leads from the options.
enum class Context { Menu, Play };

/// Everything that the scenes share.
struct Game {
    Game(const Platform& platform, Settings settings, Stage::SceneFactory makeScene);

    const Platform& platform() const { return stage.platform(); }
    ClockTime now() const { return platform().device.now(); }
    bool isOnline() const { return internet.value_or(false); }
    bool isLastLevel() const { return currLevel == levelCount(gameMode); }

    const Settings settings;
    /// Writes the saves and uses the table off the loop, in order. Before them, so that it outlives their jobs.
    SaveWriter writer;
    SoundModel sound;
    SaveFiles saves;
    ProgressDatabase progress;

    // ---- Where the player is

    GameMode gameMode = GameMode::Classic;
    /// The level being played, and its stage. The level sets both.
    int currLevel = 1;
    int mainLevel = 1;
    /// The level picked on a grid.
    std::optional<int> loadLevel;
    Context helpScreenFlag = Context::Menu;
    CurrentScreen currentScreen = CurrentScreen::None;
    /// Cleared while a pop-up is open, which silences the menu's buttons.
    bool buttonActive = true;
    /// Set while the promotion pop-up is open.
    bool fullAdFlag = false;

    // ---- What has happened in this run

    /// The next menu is the first since the launch or since a reset of all progress, and sets everything up.
    bool gameLoad = true;
    /// Nothing until the network check has answered.
    std::optional<bool> internet;
    /// Level starts since it was last set to 0.
    int retryCount = 0;
    /// The current level's best score before this attempt.
    int preHighScore = 0;
    /// Whether a level that has instructions shows them before play.
    bool showInst = true;
    /// The tip of the next level-complete screen, from 1.
    int tipNo = 1;
    /// How many tiny bombs were used.
    int tinyBombUsedFlag = 0;
    /// Cleared by the first promotion page, so that only one shows its banner.
    bool moreAppFlag = true;
    /// The item file's, as of the last menu or share.
    std::optional<DateStamp> shareDate;
    /// Set at the quit where some of the progress of this launch could not be written: what the player is to be told,
    /// which the host says as the game ends.
    std::optional<std::string> lostAtQuit;

    /// Last, so that the scenes end before anything they use.
    Stage stage;
};

} // namespace quobble
