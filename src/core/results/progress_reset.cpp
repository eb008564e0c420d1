#include "core/results/progress_reset.h"

#include "core/saves/safe_file.h"
#include "core/saves/save_writer.h"
#include "core/saves/saved_text.h"
#include "engine/log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace quobble {

namespace fs = std::filesystem;

namespace {

/// The note that a reset writes before it removes anything. Whether the reset got as far as emptying the table, the
/// table itself tells, since it stays empty until the next menu fills it again, and play can only follow that: a
/// launch that finds the note finishes the reset only then, and never takes what was played after it, even where the
/// note could not be removed. Results of that play may still wait for the table, though; the note says what the file
/// of the results that wait held as the reset began, so that they can be told from those that the reset takes away.
constexpr std::string_view begunNote = "begun";
constexpr std::string_view waitingLine = "\nwaiting ";
constexpr std::string_view nothingWaits = "none";

std::string noteOf(const std::optional<std::string>& waiting) {
    return fmt::format("{}{}{}", begunNote, waitingLine, waiting.value_or(std::string(nothingWaits)));
}

/// What earlier versions wrote, which a launch finished from the start, whatever the table held.
bool isEarlierNote(const std::string& note) {
    return note.empty();
}

/// Whether results wait that play left after the reset. A note of an earlier version tells nothing of them.
bool resultsWaitFromAfter(const std::string& note, const ProgressDatabase& progress) {
    const std::size_t line = note.find(waitingLine);
    if (line == std::string::npos)
        return false;
    const std::optional<std::string> now = progress.waitingFingerprint();
    return now && *now != note.substr(line + waitingLine.size());
}

/// Once the table is empty and the files are gone but those `left`: the results that wait, and then the note.
std::vector<fs::path> eraseWaitingAndNote(const SaveFiles& saves, ProgressDatabase& progress,
                                          std::vector<fs::path> left) {
    if (!progress.discardWaiting())
        left.push_back(progress.waitingPath());
    if (!deleteFile(saves.resetNote()))
        left.push_back(saves.resetNote());
    return left;
}

/// The reset's work on the disk, on the writer's thread, once the saves have been found readable.
ResetOutcome resetOnTheDisk(const SaveFiles& saves, ProgressDatabase& progress, ErasedProgress& erased) {
    std::optional<std::string> waiting;
    try {
        progress.requireReadable();
        waiting = progress.waitingFingerprint();
    } catch (const UnreadableSave& problem) {
        reportProblem(problem.what());
        return {};
    }
    // Without the note, nothing may go.
    if (!replaceFile(saves.resetNote(), noteOf(waiting)))
        return {};
    if (progress.clear()) {
        erased = saves.deleteProgress();
        return {.reset = true, .left = eraseWaitingAndNote(saves, progress, erased.left)};
    }
    // The table keeps its rows, so that no launch carries this reset out, even if the note stays.
    if (!deleteFile(saves.resetNote()))
        reportProblem("the table of results still holds all of its rows, so no launch will carry out the reset of all "
                      "progress that failed");
    return {};
}

} // namespace

void resetAllProgress(const SaveFiles& saves, ProgressDatabase& progress, SaveWriter& writer,
                      std::function<void(const ResetOutcome&)> whenDone) {
    // What the loop keeps of the saves is the loop's to read.
    try {
        saves.requireReadable();
    } catch (const UnreadableSave& problem) {
        reportProblem(problem.what());
        whenDone({});
        return;
    }
    // What the jobs before it would still do on the loop would write back what the reset deletes.
    writer.disownReplies();
    writer.post([saves, &progress, &writer, whenDone = std::move(whenDone)] {
        ErasedProgress erased;
        ResetOutcome outcome = resetOnTheDisk(saves, progress, erased);
        writer.handBack([saves, erased = std::move(erased), outcome = std::move(outcome), whenDone] {
            if (outcome.reset)
                saves.forgetProgress(erased);
            whenDone(outcome);
        });
    });
}

std::vector<fs::path> finishInterruptedReset(const SaveFiles& saves, ProgressDatabase& progress) {
    // Never through a link, as the results that wait: a launch deletes the note where it stands, and would act on
    // what another file holds.
    const std::optional<std::string> note = readSavedText(saves.resetNote(), AtLink::Refuse);
    if (!note)
        return {};
    saves.requireReadable();
    progress.requireReadable();
    const bool isEarlier = isEarlierNote(*note);
    if (isEarlier) {
        if (!progress.clear())
            throw std::runtime_error("can't finish the reset of all progress that was cut short, as the table of "
                                     "results can't be emptied; nothing is changed, and the next launch tries again");
    } else if (const std::optional<bool> holdsRows = progress.holdsRows(); !holdsRows) {
        throw std::runtime_error("can't tell whether the reset of all progress that was cut short emptied the table "
                                 "of results; nothing is changed, and the next launch tries again");
    } else if (*holdsRows || resultsWaitFromAfter(*note, progress)) {
        deleteFile(saves.resetNote());
        reportProblem("a reset of all progress was begun and never emptied the table of results, or play went on after "
                      "it; nothing is removed");
        return {};
    }
    std::vector<fs::path> left = eraseWaitingAndNote(saves, progress, saves.eraseProgress());
    // Such a note would empty the table again at the next launch, after play.
    if (isEarlier && !left.empty() && left.back() == saves.resetNote())
        throw std::runtime_error("can't delete " + saves.resetNote().string() +
                                 ", and while it is there every launch resets all progress; the reset is finished");
    reportProblem("the reset of all progress was cut short, and is finished now");
    return left;
}

} // namespace quobble
