#include "core/results/waiting_results.h"

#include "core/results/level_table.h"
#include "core/saves/bounded_json.h"
#include "core/saves/json_grammar.h"
#include "core/saves/records.h"
#include "core/saves/safe_file.h"
#include "core/saves/saved_text.h"
#include "engine/log.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace quobble {

namespace {

/// The members of a row that the game reads, each as it is written. Where a key stands twice, the last counts.
using RowText = std::map<std::string, std::string_view, std::less<>>;

bool isReadInARow(std::string_view key) {
    return key == "GameMode" || key == "levelNo" ||
           std::ranges::any_of(resultColumns, [key](ResultColumn column) { return column.name == key; });
}

RowText rowText(ValueText row) {
    RowText members;
    forEachMember(row, [&members](std::string_view written, ValueText value) {
        if (std::string key = keyOf(written); isReadInARow(key))
            members.insert_or_assign(std::move(key), value.text);
    });
    return members;
}

/// A value that play can reach, or nothing.
std::optional<std::int64_t> valueOf(const RowText& row, std::string_view key, std::int64_t largest) {
    const auto found = row.find(key);
    if (found == row.end())
        return std::nullopt;
    const Json value = parseValueRead(found->second);
    if (!value.is_number_integer())
        return std::nullopt;
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(largest))
        return std::nullopt;
    const auto number = value.get<std::int64_t>();
    if (number < 0 || number > largest)
        return std::nullopt;
    return number;
}

/// The values of no use in a file, which are told in one line.
struct ValuesOfNoUse {
    int count = 0;
    /// The first, as that line names it.
    std::string first;
};

/// Nothing for a row of no level of the game.
std::optional<std::pair<LevelKey, LevelInfo>> decodeRow(ValueText entry, ValuesOfNoUse& noUse) {
    if (!entry.text.starts_with('{'))
        return std::nullopt;
    const RowText row = rowText(entry);
    const auto mode = valueOf(row, "GameMode", static_cast<int>(GameMode::Christmas));
    const auto levelNo = valueOf(row, "levelNo", totalLevel);
    if (!mode || *mode < 1 || !levelNo || *levelNo < 1)
        return std::nullopt;
    const auto gameMode = static_cast<GameMode>(*mode);
    if (*levelNo > levelCount(gameMode))
        return std::nullopt;
    // What waits goes into the table, and so keeps within the table's ranges, as what the game writes there does. Any
    // other value is a new row's, and costs the rest of the row nothing.
    const auto valueIn = [&](ResultColumn column) {
        if (const auto value = valueOf(row, column.name, column.most))
            return *value;
        if (noUse.count++ == 0)
            noUse.first = fmt::format("\"{}\" of {}", column.name, levelName(gameMode, static_cast<int>(*levelNo)));
        return std::int64_t{0};
    };
    // The line names the first value of no use in the order of the columns.
    ResultValues values{};
    for (std::size_t at = 0; at < values.size(); ++at)
        values[at] = valueIn(resultColumns[at]);
    return std::pair{LevelKey{gameMode, static_cast<int>(*levelNo)}, rowOf(values)};
}

Json encodeRow(const LevelKey& level, const LevelInfo& row) {
    Json json{{"GameMode", static_cast<int>(level.mode)}, {"levelNo", level.levelNo}};
    const ResultValues values = valuesOf(row);
    for (std::size_t at = 0; at < values.size(); ++at)
        json[std::string(resultColumns[at].name)] = values[at];
    return json;
}

/// FNV-1a, which is the same for the same text in every build of the game, with the text's length.
std::string fingerprintOf(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (const char character : text)
        hash = (hash ^ static_cast<unsigned char>(character)) * 0x100000001b3;
    return fmt::format("{:016x} {}", hash, text.size());
}

} // namespace

void WaitingResults::load() {
    if (takenUp_)
        return;
    std::map<LevelKey, LevelInfo> added = std::exchange(rows_, {});
    try {
        readFile();
    } catch (const UnreadableSave&) {
        // What play added is still held, and the file is taken up at the next chance.
        rows_ = std::move(added);
        inFile_ = false;
        throw;
    }
    takenUp_ = true;
    for (const auto& [level, row] : added)
        add(level, row);
}

void WaitingResults::readFile() {
    // Never through a link, as the table's own files: the game writes, moves and deletes it where it stands, and would
    // take up results from a file that isn't its own.
    const std::optional<std::string> text = readSavedText(path_, AtLink::Refuse);
    rows_.clear();
    onDisk_ = text.has_value();
    inFile_ = true;
    written_.reset();
    tidy_ = true;
    if (const std::optional<std::string> voided = readSavedText(voidedPath(), AtLink::Refuse)) {
        const bool isVoid = text && *voided == fingerprintOf(*text);
        // The mark goes once the file has, or once the game has written the file anew since.
        if (!isVoid || deleteFile(path_))
            deleteFile(voidedPath());
        if (isVoid)
            return;
    }
    if (!text)
        return;
    // Walked as it is written, so that what the game doesn't read costs nothing, however much of it there is.
    if (!isJson(*text)) {
        moveAside(path_, "it can't be read as JSON");
        return;
    }
    const ValueText list = wholeValue(*text);
    if (!list.text.starts_with('[')) {
        moveAside(path_, "it holds no list of results");
        return;
    }
    int leftOut = 0;
    ValuesOfNoUse noUse;
    forEachEntry(entriesOf(list, 0).rest, [&](ValueText entry) {
        if (const auto decoded = decodeRow(entry, noUse))
            add(decoded->first, decoded->second);
        else
            ++leftOut;
    });
    if (leftOut > 0)
        reportProblem(fmt::format("{}: {} results that no play could make are left out", path_.string(), leftOut));
    if (noUse.count == 1)
        reportProblem(fmt::format("{}: {} held a value of no use, and is now 0", path_.string(), noUse.first));
    else if (noUse.count > 1)
        reportProblem(fmt::format("{}: {} and {} more values held values of no use, and each is now 0", path_.string(),
                                  noUse.first, noUse.count - 1));
    // What was taken up is in the file, and a later launch takes the same rows from it, so a quit loses nothing that
    // stays there. What the game would write otherwise is written at the next chance, so that the lines are said once.
    inFile_ = true;
    written_ = fingerprintOf(*text);
    tidy_ = leftOut == 0 && noUse.count == 0;
    // Nothing would ever write it again, and every launch would tell of it.
    if (rows_.empty())
        clearDelivered();
}

void WaitingResults::add(LevelKey level, const LevelInfo& atLeast) {
    const auto [place, isNew] = rows_.try_emplace(level, inRanges(atLeast));
    const LevelInfo before = place->second;
    if (!isNew)
        place->second = atLeastBoth(before, inRanges(atLeast));
    // A row that stays as it was leaves the file as good as it was.
    if (isNew || place->second != before)
        inFile_ = false;
}

LevelInfo WaitingResults::merged(LevelKey level, const LevelInfo& stored) const {
    const auto found = rows_.find(level);
    return found == rows_.end() ? stored : atLeastBoth(stored, found->second);
}

bool WaitingResults::holdsWritten() const {
    try {
        return written_ && fingerprint() == written_;
    } catch (const UnreadableSave&) {
        // Whatever stands there, the game's write renames its own file over it.
        return false;
    }
}

bool WaitingResults::keepFile() {
    // Another program may have deleted or replaced the file since the game wrote it, which the quit would otherwise
    // take for kept.
    return (inFile_ && (rows_.empty() || holdsWritten())) || write();
}

bool WaitingResults::writeFile() {
    return tidy_ ? keepFile() : write();
}

bool WaitingResults::write() {
    // A launch that sets the table aside before it takes up what waits, as one that finishes a reset cut short may,
    // would otherwise write over what play left waiting since. A file that can't be read is left as it is, as any
    // that can't be written, and what is held stays held: the quit names it.
    try {
        load();
    } catch (const UnreadableSave& problem) {
        said_.report(problem.what());
        return false;
    }
    Json json = Json::array();
    for (const auto& [level, row] : rows_)
        json.push_back(encodeRow(level, row));
    const std::string text = json.dump();
    const std::optional<std::string> trouble = replaceFileQuietly(path_, text);
    // A full disk is said once, and not at every result that still can't be kept.
    said_.report(trouble);
    inFile_ = !trouble;
    written_ = trouble ? std::nullopt : std::optional(fingerprintOf(text));
    tidy_ = true;
    onDisk_ = true;
    return inFile_;
}

void WaitingResults::clearDelivered() {
    clearRows();
    if (onDisk_)
        onDisk_ = !deleteFile(path_);
}

void WaitingResults::clearRows() {
    rows_.clear();
    // An empty file would be as good as none, but there is no need to write one.
    inFile_ = true;
    written_.reset();
    tidy_ = true;
}

std::optional<std::string> WaitingResults::fingerprint() const {
    const std::optional<std::string> text = readSavedText(path_, AtLink::Refuse);
    return text ? std::optional(fingerprintOf(*text)) : std::nullopt;
}

bool WaitingResults::eraseForReset() {
    clearRows();
    std::optional<std::string> left;
    try {
        if (deleteFile(path_)) {
            onDisk_ = false;
            return true;
        }
        left = fingerprint();
    } catch (const UnreadableSave& problem) {
        reportProblem(problem.what());
    }
    // Written by rename, the mark is there whole or not at all.
    if (left && replaceFile(voidedPath(), *left))
        reportProblem(fmt::format("{} is kept, and no launch takes up what it holds", path_.string()));
    return false;
}

} // namespace quobble
