#include "core/saves/save_files.h"

#include "core/saves/bounded_json.h"
#include "core/saves/number_overflow.h"
#include "core/saves/record_json.h"
#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"
#include "core/saves/waiting_results.h"
#include "engine/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace quobble {

namespace fs = std::filesystem;

namespace {

/// A file as it was found.
template <class Record>
struct Stored {
    /// Null when there is no file to speak of.
    Json json;
    Record record;
    /// Some of its values were of no use, and `json` holds what stands in their place.
    bool mended = false;
};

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
Stored<Record> readGameData(const fs::path& path, const Record& fresh) {
    std::optional<std::string> text = readSavedText(path);
    if (!text)
        return {{}, fresh};
    nullNumbersTooLarge(*text);
    try {
        Stored<Record> stored{parseBounded(*text), fresh};
        const Mends mends = decode(stored.json, stored.record);
        tellMends(path, mends);
        stored.mended = !mends.empty();
        return stored;
    } catch (const Json::exception&) {
        moveAside(path, "it can't be read as JSON");
    } catch (const WrongShape& complaint) {
        moveAside(path, complaint.what());
    }
    return {{}, fresh};
}

template <class Record>
void writeGameData(const fs::path& path, const Stored<Record>& stored) {
    Json json = stored.json;
    encode(stored.record, json);
    if (stored.mended || json != stored.json)
        replaceFile(path, json.dump());
}

/// The files of the four- and five-episode games end in the coming-soon card, which makes way for the new episodes.
void upgradeClassicProgress(const fs::path& path) {
    Stored<StageProgress> stored = readGameData(path, StageProgress{});
    Json& json = stored.json;
    const int episodes = static_cast<int>(stored.record.records.size()) - 1;
    if (episodes != 4 && episodes != 5)
        return;
    const int lastLevel = episodes * levelsPerStage;
    const Json comingSoon = json.back();
    json.back() = {{"level", stored.record.level(episodes) == lastLevel ? lastLevel + 1 : 0}};
    while (json.size() < totalStage)
        json.push_back(comingSoon);
    replaceFile(path, json.dump());
}

std::string filePrefix(GameMode mode) {
    switch (mode) {
    case GameMode::Halloween: return "halloween-";
    case GameMode::Christmas: return "christmas-";
    case GameMode::Classic: break;
    }
    return "";
}

} // namespace

template <class Record>
Record SaveFile<Record>::read() const {
    return readGameData(path_, fresh_).record;
}

template <class Record>
void SaveFile<Record>::write(const Record& record) const {
    update([&record](Record& stored) { stored = record; });
}

template <class Record>
Record SaveFile<Record>::update(const std::function<void(Record&)>& change) const {
    Stored<Record> stored = readGameData(path_, fresh_);
    change(stored.record);
    writeGameData(path_, stored);
    return stored.record;
}

template <class Record>
bool SaveFile<Record>::createIfMissing() const {
    const Stored<Record> stored = readGameData(path_, fresh_);
    const bool missing = stored.json.is_null();
    if (missing)
        writeGameData(path_, Stored<Record>{{}, fresh_});
    else if (stored.mended)
        writeGameData(path_, stored);
    return missing;
}

template class SaveFile<Profile>;
template class SaveFile<Items>;
template class SaveFile<StageProgress>;
template class SaveFile<SeasonRecord>;

SaveFile<Profile> SaveFiles::profile() const {
    return SaveFile<Profile>(directory_ / "game-data.txt");
}

SaveFile<Items> SaveFiles::items() const {
    return SaveFile<Items>(directory_ / "quobble-data.txt");
}

SaveFile<StageProgress> SaveFiles::stageProgress(GameMode mode) const {
    return SaveFile<StageProgress>(directory_ / (filePrefix(mode) + "data.txt"),
                                   {std::vector<StageRecord>(isSeasonal(mode) ? 1 : totalStage)});
}

SaveFile<SeasonRecord> SaveFiles::seasonRecord(GameMode season) const {
    return SaveFile<SeasonRecord>(directory_ / (filePrefix(season) + "data1.txt"));
}

std::vector<fs::path> SaveFiles::progressFiles() const {
    std::vector<fs::path> files{profile().path_};
    for (const GameMode mode : allModes)
        files.push_back(stageProgress(mode).path_);
    for (const GameMode season : seasons)
        files.push_back(seasonRecord(season).path_);
    files.push_back(directory_ / waitingResultsFile);
    return files;
}

void SaveFiles::requireReadable() const {
    std::vector<fs::path> files = progressFiles();
    files.insert(files.begin() + 1, items().path_);
    for (const fs::path& file : files)
        readSavedText(file);
}

void SaveFiles::prepare() const {
    if (!profile().createIfMissing())
        profile().update([](Profile& profile) { ++profile.gamePlayed; });
    if (const auto classic = stageProgress(GameMode::Classic); !classic.createIfMissing())
        upgradeClassicProgress(classic.path_);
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
    std::vector<fs::path> left;
    for (const fs::path& file : progressFiles()) {
        if (!deleteFile(file))
            left.push_back(file);
    }
    return left;
}

void SaveFiles::removeDrafts() const {
    std::vector<fs::path> files = progressFiles();
    files.push_back(items().path_);
    files.push_back(resetNote());
    quobble::removeDrafts(files);
}

} // namespace quobble
