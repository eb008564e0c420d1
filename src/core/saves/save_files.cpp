#include "core/saves/save_files.h"

#include "core/saves/json_grammar.h"
#include "core/saves/record_json.h"
#include "core/saves/safe_file.h"
#include "core/saves/save_writer.h"
#include "core/saves/saved_text.h"
#include "engine/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace quobble {

namespace fs = std::filesystem;

/// A file as it was found, or as it was last written.
template <class Record>
struct Stored {
    /// Whether there is a file to speak of.
    bool found = false;
    SavedJson<Record> json;
    Record record;
    /// Some of its values were of no use, and `json` holds what stands in their place.
    bool mended = false;
};

/// What only the writes of a file know: the writer's, touched by its jobs alone, or by the loop while it is idle.
struct WriteState {
    /// The last write failed, and the file holds less than the game kept: the next write of it writes all of that.
    bool unwritten = false;
    /// Why; a failure that recurs for the same reason is not said again.
    ProblemSaidOnce trouble;
};

/// The loop's, but for `written`, which the jobs share.
template <class Record>
struct KeptSave {
    /// Read by the check of all files, and not yet parsed; empty inside when there was no file.
    std::optional<std::optional<std::string>> text;
    /// As the game last wrote it, or found it: it counts as written once the write is posted, as a write that fails
    /// leaves `written` to write all of it again.
    std::optional<Stored<Record>> stored;
    std::shared_ptr<WriteState> written = std::make_shared<WriteState>();
};

struct SaveFiles::Kept {
    KeptSave<Profile> profile;
    KeptSave<Items> items;
    std::array<KeptSave<StageProgress>, allModes.size()> stageProgress;
    std::array<KeptSave<SeasonRecord>, seasons.size()> seasonRecord;
};

namespace {

/// Enough to show what is wrong with a file, however much is.
constexpr std::size_t mostMendsTold = 5;

void tellMends(const fs::path& path, const Mends& mends) {
    for (std::size_t told = 0; told < std::min(mends.size(), mostMendsTold); ++told)
        reportProblem(fmt::format("{}: {}", path.string(), mends[told]));
    if (mends.size() > mostMendsTold)
        reportProblem(fmt::format("{}: and {} more values of no use, put right as well", path.string(),
                                  mends.size() - mostMendsTold));
}

/// The file is checked whole before any of it is used.
template <class Record>
Stored<Record> readGameData(const fs::path& path, std::optional<std::string> text, const Record& fresh) {
    if (!text)
        return {.record = fresh};
    if (!isJson(*text)) {
        moveAside(path, "it can't be read as JSON");
        return {.record = fresh};
    }
    try {
        Stored<Record> stored{.found = true, .record = fresh};
        const Mends mends = decode(*text, stored.json, stored.record);
        tellMends(path, mends);
        stored.mended = !mends.empty();
        return stored;
    } catch (const WrongShape& complaint) {
        moveAside(path, complaint.what());
    }
    return {.record = fresh};
}

/// The write of a file's text, on the writer's thread. `unlessWritten` where it holds what the file last took, which
/// needs writing again only where that write failed.
void writeText(const fs::path& path, const std::string& text, bool unlessWritten, WriteState& state) {
    if (unlessWritten && !state.unwritten)
        return;
    const std::optional<std::string> trouble = replaceFileQuietly(path, text);
    // A full disk is said once, and not at every change that still can't be written.
    state.trouble.report(trouble);
    state.unwritten = trouble.has_value();
}

/// Writes the record over what the file held, and keeps it, written or not: what the screens counted stands, and a
/// write that fails is made again by the next. The text is made on the loop, and written by the writer.
template <class Record>
void writeGameData(const fs::path& path, KeptSave<Record>& kept, Stored<Record> stored, SaveWriter& writer) {
    encode(stored.record, stored.json);
    const bool same = stored.found && !stored.mended && holdSame(stored.json, kept.stored->json);
    writer.post(
        [path, text = textOf(stored.json), same, state = kept.written] { writeText(path, text, same, *state); });
    if (same)
        return;
    stored.found = true;
    stored.mended = false;
    kept.stored = std::move(stored);
}

} // namespace

template <class Record>
void SaveFile<Record>::require() const {
    if (kept_->stored)
        return;
    std::optional<std::string> text = kept_->text ? std::move(*kept_->text) : readSavedText(path_);
    kept_->text.reset();
    kept_->stored = readGameData(path_, std::move(text), fresh_);
}

template <class Record>
void SaveFile<Record>::check() const {
    if (kept_->stored)
        quobble::requireReadable(path_);
    else if (!kept_->text)
        kept_->text = readSavedText(path_);
}

template <class Record>
Record SaveFile<Record>::read() const {
    require();
    return kept_->stored->record;
}

template <class Record>
void SaveFile<Record>::write(const Record& record) const {
    update([&record](Record& stored) { stored = record; });
}

template <class Record>
Record SaveFile<Record>::update(const std::function<void(Record&)>& change) const {
    require();
    Stored<Record> stored = *kept_->stored;
    change(stored.record);
    if constexpr (std::is_same_v<Record, StageProgress>)
        stored.record.mode = fresh_.mode;
    keepInRange(stored.record);
    Record changed = stored.record;
    writeGameData(path_, *kept_, std::move(stored), *writer_);
    return changed;
}

template <class Record>
bool SaveFile<Record>::createIfMissing() const {
    require();
    // One whose creation failed holds what was counted since, and is written again.
    const bool missing = !kept_->stored->found;
    writeGameData(path_, *kept_, missing ? Stored<Record>{.record = fresh_} : *kept_->stored, *writer_);
    return missing;
}

template <class Record>
bool SaveFile<Record>::flush() const {
    // Deleted by another program since the game found or made it: it lacks all that the game holds, as after a write
    // that failed. One that another program put in its place is theirs, and one that the game never found or made has
    // nothing of this launch.
    WriteState& state = *kept_->written;
    if (kept_->stored && kept_->stored->found && !standsAt(path_))
        state.unwritten = true;
    if (state.unwritten && kept_->stored)
        writeText(path_, textOf(kept_->stored->json), false, state);
    return !state.unwritten;
}

template <class Record>
void SaveFile<Record>::upgradeClassicProgress() const requires std::is_same_v<Record, StageProgress> {
    require();
    Stored<StageProgress> stored = *kept_->stored;
    std::vector<SavedObject>& entries = stored.json.entries;
    std::vector<StageRecord>& records = stored.record.records;
    const int episodes = static_cast<int>(entries.size()) - 1;
    if (stored.json.rest || (episodes != 4 && episodes != 5))
        return;
    const int lastLevel = episodes * levelsPerStage;
    const SavedObject comingSoonEntry = entries.back();
    const StageRecord comingSoon = records.back();
    records.back().level = stored.record.level(episodes) == lastLevel ? lastLevel + 1 : 0;
    entries.back() = {.known = {{"level", std::to_string(records.back().level)}}};
    while (entries.size() < totalStage) {
        entries.push_back(comingSoonEntry);
        records.push_back(comingSoon);
    }
    writeGameData(path_, *kept_, std::move(stored), *writer_);
}

namespace {

std::string filePrefix(GameMode mode) {
    switch (mode) {
    case GameMode::Halloween: return "halloween-";
    case GameMode::Christmas: return "christmas-";
    case GameMode::Classic: break;
    }
    return "";
}

} // namespace

template class SaveFile<Profile>;
template class SaveFile<Items>;
template class SaveFile<StageProgress>;
template class SaveFile<SeasonRecord>;

SaveFiles::SaveFiles(std::filesystem::path directory, SaveWriter& writer)
    : directory_(std::move(directory)), kept_(std::make_shared<Kept>()), writer_(&writer) {}

SaveFile<Profile> SaveFiles::profile() const {
    return {directory_ / "game-data.txt", {}, {kept_, &kept_->profile}, *writer_};
}

SaveFile<Items> SaveFiles::items() const {
    return {directory_ / "quobble-data.txt", {}, {kept_, &kept_->items}, *writer_};
}

SaveFile<StageProgress> SaveFiles::stageProgress(GameMode mode) const {
    return {directory_ / (filePrefix(mode) + "data.txt"),
            {std::vector<StageRecord>(stageCount(mode)), mode},
            {kept_, &kept_->stageProgress.at(static_cast<std::size_t>(mode) - 1)},
            *writer_};
}

SaveFile<SeasonRecord> SaveFiles::seasonRecord(GameMode season) const {
    return {directory_ / (filePrefix(season) + "data1.txt"),
            {},
            {kept_, &kept_->seasonRecord.at(static_cast<std::size_t>(season) - 2)},
            *writer_};
}

std::vector<fs::path> SaveFiles::progressFiles() const {
    std::vector<fs::path> files{profile().path_};
    for (const GameMode mode : allModes)
        files.push_back(stageProgress(mode).path_);
    for (const GameMode season : seasons)
        files.push_back(seasonRecord(season).path_);
    return files;
}

template <class Visit>
void SaveFiles::forEachFile(const Visit& visit) const {
    visit(profile());
    visit(items());
    for (const GameMode mode : allModes)
        visit(stageProgress(mode));
    for (const GameMode season : seasons)
        visit(seasonRecord(season));
}

void SaveFiles::requireReadable() const {
    forEachFile([](const auto& file) { file.check(); });
}

void SaveFiles::prepare() const {
    if (!profile().createIfMissing())
        profile().update([](Profile& profile) { ++profile.gamePlayed; });
    if (const auto classic = stageProgress(GameMode::Classic); !classic.createIfMissing())
        classic.upgradeClassicProgress();
    // Writing it back gives it every key that it lacks.
    items().update([](Items&) {});
}

void SaveFiles::prepareSeason(GameMode season) const {
    stageProgress(season).createIfMissing();
    seasonRecord(season).createIfMissing();
}

void SaveFiles::enterSeason(GameMode season) const {
    stageProgress(season).createIfMissing();
    if (!seasonRecord(season).createIfMissing())
        seasonRecord(season).update([](SeasonRecord& record) { ++record.modePlayed; });
}

std::vector<fs::path> SaveFiles::eraseProgress() const {
    // No write of a file that is to go comes after it; and what the writes know is then the loop's to look at.
    writer_->finish();
    ErasedProgress erased = deleteProgress();
    forgetProgress(erased);
    return std::move(erased.left);
}

ErasedProgress SaveFiles::deleteProgress() const {
    // The loop replaces what it keeps of the items only as it forgets, which waits for this.
    ErasedProgress erased{.itemsUnwritten = kept_->items.written->unwritten};
    for (const fs::path& file : progressFiles()) {
        if (!deleteFile(file))
            erased.left.push_back(file);
    }
    return erased;
}

void SaveFiles::forgetProgress(const ErasedProgress& erased) const {
    KeptSave<Items> items = erased.itemsUnwritten ? std::move(kept_->items) : KeptSave<Items>{};
    *kept_ = {};
    kept_->items = std::move(items);
}

std::vector<fs::path> SaveFiles::flushAtExit() const {
    writer_->finish();
    std::vector<fs::path> notKept;
    forEachFile([&notKept](const auto& file) {
        if (!file.flush())
            notKept.push_back(file.path_);
    });
    return notKept;
}

void SaveFiles::removeDrafts() const {
    std::vector<fs::path> files = progressFiles();
    files.push_back(items().path_);
    files.push_back(resetNote());
    files.push_back(directory_ / waitingResultsFile);
    files.push_back(directory_ / voidedResultsFile);
    quobble::removeDrafts(files);
}

} // namespace quobble
