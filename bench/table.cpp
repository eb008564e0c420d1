#include "core/game_mode.h"
#include "core/results/progress_database.h"
#include "core/saves/save_writer.h"
#include "desktop/documents.h"
#include "disk.h"
#include "figures.h"
#include "support/sync_watch.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <numeric>

// The method. A level counts its start in the table of results as it begins, so the write of one start is time that
// the level waits for before its first frame; a win's results go into the table before anything that the win opens, so
// the write of one finish is time that the result board waits for. Two tables of the game's layout, each with a row for
// every level, stand side by side in one folder on a disk: a memory file system takes a sync for nothing. Into one the
// game's own ProgressDatabase writes, prepared once as the first menu prepares it; into the other the peer writes, as
// earlier builds of the game did through the one connection that they kept open for the whole launch, in the log's
// mode, where only a finish's commit waits for the disk and a start's doesn't. The peer's start is the same update of
// the level's row as its finish, which raises the count of starts (totalRetry) alone. Both take the same levels, each
// another than the last, each started and then won with a higher score than any before it, so that every start and
// every finish changes its row; after a few to warm up, 200 starts and 200 finishes each are timed, from the call to
// its return, the game's until its writer's thread has made the use, and, apart, until the call returned on the
// calling thread, which is what the game's loop waits for; and the game's start and finish go first in every other
// round and the peer's in the others, so that neither always finds the disk busy with the other's sync. Every call of
// fsync and fdatasync in the process during a start or a finish is counted, whoever makes it.

namespace quobble {
namespace {

// Every sync of the process, heard by the program's own fsync and fdatasync, which SQLite's library calls too
// (bench/CMakeLists.txt) while the watch in `measureTable` lives.
std::atomic<int> fsyncCalls{0};
std::atomic<int> fdatasyncCalls{0};

constexpr int warmUps = 10;
constexpr int samples = 200;
constexpr int launchSamples = 50;
/// A display's at 60 Hz.
constexpr Milliseconds refresh{1000.0 / 60};

/// One of the run's levels, each another than the last, started and then won with a higher score than any before it.
struct Win {
    GameMode mode;
    int levelNo;
    int score;
    int stars;
    std::chrono::seconds time;
};

Win nthWin(int n) {
    const GameMode mode = allModes[static_cast<std::size_t>(n) % allModes.size()];
    const int round = n / static_cast<int>(allModes.size());
    return {.mode = mode,
            .levelNo = 1 + round * 7 % levelCount(mode),
            .score = 1000 + 10 * n,
            .stars = 1 + n % 3,
            .time = std::chrono::seconds{5 + n % 40}};
}

/// The peer: the table kept open for the whole launch in the log's mode, in which only a finish's commit waits for the
/// disk, as earlier builds of the game wrote it.
class KeptOpenTable {
public:
    explicit KeptOpenTable(const std::filesystem::path& file) : db_(file, SQLite::OPEN_READWRITE) {
        if (db_.execAndGet("PRAGMA journal_mode = WAL").getString() != "wal")
            throw std::runtime_error("the peer's table would not turn its log on");
        db_.exec("PRAGMA synchronous = NORMAL");
    }

    void start(const Win& win) {
        change(win, [](Row row) {
            ++row.totalRetry;
            return row;
        });
    }

    void finish(const Win& win) {
        db_.exec("PRAGMA synchronous = FULL");
        const auto time = static_cast<int>(win.time.count());
        change(win, [&](Row row) {
            row.levelScore = std::max(row.levelScore, win.score);
            row.totalStar = std::max(row.totalStar, win.stars);
            row.levelTime += time;
            row.levelBestTime = row.levelBestTime == 0 ? time : std::min(row.levelBestTime, time);
            return row;
        });
        db_.exec("PRAGMA synchronous = NORMAL");
    }

private:
    /// What a start or a finish changes of a level's row.
    struct Row {
        int totalRetry;
        int levelScore;
        int totalStar;
        int levelTime;
        int levelBestTime;
    };

    /// Reads the level's row and writes it back as `changed` makes it, in one transaction.
    void change(const Win& win, const std::function<Row(Row)>& changed) {
        SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement select(db_, "SELECT totalRetry, levelScore, totalStar, levelTime, levelBestTime FROM "
                                      "levelInfo WHERE GameMode = ? AND levelNo = ?");
        bindLevel(select, win, 1);
        if (!select.executeStep())
            throw std::runtime_error("the peer's table has no row for a level");
        const Row row = changed({.totalRetry = select.getColumn(0).getInt(),
                                 .levelScore = select.getColumn(1).getInt(),
                                 .totalStar = select.getColumn(2).getInt(),
                                 .levelTime = select.getColumn(3).getInt(),
                                 .levelBestTime = select.getColumn(4).getInt()});
        SQLite::Statement update(db_, "UPDATE levelInfo SET totalRetry = ?, levelScore = ?, totalStar = ?, "
                                      "levelTime = ?, levelBestTime = ? WHERE GameMode = ? AND levelNo = ?");
        update.bind(1, row.totalRetry);
        update.bind(2, row.levelScore);
        update.bind(3, row.totalStar);
        update.bind(4, row.levelTime);
        update.bind(5, row.levelBestTime);
        bindLevel(update, win, 6);
        if (update.exec() != 1)
            throw std::runtime_error("the peer's table did not change a level's row");
        transaction.commit();
    }

    static void bindLevel(SQLite::Statement& statement, const Win& win, int first) {
        statement.bind(first, static_cast<int>(win.mode));
        statement.bind(first + 1, win.levelNo);
    }

    SQLite::Database db_;
};

/// Of every use that was timed.
struct Uses {
    std::vector<Milliseconds> times;
    /// Of the game's: how long the call took on the calling thread, the loop's in the game, while the writer's thread
    /// made the use.
    std::vector<Milliseconds> returns;
    std::vector<int> fsyncs;
    std::vector<int> fdatasyncs;

    /// Where `done` is given, `times` runs until it returns, and `returns` until the use itself did.
    void time(const std::function<void()>& use, const std::function<void()>& done = {}) {
        const int fsyncsBefore = fsyncCalls;
        const int fdatasyncsBefore = fdatasyncCalls;
        const auto start = Stopwatch::now();
        use();
        if (done) {
            returns.emplace_back(Stopwatch::now() - start);
            done();
        }
        times.emplace_back(Stopwatch::now() - start);
        fsyncs.push_back(fsyncCalls - fsyncsBefore);
        fdatasyncs.push_back(fdatasyncCalls - fdatasyncsBefore);
    }

    /// Those that neither call made: a use that isn't on the disk as it returns.
    int unsynced() const {
        int count = 0;
        for (std::size_t use = 0; use < times.size(); ++use)
            count += fsyncs[use] + fdatasyncs[use] == 0 ? 1 : 0;
        return count;
    }

    Milliseconds median() const {
        std::vector<Milliseconds> sorted = times;
        std::ranges::sort(sorted);
        return sorted[sorted.size() / 2];
    }

    std::string described() const {
        const auto perUse = [](const std::vector<int>& calls) {
            const auto [fewest, most] = std::ranges::minmax(calls);
            if (fewest == most)
                return fmt::format("{}", fewest);
            const double mean = std::accumulate(calls.begin(), calls.end(), 0.0) / static_cast<double>(calls.size());
            return fmt::format("{:.2f} ({}-{})", mean, fewest, most);
        };
        return fmt::format("{:.2f} ms, worst {:.2f} ms; each {} fdatasync, {} fsync", median().count(),
                           std::ranges::max(times).count(), perUse(fdatasyncs), perUse(fsyncs));
    }
};

/// One kind of use, a start or a finish, by the game and by the peer.
struct Timed {
    /// As the report names it.
    std::string_view what;
    /// Whether it is on the disk as it returns, in the game and in the peer.
    bool durable;
    Uses own;
    Uses kept;

    /// In round `n`, which counts only once the warm-up is over.
    /// The game's use is timed until `ownDone` returns, which waits for its writer.
    void time(int n, const std::function<void()>& ownUse, const std::function<void()>& ownDone,
              const std::function<void()>& peerUse) {
        Uses warmingUp;
        Uses& ownTimes = n < warmUps ? warmingUp : own;
        Uses& peerTimes = n < warmUps ? warmingUp : kept;
        if (n % 2 == 0) {
            ownTimes.time(ownUse, ownDone);
            peerTimes.time(peerUse);
        } else {
            peerTimes.time(peerUse);
            ownTimes.time(ownUse, ownDone);
        }
    }

    /// The game's, and the peer's beside it.
    Figures figures() const {
        // Every one of the peer's durable commits waits for the disk: one that made no call of either means the count
        // is broken.
        if (durable && kept.unsynced() != 0)
            throw std::runtime_error("the peer's commits made no call of fsync or fdatasync that this program saw: the "
                                     "count of them doesn't work in this build");
        const int ownUnsynced = durable ? own.unsynced() : 0;
        const Milliseconds most = std::ranges::max(own.returns);
        std::vector<Milliseconds> returns = own.returns;
        std::ranges::sort(returns);
        return {
            {.what = fmt::format("{}, on the loop's thread, until the call returns ({} times)", what, samples),
             .measured = fmt::format("{:.3f} ms, worst {:.3f} ms", returns[returns.size() / 2].count(), most.count()),
             .target = fmt::format("within {:.1f} ms at worst", refresh.count()),
             .reached = most <= refresh},
            {.what = fmt::format("{}, as the game writes it, until its writer is done ({} times)", what, samples),
             .measured =
                 own.described() + (ownUnsynced == 0 ? "" : fmt::format("; {} not synced to the disk", ownUnsynced)),
             .target = fmt::format("within {:.1f} ms", refresh.count()),
             .reached = ownUnsynced == 0 && own.median() <= refresh},
            {.what = fmt::format("{}, the table kept open as earlier builds", what),
             .measured = kept.described(),
             .target = "the peer",
             .reached = true}};
    }
};

} // namespace

Figures measureTable() {
    const SyncWatch syncs([](int, SyncCall call) { ++(call == SyncCall::Fsync ? fsyncCalls : fdatasyncCalls); });
    const auto folder = folderOnADisk("the table");
    const std::filesystem::path ownFolder = folder->path() / "opened";
    const std::filesystem::path peerFolder = folder->path() / "kept";
    std::filesystem::create_directory(ownFolder);
    std::filesystem::create_directory(peerFolder);

    // As the start and the first menu make it ready.
    SaveWriter writer;
    ProgressDatabase progress(ownFolder, writer);
    progress.requireReadable();
    progress.takeUpWaiting();
    progress.prepare();
    // The peer's table is the game's too, as the first menu leaves it.
    {
        ProgressDatabase made(peerFolder, writer);
        made.prepare();
    }
    KeptOpenTable peer(peerFolder / "data.db");

    Timed starts{.what = "a start", .durable = false};
    Timed finishes{.what = "a finish", .durable = true};
    for (int n = 0; n < warmUps + samples; ++n) {
        const Win win = nthWin(n);
        const auto written = [&writer] { writer.finish(); };
        starts.time(
            n, [&] { progress.recordStart(win.mode, win.levelNo); }, written, [&] { peer.start(win); });
        finishes.time(
            n, [&] { progress.recordFinish(win.mode, win.levelNo, win.score, win.stars, win.time); }, written,
            [&] { peer.finish(win); });
    }
    Figures figures = starts.figures();
    const Figures ofFinishes = finishes.figures();
    figures.insert(figures.end(), ofFinishes.begin(), ofFinishes.end());

    // The first use of a launch, which always has SQLite check the whole file, of the table as those uses left it.
    Uses launches;
    for (int n = 0; n < warmUps + launchSamples; ++n) {
        Uses warmingUp;
        (n < warmUps ? warmingUp : launches).time([&writer, &ownFolder] {
            ProgressDatabase launched(ownFolder, writer);
            launched.requireReadable();
            launched.takeUpWaiting();
            launched.prepare();
        });
    }
    // The loop waits for it as the first menu opens, and the loading screen shows no new frame until it is done.
    figures.push_back(
        {.what = fmt::format("the launch's use of the table, which checks it whole ({} times)", launchSamples),
         .measured = launches.described(),
         .target = fmt::format("within {:.1f} ms", refresh.count()),
         .reached = launches.median() <= refresh});
    return figures;
}

} // namespace quobble
