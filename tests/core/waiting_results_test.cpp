#include "core/core_test.h"
#include "core/results/waiting_results.h"
#include "desktop/documents.h"
#include "support/files.h"

#include <fmt/format.h>

namespace quobble {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::HasSubstr;

/// A level won while another program holds the table, so that the win waits in its file beside the saves.
class WaitingFileTest : public CoreTest {
protected:
    /// The table stays held until `letGo`.
    void winWhileBusy(int level) {
        level_ = level;
        launchToMenu();
        other_ = std::make_unique<BusyTable>(savePath("data.db"));
        EXPECT_THAT(problemsOf([this] {
                        game().progress.recordStart(GameMode::Classic, level_);
                        game().progress.recordFinish(GameMode::Classic, level_, 2500, 3, 40s);
                    }),
                    HasSubstr("is held by another program"));
        ASSERT_TRUE(hasSave("waiting-results.txt"));
    }
    void letGo() { other_.reset(); }

    /// What the table holds of the level, once another launch has taken up what waits.
    int storedStarsAtTheNextLaunch() {
        letGo();
        launchToMenu();
        EXPECT_FALSE(hasSave("waiting-results.txt"));
        const int stars =
            sql(fmt::format("SELECT totalStar FROM levelInfo WHERE GameMode = 1 AND levelNo = {}", level_));
        quit();
        return stars;
    }

    int level_ = 0;
    std::unique_ptr<BusyTable> other_;
};

TEST_F(WaitingFileTest, AFileThatAnotherProgramDeletedOrReplacedIsWrittenAgainAtTheQuit) {
    const fs::path outside = savePath("elsewhere.txt");
    const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> changes = {
        {"deleted", [](const fs::path& file) { fs::remove(file); }},
        {"replaced", [](const fs::path& file) { writeFile(file, "[]"); }},
        // A link to what the game wrote is no file of its own, and the next launch would refuse it.
        {"a link to the same", [&outside](const fs::path& file) {
             fs::rename(file, outside);
             fs::create_symlink(outside, file);
         }}};
    int level = 12;
    for (const auto& [name, change] : changes) {
        SCOPED_TRACE(name);
        winWhileBusy(level++);
        change(savePath("waiting-results.txt"));
        EXPECT_EQ(problemsOf([this] { quit(); }), "");
        EXPECT_EQ(lostAtQuit(), std::nullopt);
        EXPECT_FALSE(fs::is_symlink(fs::symlink_status(savePath("waiting-results.txt"))));
        EXPECT_EQ(storedStarsAtTheNextLaunch(), 3);
        fs::remove(outside);
    }
}

// A launch takes up what waits before its first menu; a quit then, after another program deleted the file, writes it
// again, as every other quit does.
TEST_F(WaitingFileTest, AFileDeletedBeforeTheFirstMenuIsWrittenAgainAtTheQuit) {
    winWhileBusy(12);
    quit();
    letGo();
    launch();
    fs::remove(savePath("waiting-results.txt"));
    EXPECT_EQ(problemsOf([this] { quit(); }), "");
    EXPECT_EQ(lostAtQuit(), std::nullopt);
    EXPECT_EQ(storedStarsAtTheNextLaunch(), 3);
}

// Before the first menu the table is left as it is: only what waited from before is lost, and the quit names its file.
TEST_F(WaitingFileTest, AFileReplacedByAFolderBeforeTheFirstMenuIsNamedAtTheQuitAndNotTheTable) {
    winWhileBusy(12);
    quit();
    letGo();
    launch();
    fs::remove(savePath("waiting-results.txt"));
    fs::create_directory(savePath("waiting-results.txt"));
    problemsOf([this] { quit(); });
    EXPECT_EQ(lostAtQuit(), "the progress of this launch in " + savePath("waiting-results.txt").string() +
                                " is not kept, as it can't be written");
    fs::remove(savePath("waiting-results.txt"));
}

TEST_F(WaitingFileTest, AFileThatCantBeWrittenAgainIsNamedAtTheQuit) {
    const std::string lost =
        "the progress of this launch in " + savePath("data.db").string() + " is not kept, as it can't be written";
    const std::string unsaved = "can't save " + savePath("waiting-results.txt").string();
    {
        SCOPED_TRACE("a directory in its place");
        winWhileBusy(12);
        fs::remove(savePath("waiting-results.txt"));
        fs::create_directory(savePath("waiting-results.txt"));
        EXPECT_THAT(problemsOf([this] { quit(); }), HasSubstr(unsaved));
        EXPECT_EQ(lostAtQuit(), lost);
        letGo();
        fs::remove(savePath("waiting-results.txt"));
    }
    {
        SCOPED_TRACE("deleted, in a folder where nothing can be made");
        winWhileBusy(13);
        fs::remove(savePath("waiting-results.txt"));
        const Immutable folder(savePath(""));
        if (!folder.isSet()) {
            quit();
            GTEST_SKIP() << "the folder can't be made immutable here";
        }
        EXPECT_THAT(problemsOf([this] { quit(); }), HasSubstr(unsaved));
        EXPECT_EQ(lostAtQuit(), lost);
    }
}

// What the file holds is what the next launch takes up, values of no use and rows left out as they are, so a quit that
// wrote nothing loses nothing.
TEST_F(WaitingFileTest, AQuitBeforeTheFirstMenuLosesNothingOfWhatWaitsWithValuesOfNoUse) {
    launchToMenu();
    quit();
    const std::string waiting = savePath("waiting-results.txt").string();
    struct File {
        std::string content;
        std::string said;
    };
    const auto row = [](std::string_view score) {
        return fmt::format(R"({{"GameMode": 1, "levelNo": 12, "totalRetry": 1, "levelScore": {}, "totalStar": 3,
                               "levelTime": 40, "levelBestTime": 40}})",
                           score);
    };
    const File files[] = {
        {"[" + row(R"("x")") + "]",
         fmt::format("quobble: {}: \"levelScore\" of classic level 12 held a value of no use, and is now 0\n",
                     waiting)},
        {R"([{"GameMode": 1, "levelNo": 111}, )" + row("900") + "]",
         fmt::format("quobble: {}: 1 results that no play could make are left out\n", waiting)},
    };
    for (const auto& [content, said] : files) {
        SCOPED_TRACE(content);
        writeSave("waiting-results.txt", content);
        EXPECT_EQ(problemsOf([this] {
                      launch();
                      quit();
                  }),
                  said);
        EXPECT_EQ(lostAtQuit(), std::nullopt);
        EXPECT_EQ(readSave("waiting-results.txt"), content);
        level_ = 12;
        EXPECT_EQ(storedStarsAtTheNextLaunch(), 3);
        sql("UPDATE levelInfo SET totalStar = 0");
    }
}

// A file that can't be read as the results are written, as one that another program put a folder in the place of
// before this launch took it up, is left as it is: what the game holds stays held, and is written once it can be.
TEST(WaitingResultsFileTest, AFileThatCantBeReadAsTheyAreWrittenLosesNothingOfWhatIsHeld) {
    const TemporaryDirectory folder;
    const fs::path file = folder.path() / waitingResultsFile;
    WaitingResults waiting(file);
    waiting.add({GameMode::Classic, 12}, {.levelScore = 2500, .totalStar = 3});
    fs::create_directory(file);
    bool written = true;
    EXPECT_THAT(problemsOf([&] { written = waiting.writeFile(); }), HasSubstr(file.string()));
    EXPECT_FALSE(written);
    EXPECT_FALSE(waiting.isInFile());
    ASSERT_EQ(waiting.rows().size(), 1U);
    EXPECT_EQ(waiting.rows().begin()->second.totalStar, 3);

    fs::remove(file);
    EXPECT_TRUE(waiting.writeFile());
    EXPECT_THAT(readFile(file), HasSubstr("2500"));
}

} // namespace
} // namespace quobble
