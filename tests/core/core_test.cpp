#include "core/core_test.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>

namespace quobble {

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

int CoreTest::sql(const std::string& statement) {
    const SQLite::Database db(savePath("data.db").string(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    SQLite::Statement query(db, statement);
    return query.executeStep() ? query.getColumn(0).getInt() : 0;
}

BusyTable::BusyTable(const std::filesystem::path& file)
    : db_(std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE)) {
    db_->exec("BEGIN IMMEDIATE");
}

BusyTable::~BusyTable() {
    if (letGo_.joinable())
        letGo_.join();
    else
        db_->exec("COMMIT");
}

void BusyTable::letGoAfter(Duration time) {
    letGo_ = std::thread([this, time] {
        std::this_thread::sleep_for(time);
        db_->exec("COMMIT");
    });
}

LockedTable::LockedTable(const std::filesystem::path& file)
    : db_(std::make_unique<SQLite::Database>(file.string(), SQLite::OPEN_READWRITE)) {
    // The lock that a transaction takes as it first reads is kept after it.
    db_->exec("PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; SELECT count(*) FROM sqlite_schema; COMMIT");
}

LockedTable::~LockedTable() = default;

std::string problemsOf(const Action& action) {
    testing::internal::CaptureStderr();
    action();
    return testing::internal::GetCapturedStderr();
}

} // namespace quobble
