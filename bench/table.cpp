#include "core/game_mode.h"
#include "core/saves/progress_database.h"
#include "desktop/documents.h"
#include "figures.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/core.h>
#include <linux/magic.h>
#include <sys/syscall.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <numeric>

// The method. A win's results go into the table of results before anything that the win opens, so the write of one
// finish is time that the result board waits for. Two tables of the game's layout, each with a row for every level,
// stand side by side in one folder on a disk: a memory file system takes a sync for nothing. Into one the game's own
// ProgressDatabase writes, prepared once as the first menu prepares it; into the other the peer writes, as earlier
// builds of the game did through the one connection that they kept open for the whole launch, in the log's mode, with
// only the finish's commit waiting for the disk. Both take the same finishes, each of another level with a higher score
// than the last, so that every one changes its row; after a few to warm up, 200 each are timed, from the call to its
// return, and each goes first in every other round, so that neither always finds the disk busy with the other's sync.
// Every call of fsync and fdatasync in the process during a finish is counted, whoever makes it.

namespace {

std::atomic<int> fsyncCalls{0};
std::atomic<int> fdatasyncCalls{0};

} // namespace

// The program's own, and exported (bench/CMakeLists.txt), so they come before the C library's for every library that
// it loads, SQLite's too: each call is counted on its way to the system. The parameters are named as the C library's
// declarations name them.
extern "C" int fsync(int fd) {
    ++fsyncCalls;
    return static_cast<int>(syscall(SYS_fsync, fd));
}

extern "C" int fdatasync(int fildes) {
    ++fdatasyncCalls;
    return static_cast<int>(syscall(SYS_fdatasync, fildes));
}

namespace quobble {
namespace {

constexpr int warmUps = 10;
constexpr int samples = 200;
/// A display's at 60 Hz.
constexpr Milliseconds refresh{1000.0 / 60};

/// The game's temporary directory, made in `parent`; nothing where it can't be made there.
std::unique_ptr<TemporaryDirectory> temporaryDirectoryIn(const std::filesystem::path& parent) {
    // It goes where the temporary directory is, which this variable names first.
    const char* const variable = "TMPDIR";
    const char* const was = std::getenv(variable);
    const std::optional<std::string> before = was ? std::optional<std::string>(was) : std::nullopt;
    setenv(variable, parent.c_str(), 1);
    std::unique_ptr<TemporaryDirectory> directory;
    try {
        directory = std::make_unique<TemporaryDirectory>();
    } catch (const std::exception&) {
    }
    if (before)
        setenv(variable, before->c_str(), 1);
    else
        unsetenv(variable);
    return directory;
}

bool isInMemory(const std::filesystem::path& directory) {
    struct statfs system {};
    if (statfs(directory.c_str(), &system) != 0)
        throw std::runtime_error("cannot tell the file system of " + directory.string());
    return system.f_type == TMPFS_MAGIC || system.f_type == RAMFS_MAGIC;
}

/// In the temporary directory, or where that is in memory, beside this program.
std::unique_ptr<TemporaryDirectory> folderOnADisk() {
    std::vector<std::string> tried;
    for (const std::filesystem::path& parent :
         {std::filesystem::temp_directory_path(), std::filesystem::read_symlink("/proc/self/exe").parent_path()}) {
        auto directory = temporaryDirectoryIn(parent);
        if (directory && !isInMemory(directory->path()))
            return directory;
        tried.push_back(parent.string());
    }
    throw std::runtime_error(fmt::format(
        "the table can't be measured on a disk: no folder could be made on one in {} or in {}", tried[0], tried[1]));
}

/// One of the run's finishes, each on another level than the last, and with a higher score than any before it.
struct Finish {
    GameMode mode;
    int levelNo;
    int score;
    int stars;
    std::chrono::seconds time;
};

Finish nthFinish(int n) {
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

    void write(const Finish& finish) {
        db_.exec("PRAGMA synchronous = FULL");
        SQLite::Transaction transaction(db_, SQLite::TransactionBehavior::IMMEDIATE);
        SQLite::Statement select(db_, "SELECT totalRetry, levelScore, totalStar, levelTime, levelBestTime FROM "
                                      "levelInfo WHERE GameMode = ? AND levelNo = ?");
        bindLevel(select, finish, 1);
        if (!select.executeStep())
            throw std::runtime_error("the peer's table has no row for a level");
        const int bestTime = select.getColumn(4).getInt();
        const auto time = static_cast<int>(finish.time.count());
        SQLite::Statement update(db_, "UPDATE levelInfo SET totalRetry = ?, levelScore = ?, totalStar = ?, "
                                      "levelTime = ?, levelBestTime = ? WHERE GameMode = ? AND levelNo = ?");
        update.bind(1, select.getColumn(0).getInt());
        update.bind(2, std::max(select.getColumn(1).getInt(), finish.score));
        update.bind(3, std::max(select.getColumn(2).getInt(), finish.stars));
        update.bind(4, select.getColumn(3).getInt() + time);
        update.bind(5, bestTime == 0 ? time : std::min(bestTime, time));
        bindLevel(update, finish, 6);
        update.exec();
        transaction.commit();
        db_.exec("PRAGMA synchronous = NORMAL");
    }

private:
    static void bindLevel(SQLite::Statement& statement, const Finish& finish, int first) {
        statement.bind(first, static_cast<int>(finish.mode));
        statement.bind(first + 1, finish.levelNo);
    }

    SQLite::Database db_;
};

/// Of every use that was timed.
struct Uses {
    std::vector<Milliseconds> times;
    std::vector<int> fsyncs;
    std::vector<int> fdatasyncs;

    void time(const std::function<void()>& use) {
        const int fsyncsBefore = fsyncCalls;
        const int fdatasyncsBefore = fdatasyncCalls;
        const auto start = Stopwatch::now();
        use();
        times.emplace_back(Stopwatch::now() - start);
        fsyncs.push_back(fsyncCalls - fsyncsBefore);
        fdatasyncs.push_back(fdatasyncCalls - fdatasyncsBefore);
    }

    /// Those that neither call made: a finish that isn't on the disk as it returns.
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

} // namespace

Figures measureTable() {
    const auto folder = folderOnADisk();
    const std::filesystem::path ownFolder = folder->path() / "opened";
    const std::filesystem::path peerFolder = folder->path() / "kept";
    std::filesystem::create_directory(ownFolder);
    std::filesystem::create_directory(peerFolder);

    // As the start and the first menu make it ready.
    ProgressDatabase progress(ownFolder);
    progress.requireReadable();
    progress.takeUpWaiting();
    progress.prepare();
    // The peer's table is the game's too, as the first menu leaves it.
    {
        ProgressDatabase made(peerFolder);
        made.prepare();
    }
    KeptOpenTable peer(peerFolder / "data.db");

    Uses own;
    Uses kept;
    Uses warmingUp;
    for (int n = 0; n < warmUps + samples; ++n) {
        const Finish finish = nthFinish(n);
        const auto ownUse = [&] {
            progress.recordFinish(finish.mode, finish.levelNo, finish.score, finish.stars, finish.time);
        };
        const auto peerUse = [&] { peer.write(finish); };
        Uses& ownTimes = n < warmUps ? warmingUp : own;
        Uses& peerTimes = n < warmUps ? warmingUp : kept;
        if (n % 2 == 0) {
            ownTimes.time(ownUse);
            peerTimes.time(peerUse);
        } else {
            peerTimes.time(peerUse);
            ownTimes.time(ownUse);
        }
    }
    // Every one of the peer's commits waits for the disk: one that made no call of either means the count is broken.
    if (kept.unsynced() != 0)
        throw std::runtime_error("the peer's commits made no call of fsync or fdatasync that this program saw: the "
                                 "count of them doesn't work in this build");

    const int ownUnsynced = own.unsynced();
    return {{.what = fmt::format("a finish, as the game writes it ({} times)", samples),
             .measured =
                 own.described() + (ownUnsynced == 0 ? "" : fmt::format("; {} not synced to the disk", ownUnsynced)),
             .target = fmt::format("within {:.1f} ms", refresh.count()),
             .reached = ownUnsynced == 0 && own.median() <= refresh},
            {.what = "a finish, the table kept open as earlier builds",
             .measured = kept.described(),
             .target = "the peer",
             .reached = true}};
}

} // namespace quobble
