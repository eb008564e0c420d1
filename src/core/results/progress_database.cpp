/*
 * Lets the loop count results without waiting for the disk. A record goes onto unkept_ and, with
 * its number, to the writer, whose job hands it to the table and then shows the rows along with
 * the last number kept. The loop's rows() takes what was shown, drops the records already in it
 * and counts the rest on top; single levels and totals are read from there. Other uses of the
 * table's contents run through runOnWriter too, so what they change is shown as well.
 */
#include "core/results/progress_database.h"

#include "core/results/results_table.h"
#include "core/saves/records.h"
#include "core/saves/save_writer.h"

#include <algorithm>

namespace quobble {

using std::chrono::seconds;
using namespace std::chrono_literals;

namespace {

/// Within what a sum of the table gives.
int sumOf(std::int64_t value) {
    // Limited while still 64 bits wide, so that the cast can't wrap a large sum round to a wrong
    // number.
    return static_cast<int>(std::min<std::int64_t>(value, largestSavedNumber));
}

} // namespace

ProgressDatabase::ProgressDatabase(const std::filesystem::path& directory, SaveWriter& writer)
    : writer_(writer), table_(std::make_unique<ResultsTable>(directory)) {}

ProgressDatabase::~ProgressDatabase() {
    // The posted jobs hold `this` and use table_, so they must end before any member is destroyed.
    writer_.finish();
}

void ProgressDatabase::show() const {
    Shown now{.rows = table_->shown(), .kept = keptRecord_};
    // Locked only once the rows are gathered, so that the loop waits for no more than a move. Rows
    // that the loop hasn't taken yet are simply replaced by the newer ones.
    const std::scoped_lock lock(shownMutex_);
    shown_ = std::move(now);
}

void ProgressDatabase::runOnWriter(const std::function<void()>& job) const {
    const auto shownAfter = [this, &job] {
        try {
            job();
        } catch (...) {
            // Shown after a failure too, as the job may have changed the rows before it threw.
            show();
            throw;
        }
        show();
    };
    // A job that waited for another job of the same writer would wait for itself, so it runs this
    // one directly.
    if (writer_.isWriting())
        shownAfter();
    else
        writer_.call(shownAfter);
}

void ProgressDatabase::post(const PlayRecord& record, bool durable) {
    unkept_.push_back(record);
    countedIsCurrent_ = false;
    writer_.post([this, record, durable, number = ++postedRecords_] {
        // Set before the job, because show() at its end publishes this number with the rows. Set
        // later, the rows would hold the record while the loop still counted it on top, twice in
        // all.
        keptRecord_ = number;
        runOnWriter([&] { table_->record(record, durable); });
    });
}

// The reference is to counted_, which a later call may fill anew, so it is not to be kept.
const Rows& ProgressDatabase::rows() const {
    {
        const std::scoped_lock lock(shownMutex_);
        if (shown_) {
            taken_ = std::move(*shown_);
            shown_.reset();
            countedIsCurrent_ = false;
        }
    }
    // The front record has the number postedRecords_ - size + 1. With 10 posted and 3 unkept it is
    // 8, and it goes once `kept` is 8 or more, as 7 < 8.
    while (!unkept_.empty() && postedRecords_ - unkept_.size() < taken_.kept)
        unkept_.pop_front();
    if (!countedIsCurrent_) {
        counted_ = taken_.rows;
        for (const PlayRecord& record : unkept_)
            counted_[record.level] = afterRecord(counted_[record.level], record);
        countedIsCurrent_ = true;
    }
    return counted_;
}

void ProgressDatabase::requireReadable() const {
    // Only the path, which never changes, is looked at.
    table_->requireReadable();
}

bool ProgressDatabase::prepare() {
    bool complete = false;
    runOnWriter([&] { complete = table_->prepare(); });
    return complete;
}

void ProgressDatabase::prepare(std::function<void(bool complete)> whenDone) {
    writer_.post([this, whenDone = std::move(whenDone)] {
        bool complete = false;
        runOnWriter([&] { complete = table_->prepare(); });
        // Handed back after runOnWriter has shown the rows, so whenDone already finds them as this
        // use left them.
        writer_.handBack([whenDone, complete] { whenDone(complete); });
    });
}

bool ProgressDatabase::clear() {
    bool cleared = false;
    runOnWriter([&] { cleared = table_->clear(); });
    return cleared;
}

std::optional<bool> ProgressDatabase::holdsRows() {
    std::optional<bool> holds;
    runOnWriter([&] { holds = table_->holdsRows(); });
    return holds;
}

void ProgressDatabase::takeUpWaiting() {
    runOnWriter([this] { table_->takeUpWaiting(); });
}

std::optional<std::string> ProgressDatabase::waitingFingerprint() const {
    std::optional<std::string> fingerprint;
    runOnWriter([&] { fingerprint = table_->waitingFingerprint(); });
    return fingerprint;
}

bool ProgressDatabase::discardWaiting() {
    bool gone = false;
    runOnWriter([&] { gone = table_->discardWaiting(); });
    return gone;
}

const std::filesystem::path& ProgressDatabase::waitingPath() const {
    // A path that never changes.
    return table_->waitingPath();
}

std::vector<std::filesystem::path> ProgressDatabase::flushAtExit() {
    std::vector<std::filesystem::path> notKept;
    runOnWriter([&] { notKept = table_->flushAtExit(); });
    return notKept;
}

void ProgressDatabase::writeWaiting() {
    // The ticks ask every second, and a disk that stalls for minutes would gather a write for each.
    if (waitingWritePending_.exchange(true))
        return;
    writer_.post([this] {
        // Cleared before the use begins: a request made while it runs then posts another, instead
        // of being dropped after its results were passed over.
        waitingWritePending_ = false;
        runOnWriter([this] { table_->writeWaiting(); });
    });
}

int ProgressDatabase::recordStart(GameMode mode, int levelNo) {
    post({.level = {mode, levelNo}, .added = {.starts = 1}}, false);
    // The record just posted adds only a start, so the score is the best from before this attempt.
    return level(mode, levelNo).levelScore;
}

void ProgressDatabase::recordTime(GameMode mode, int levelNo, seconds time) {
    post({.level = {mode, levelNo}, .added = {.time = time}}, false);
}

// No start is added here, as recordStart counts it. A time of 0 s adds nothing to the time played,
// but makes the best time 1 s.
void ProgressDatabase::recordFinish(GameMode mode, int levelNo, int score, int stars, seconds time) {
    // A best time of 0 would read as "never completed".
    post({.level = {mode, levelNo},
          .atLeast = {.levelScore = score, .totalStar = stars, .levelBestTime = std::max(time, 1s)},
          .added = {.time = time}},
         true);
}

LevelInfo ProgressDatabase::level(GameMode mode, int levelNo) const {
    const Rows& counted = rows();
    const auto found = counted.find({mode, levelNo});
    // A level without a row reads as all zeros, the same as one never started.
    return found == counted.end() ? LevelInfo{} : found->second;
}

LevelTotals ProgressDatabase::sumOver(const std::function<bool(LevelKey, const LevelInfo&)>& counts) const {
    std::int64_t completed = 0;
    std::int64_t starts = 0;
    std::int64_t score = 0;
    std::int64_t stars = 0;
    seconds time{};
    for (const auto& [level, counted] : rows()) {
        if (!counts(level, counted))
            continue;
        completed += counted.levelBestTime > 0s ? 1 : 0;
        starts += counted.totalRetry;
        score += counted.levelScore;
        stars += counted.totalStar;
        time += counted.levelTime;
    }
    return {.completed = sumOf(completed),
            .starts = sumOf(starts),
            .score = sumOf(score),
            .stars = sumOf(stars),
            .time = time};
}

LevelTotals ProgressDatabase::totals(GameMode mode, int firstLevel, int lastLevel) const {
    return sumOver([=](LevelKey level, const LevelInfo&) {
        return level.mode == mode && level.levelNo >= firstLevel && level.levelNo <= lastLevel;
    });
}

LevelTotals ProgressDatabase::playedTotals(GameMode mode) const {
    // A level with no start counted is left out, even where its row holds a score or a time.
    return sumOver([mode](LevelKey level, const LevelInfo& row) { return level.mode == mode && row.totalRetry > 0; });
}

LevelTotals ProgressDatabase::playedTotals() const {
    return sumOver([](LevelKey, const LevelInfo& row) { return row.totalRetry > 0; });
}

} // namespace quobble
