#include "core/core_test.h"
#include "support/level_test.h"
#include "support/observed_files.h"

#include <nlohmann/json.hpp>

#include <array>
#include <set>

namespace quobble {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

/// A level won on a full disk, which is freed, or not, before the quit.
class FullDisk : public LevelTest {
protected:
    /// The saves that a win writes. The results that can't go into the table wait in a file beside them.
    static constexpr std::array written{"game-data.txt", "data.txt", "waiting-results.txt"};

    /// The table's writes fail, and no save can be replaced: a directory stands in the place of each.
    void fillDisk() {
        files_.diskFull = true;
        for (const std::string file : written) {
            if (hasSave(file))
                fs::rename(savePath(file), savePath(file + ".held"));
            fs::create_directory(savePath(file));
        }
    }
    /// Each save is again as it was before the disk was full.
    void freeDisk() {
        files_.diskFull = false;
        for (const std::string file : written) {
            fs::remove(savePath(file));
            if (hasSave(file + ".held"))
                fs::rename(savePath(file + ".held"), savePath(file));
        }
    }

    /// Wins level 1 on the full disk, which says so, while the screens count the win all the same.
    void winWhileFull() {
        play("level1");
        fillDisk();
        EXPECT_THAT(problemsOf([this] { win(); }), HasSubstr("can't save"));
        won_ = recorded();
        EXPECT_EQ(won_.totalStar, 3);
        EXPECT_GT(won_.levelBestTime, 0s);
        EXPECT_EQ(stageProgress().level(1), 1);
    }

    LevelInfo won_;
    /// Before the game opens the table.
    ObservedFiles files_;
};

TEST_F(FullDisk, AWinIsKeptWhenTheDiskIsFreedBeforeTheQuit) {
    winWhileFull();
    freeDisk();
    // The result goes into the table before the unlock into the saves, as in play.
    std::set<int> reachedWhileTheTableIsWritten;
    files_.onWrite = [&](const std::string& file) {
        if (file.ends_with("data.db"))
            reachedWhileTheTableIsWritten.insert(
                nlohmann::json::parse(readSave("data.txt")).at(0).at("level").get<int>());
    };
    EXPECT_EQ(problemsOf([this] { quit(); }), "");
    files_.onWrite = nullptr;
    EXPECT_EQ(reachedWhileTheTableIsWritten, std::set{0});
    EXPECT_FALSE(lostAtQuit());
    EXPECT_FALSE(hasSave("waiting-results.txt"));

    open("menu");
    const LevelInfo kept = game().progress.level(GameMode::Classic, 1);
    EXPECT_EQ(std::tuple(kept.levelScore, kept.totalStar, kept.levelBestTime),
              std::tuple(won_.levelScore, won_.totalStar, won_.levelBestTime));
    EXPECT_EQ(stageProgress().level(1), 1);
    EXPECT_EQ(game().saves.profile().read().highScore, won_.levelScore);
}

TEST_F(FullDisk, AWinThatCantBeKeptAtTheQuitIsToldInOneLineThatNamesEachFile) {
    winWhileFull();
    open("menu");
    // Escape at the menu.
    const std::string said = problemsOf([this] { back(); });
    EXPECT_FALSE(isRunning());
    const std::string lost = "the progress of this launch in " + savePath("data.db").string() + ", " +
                             savePath("game-data.txt").string() + " and " + savePath("data.txt").string() +
                             " is not kept, as they can't be written";
    EXPECT_EQ(said, "quobble: " + lost + "\n");
    EXPECT_EQ(lostAtQuit(), lost);
    freeDisk();
}

} // namespace
} // namespace quobble
