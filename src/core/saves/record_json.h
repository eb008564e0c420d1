#pragma once

#include "core/saves/records.h"

#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// The records as JSON, for the save code alone.
namespace quobble {

/// The JSON is not even of the overall shape that the record's file should hold.
struct WrongShape : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// One sentence for each value that a file held and the game couldn't use, saying what stands there now.
using Mends = std::vector<std::string>;

/// What the game never changes of a file, which the copies of its form share.
using KeptText = std::shared_ptr<const std::string>;

/// A saved object.
struct SavedObject {
    /// The members that the game reads, each with the JSON text of its value. A key that stands twice counts where it
    /// stands last.
    std::map<std::string, std::string> known;
    /// The others as they stood, separated by commas; null when there are none.
    KeptText others;
};

/// A saved list of records.
struct SavedList {
    /// Those that the game reads.
    std::vector<SavedObject> entries;
    /// The text of the entries after those, as it stood, without the comma before it; null when there are none.
    KeptText rest;
};

/// The form in which a record's file is kept: the game's own values as JSON, and the others as the text that stood.
template <class Record>
using SavedJson = std::conditional_t<std::is_same_v<Record, StageProgress>, SavedList, SavedObject>;

// `text` is one JSON value. A field whose key is missing keeps its value, and so does one whose value can't be used:
// such a value is put right in `json` too, as is a value nested too deeply, and both are told in the mends. These
// throw WrongShape.
Mends decode(std::string_view text, SavedObject& json, Profile& profile);
Mends decode(std::string_view text, SavedList& json, StageProgress& progress);
Mends decode(std::string_view text, SavedObject& json, Items& items);
Mends decode(std::string_view text, SavedObject& json, SeasonRecord& record);

// Brings each value into the range that the reader accepts: a count that play has raised past its top stays there.
void keepInRange(Profile& profile);
void keepInRange(StageProgress& progress);
void keepInRange(Items& items);
void keepInRange(SeasonRecord& record);

// `json` is empty, or has been decoded before. Whatever else it holds stays.
void encode(const Profile& profile, SavedObject& json);
void encode(const StageProgress& progress, SavedList& json);
void encode(const Items& items, SavedObject& json);
void encode(const SeasonRecord& record, SavedObject& json);

std::string textOf(const SavedObject& json);
std::string textOf(const SavedList& json);
/// Whether the two hold the same, as JSON: 5 and 5.0 are one number.
bool holdSame(const SavedObject& one, const SavedObject& other);
bool holdSame(const SavedList& one, const SavedList& other);

} // namespace quobble
