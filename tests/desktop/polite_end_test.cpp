#include "core/saves/save_writer.h"
#include "desktop/child_process.h"
#include "desktop/window/polite_end.h"
#include "desktop/window/sdl_start.h"
#include "engine/disk_work.h"
#include "engine/regular_file.h"
#include "levels/common/cannon.h"
#include "support/files.h"
#include "support/window_test.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ranges>
#include <thread>

namespace quobble {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

const fs::path heldUpSaves = "/saves/of/a/game/that/is/held/up";
const std::string unwrittenLine =
    "quobble: the game was held up as it ended, and stops before its last writes of the "
    "saves in " +
    heldUpSaves.string() + ": a save that it couldn't write there, or that another program deleted, is not kept\n";

/// How a process that heard a polite end, and was then held up for ever, ended.
struct Ending {
    /// The signal that ended it, if one did, and its status otherwise.
    std::optional<int> signal;
    std::optional<int> status;
    std::string said;
};

/// Runs `heldUp` in a child that hears the first of the signals, and then the others, with a polite end of its own, and
/// then waits for ever, as a loop that never comes back to its frames does.
Ending endHeldUp(const std::function<void()>& heldUp, const std::vector<int>& signals = {SIGTERM}) {
    const TemporaryDirectory files;
    const fs::path said = files.path() / "said";
    const pid_t child = fork();
    if (child < 0)
        throw std::system_error(errno, std::generic_category(), "cannot fork");
    if (child == 0) {
        const int file = open(said.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        dup2(file, STDERR_FILENO);
        const PoliteEnd politeEnd(heldUpSaves);
        std::raise(signals.front());
        heldUp();
        for (const int signal : signals | std::views::drop(1))
            std::raise(signal);
        for (;;)
            pause();
    }
    int status = 0;
    if (!eventually([&] { return waitpid(child, &status, WNOHANG) == child; })) {
        kill(child, SIGKILL);
        waitpid(child, &status, 0);
    }
    return {.signal = WIFSIGNALED(status) ? std::optional(WTERMSIG(status)) : std::nullopt,
            .status = WIFEXITED(status) ? std::optional(WEXITSTATUS(status)) : std::nullopt,
            .said = readFile(said)};
}

/// Straight to stderr, in one call, so that the child's end finds the line whole or not at all.
void sayInChild(std::string_view line) {
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, line.data(), line.size());
}

// Held up before its quit has written what the game holds, the game ends all the same, and says what may not be kept
// and where; once the quit has written it, there is nothing to say. The signal ends it, which tells whoever sent it
// that the game didn't end as asked, unless the quit kept everything, which is all that was asked.
TEST(PoliteEnd, AGameHeldUpEndsAfterItsGraceAndSaysWhatItLeavesUnwritten) {
    // Where the sound card's libraries have stderr lead nowhere while they try each device, as they may when they hold
    // the game up.
    const Ending unwritten = endHeldUp([] { static const Hush hush; });
    EXPECT_EQ(unwritten.signal, SIGTERM);
    EXPECT_EQ(unwritten.said, unwrittenLine);
    const Ending lost = endHeldUp([] { PoliteEnd::quitHasWritten(false); });
    EXPECT_EQ(lost.signal, SIGTERM);
    EXPECT_EQ(lost.said, "");
    const Ending kept = endHeldUp([] { PoliteEnd::quitHasWritten(true); });
    EXPECT_EQ(kept.signal, std::nullopt);
    EXPECT_EQ(kept.status, EXIT_SUCCESS);
    EXPECT_EQ(kept.said, "");
    // The alarm goes to a thread that blocks the signal, which the signal must reach all the same.
    const Ending elsewhere = endHeldUp([] {
        sigset_t signals;
        sigemptyset(&signals);
        sigaddset(&signals, SIGTERM);
        pthread_sigmask(SIG_SETMASK, &signals, nullptr);
        std::thread([] {
            for (;;)
                pause();
        }).detach();
        sigemptyset(&signals);
        sigaddset(&signals, SIGALRM);
        pthread_sigmask(SIG_SETMASK, &signals, nullptr);
    });
    EXPECT_EQ(elsewhere.signal, SIGTERM);
    EXPECT_EQ(elsewhere.said, unwrittenLine);
}

// A player who presses Ctrl-C again means it: the game ends at once, however long the write that holds it up, and says
// what it leaves unwritten. A logout, which may send SIGTERM and SIGHUP together, still waits for the write.
TEST(PoliteEnd, ASecondSigintEndsTheGameAtOnceAndOtherSignalsWaitForTheWrite) {
    const Ending interrupted = endHeldUp([] { static const DiskWork neverEnds; }, {SIGINT, SIGINT});
    EXPECT_EQ(interrupted.signal, SIGINT);
    EXPECT_EQ(interrupted.said, unwrittenLine);
    for (const std::vector<int>& signals : {std::vector{SIGTERM, SIGHUP}, std::vector{SIGTERM, SIGTERM}}) {
        SCOPED_TRACE(signals.back());
        const Ending ending = endHeldUp(
            [] {
                // Outlives the loop, which the test holds up for ever.
                static SaveWriter writer;
                writer.post([] {
                    std::this_thread::sleep_for(PoliteEnd::grace + 1s);
                    sayInChild("the write has ended\n");
                });
            },
            signals);
        EXPECT_EQ(ending.signal, SIGTERM);
        EXPECT_EQ(ending.said, "the write has ended\n" + unwrittenLine);
    }
}

// The copy of stderr that the line goes to is the game's alone: a program that the game starts, such as the handler of
// a link, which may outlive it, would otherwise keep the game's output open.
TEST(PoliteEnd, NoProgramThatTheGameStartsInheritsItsCopyOfStderr) {
    const TemporaryDirectory files;
    const fs::path said = fs::canonical(files.path()) / "said";
    writeFile(said, "");
    const FileDescriptor saidFile(open(said.c_str(), O_WRONLY | O_CLOEXEC));
    const FileDescriptor testsStderr(fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0));
    dup2(saidFile.get(), STDERR_FILENO);
    const PoliteEnd politeEnd(heldUpSaves);
    // From here, only the polite end's copy leads to the file.
    dup2(testsStderr.get(), STDERR_FILENO);
    std::optional<ChildProcess> child =
        ChildProcess::start({.command = {"sh", "-c", R"(ls -l "/proc/$$/fd/" | grep -c -F -- "$SAID")"},
                             .variables = {"SAID=" + said.string()},
                             .answers = true});
    ASSERT_TRUE(child);
    const auto deadline = std::chrono::steady_clock::now() + 60s;
    EXPECT_EQ(child->line(deadline, 16), std::optional<std::string>("0"));
    child->end(deadline);
}

// A write that takes longer than the grace goes to its end, whether the loop makes it, as at the start and the quit, or
// the writer's jobs do, and only what holds the game up after it counts.
TEST(PoliteEnd, AWriteUnderWayIsNeverCut) {
    const std::map<std::string, std::function<void()>> writes{
        {"on the loop",
         [] {
             DiskWork writing;
             std::this_thread::sleep_for(PoliteEnd::grace + 1s);
             // Moved, as the writer's jobs are, it still marks the write.
             const DiskWork stillWriting = std::move(writing);
             std::this_thread::sleep_for(1s);
             sayInChild("the write has ended\n");
         }},
        {"by the writer",
         [] {
             // Outlives the loop, which the test holds up for ever.
             static SaveWriter writer;
             writer.post([] { std::this_thread::sleep_for(1s); });
             writer.post([] {
                 std::this_thread::sleep_for(PoliteEnd::grace + 1s);
                 sayInChild("the write has ended\n");
             });
         }},
    };
    for (const auto& [where, write] : writes) {
        SCOPED_TRACE(where);
        const Ending ending = endHeldUp(write);
        EXPECT_EQ(ending.signal, SIGTERM);
        EXPECT_EQ(ending.said, "the write has ended\n" + unwrittenLine);
    }
}

/// A disk whose every sync takes as long as a file says, while the file says so.
class SlowDisk {
public:
    /// For the program that is to have it.
    std::vector<std::string> environment() const {
        return {"LD_PRELOAD=" + builtProgram("libquobble-slow-syncs.so"),
                // The library goes ahead of AddressSanitizer's, which it doesn't use.
                "ASAN_OPTIONS=verify_asan_link_order=0", "QUOBBLE_SLOW_SYNCS=" + switch_.string()};
    }
    void slowDown(std::chrono::milliseconds delay) const { writeFile(switch_, std::to_string(delay.count())); }
    /// How many syncs were slowed so far.
    long slowed() const { return exists(heard_) ? std::ranges::count(readFile(heard_), '\n') : 0; }

private:
    TemporaryDirectory folder_;
    fs::path switch_ = folder_.path() / "slow";
    fs::path heard_ = folder_.path() / "slow.heard";
};

class WindowOnASlowDisk : public WindowTest {
protected:
    fs::path saves() const { return dataHome.path() / "quobble"; }

    /// Expects the game to end well and to have said only that, with no write of its left cut short, as a draft or a
    /// table's journal.
    void endsWellAndLeavesNoWriteHalfDone(const std::string& said = "") {
        EXPECT_EQ(program->exitCode(), 0);
        EXPECT_EQ(program->errors(), said);
        for (const auto& file : fs::directory_iterator(saves())) {
            const std::string name = file.path().filename().string();
            EXPECT_THAT(name, testing::Not(testing::HasSubstr(".new-")));
            EXPECT_THAT(name, testing::Not(testing::EndsWith("-journal")));
        }
    }

    /// The stars that the table holds for a level of the first episode.
    int starsInTable(int levelNo) const {
        const SQLite::Database table((saves() / "data.db").string());
        SQLite::Statement query(table, "SELECT totalStar FROM levelInfo WHERE GameMode = 1 AND levelNo = ?");
        query.bind(1, levelNo);
        return query.executeStep() ? query.getColumn(0).getInt() : 0;
    }

    /// Through the story and the tutorial, which a new player sits through before the first level.
    void comeToTheFirstLevel() {
        click("playButton", 1500ms);
        clickAt(frameCentre, 1500ms);
        clickAt(centreOf(*findAll("level-bg.jpg").at(0)), 0s);
        runAloneUntil([&] { return sceneName() == "storyline"; }, "the story");
        runAlone(300ms);
        clickAt(frameCentre, 0s);
        clickAt(frameCentre, 2500ms);
        clickAt(frameCentre, 0s);
        runAloneUntil([&] { return sceneName() == "help"; }, "the tutorial");
        runAlone(1500ms);
        for (const char* page : {"steps1.png", "steps2.png", "steps3.png"})
            click(page);
        dragFrom({Cannon::x, Cannon::startY}, {Cannon::x, 140});
        clickAt({240, 173}, 0s);
        runAloneUntil([&] { return shows("tap-to-continue.png"); }, "the practice shot");
        runAlone(500ms);
        for (const char* label : {"tap-to-continue.png", "nextButton", "nextButton", "tap-to-continue.png"})
            click(label);
        click("steps6.png", 0s);
        runAloneUntil([&] { return sceneName() == "level1"; }, "the first level");
        runAlone(1500ms);
    }

    SlowDisk disk;
};

// With each sync as slow as a failing disk's, a win that the board shows is still being written when the player's
// desktop asks the game to end, and the game ends once it is written, and well.
TEST_F(WindowOnASlowDisk, APoliteEndWaitsForTheWinsWrite) {
    std::vector<std::string> command = disk.environment();
    command.emplace_back("QUOBBLE_RENDERER=software");
    start(command);
    comeToTheFirstLevel();
    dragFrom({Cannon::x, Cannon::startY}, {Cannon::x + 5, 225}, 0s);
    disk.slowDown(1500ms);
    clickAt({425, 263}, 0s);
    runAloneUntil([&] { return shows("star-big.png"); }, "the win");
    ASSERT_TRUE(eventually([&] { return disk.slowed() > 0; }));
    program->signal(SIGTERM);
    const long slowedBeforeTheEnd = disk.slowed();
    endsWellAndLeavesNoWriteHalfDone();
    EXPECT_GT(disk.slowed(), slowedBeforeTheEnd) << "the win's write had ended before the end was asked";
    EXPECT_GT(starsInTable(1), 0);
}

// The start's writes, which delete the drafts that a cut write left, are not cut either, though the loop that would
// hear the end doesn't run yet.
TEST_F(WindowOnASlowDisk, APoliteEndWaitsForTheStartsWrites) {
    fs::create_directories(saves());
    std::vector<fs::path> drafts;
    for (const char* number : {"00000001", "00000002", "00000003", "00000004", "00000005"}) {
        drafts.push_back(saves() / (std::string("game-data.txt.new-") + number));
        writeFile(drafts.back(), "{}");
    }
    disk.slowDown(1500ms);
    std::vector<std::string> command = disk.environment();
    command.emplace_back("QUOBBLE_RENDERER=software");
    launchBoth(command);
    ASSERT_TRUE(eventually([&] { return disk.slowed() > 0; }));
    program->signal(SIGTERM);
    endsWellAndLeavesNoWriteHalfDone();
    EXPECT_TRUE(std::ranges::none_of(drafts, [](const fs::path& draft) { return exists(draft); }));
}

// The quit's own writes, which make again the saves that another program deleted with their folder, are not cut
// either.
TEST_F(WindowOnASlowDisk, APoliteEndWaitsForTheQuitsWrites) {
    std::vector<std::string> command = disk.environment();
    command.emplace_back("QUOBBLE_RENDERER=software");
    start(command);
    fs::remove_all(saves());
    disk.slowDown(1500ms);
    program->signal(SIGTERM);
    endsWellAndLeavesNoWriteHalfDone("quobble: " + (saves() / "data.db").string() +
                                     " was deleted by another program; it is made anew with every result that the game "
                                     "holds\n");
    EXPECT_GT(disk.slowed(), PoliteEnd::grace / 1500ms);
    EXPECT_TRUE(exists(saves() / "data.db"));
    EXPECT_TRUE(exists(saves() / "game-data.txt"));
}

} // namespace
} // namespace quobble
