#include "support/level_test.h"
#include "support/observed_files.h"
#include "support/sync_watch.h"

#include <mutex>
#include <set>
#include <thread>

namespace quobble {
namespace {

/// Which threads the writes, syncs and deletions of the table, and the syncs of the saves and of their folder after a
/// deletion, ran on.
class OffTheLoop : public LevelTest {
protected:
    OffTheLoop() {
        const auto note = [this](const std::string&) {
            const std::scoped_lock lock(mutex_);
            tableThreads_.insert(std::this_thread::get_id());
        };
        files_.onWrite = note;
        files_.onSync = note;
        files_.onDelete = [note](const std::string& file, bool) { note(file); };
    }

    struct Threads {
        std::set<std::thread::id> table;
        std::set<std::thread::id> syncs;
    };

    Threads threadsOf(const std::function<void()>& play) {
        {
            const std::scoped_lock lock(mutex_);
            tableThreads_.clear();
            syncThreads_.clear();
        }
        {
            const SyncWatch watch([this](int, SyncCall) {
                const std::scoped_lock lock(mutex_);
                syncThreads_.insert(std::this_thread::get_id());
            });
            play();
        }
        const std::scoped_lock lock(mutex_);
        return {tableThreads_, syncThreads_};
    }

private:
    ObservedFiles files_;
    std::mutex mutex_;
    std::set<std::thread::id> tableThreads_;
    std::set<std::thread::id> syncThreads_;
};

// A disk that another program keeps busy holds up no tick: the launch, the start and the win write the table and the
// saves on the writer's thread alone.
TEST_F(OffTheLoop, NoWriteOfTheTableOrSyncOfASaveRunsOnTheLoopsThread) {
    const Threads started = threadsOf([this] { play("level1"); });
    const Threads won = threadsOf([this] { win(); });
    const std::thread::id loop = std::this_thread::get_id();
    for (const Threads& threads : {started, won}) {
        ASSERT_FALSE(threads.table.empty());
        ASSERT_FALSE(threads.syncs.empty());
        EXPECT_FALSE(threads.table.contains(loop));
        EXPECT_FALSE(threads.syncs.contains(loop));
    }
}

// The reset of all progress from the options screen too: its note, the table's emptying and the saves' deletions.
TEST_F(OffTheLoop, NorDoesTheResetOfAllProgress) {
    play("level1");
    win();
    open("options");
    tapOn("reset-but.png");
    const Threads reset = threadsOf([this] { answer(2); });
    ASSERT_EQ(sceneName(), "loadmenu");
    ASSERT_FALSE(hasSave("data.txt"));
    ASSERT_FALSE(reset.table.empty());
    ASSERT_FALSE(reset.syncs.empty());
    EXPECT_FALSE(reset.table.contains(std::this_thread::get_id()));
    EXPECT_FALSE(reset.syncs.contains(std::this_thread::get_id()));
}

} // namespace
} // namespace quobble
