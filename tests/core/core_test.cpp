/*
 * Gives tests short ways to bring the game to a known state and to read its progress back, through
 * the running game or straight from its files. Raw SQL runs on connections opened for one call, so
 * it sees what has reached the file.
 */
#include "core/core_test.h"
#include "core/results/table_file.h"
#include "core/saves/save_writer.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace quobble {

// A failed assertion returns from here alone; the calling test runs on unless it checks for the
// failure.
void CoreTest::launchToMenu() {
    launch();
    wait(500ms);
    ASSERT_EQ(sceneName(), "menu");
}

Group& CoreTest::enterEmptyLevel(GameMode mode, int level) {
    // The options scene has no timers, so nothing misses its nodes.
    open("options");
    stage().scene()->root().clear();
    game().helpScreenFlag = Context::Play;
    game().gameMode = mode;
    game().currLevel = level;
    game().mainLevel = stageOf(level);
    game().preHighScore = game().progress.recordStart(mode, level);
    takeSounds();
    return stage().scene()->root();
}

nlohmann::json CoreTest::savedJson(const std::string& file) {
    return nlohmann::json::parse(readSave(file));
}

// Takes a single step: a statement that yields no row is complete after it and gives 0.
int CoreTest::sql(const std::string& statement) {
    const SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Statement query(db, statement);
    return query.executeStep() ? query.getColumn(0).getInt() : 0;
}

void CoreTest::win(int levelNo, int score, int stars, std::chrono::seconds time) {
    game().progress.recordStart(GameMode::Classic, levelNo);
    game().progress.recordFinish(GameMode::Classic, levelNo, score, stars, time);
}

std::string CoreTest::shownRow(int levelNo) {
    const LevelInfo row = game().progress.level(GameMode::Classic, levelNo);
    return fmt::format("{}, {}, {}, {}, {}", row.totalRetry, row.levelScore, row.totalStar, row.levelTime.count(),
                       row.levelBestTime.count());
}

// Keeps the order and separators of `shownRow`, so that the two compare as strings. One NULL
// column would make the whole joined text NULL.
std::string CoreTest::storedRow(int levelNo, const std::string& file) {
    const SQLite::Database db(savePath(file).string());
    SQLite::Statement query(db, "SELECT totalRetry || ', ' || levelScore || ', ' || totalStar || ', ' || levelTime || "
                                "', ' || levelBestTime FROM levelInfo WHERE GameMode = 1 AND levelNo = ?");
    query.bind(1, levelNo);
    return query.executeStep() ? query.getColumn(0).getString() : "no row";
}

ResetOutcome resetAndSettle(const SaveFiles& saves, ProgressDatabase& progress, SaveWriter& writer) {
    std::optional<ResetOutcome> heard;
    resetAllProgress(saves, progress, writer, [&heard](const ResetOutcome& outcome) { heard = outcome; });
    // The callback writes to a local, so it has to run before this function returns.
    writer.finishAndDrain();
    if (!heard)
        throw std::logic_error("the reset never said how it went");
    return *heard;
}

std::string problemsOf(const Action& action) {
    // GoogleTest captures stderr once at a time, so `action` must not start a capture itself.
    testing::internal::CaptureStderr();
    action();
    // What the game's writer says of the action is said by then.
    GameTest::finishRunningGamesWrites();
    return testing::internal::GetCapturedStderr();
}

std::unique_ptr<SQLite::Database> readUnderWayInTheLogsMode(const std::filesystem::path& file) {
    auto db = openTable(file, 0);
    // The mode comes before BEGIN, as SQLite can't switch to WAL inside a transaction. BEGIN keeps
    // the read open after the SELECT ends, for as long as the caller holds the connection.
    db->exec("PRAGMA journal_mode = WAL; CREATE TABLE IF NOT EXISTS levelInfo (id INTEGER PRIMARY KEY); BEGIN; "
             "SELECT * FROM levelInfo");
    return db;
}

} // namespace quobble
