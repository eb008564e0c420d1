/*
 * Replaces a file by writing a draft beside it, syncing that, renaming it over the old file and
 * then syncing the folder, so the old content keeps its name until the new is complete.
 * `isDraftOf` has to accept just the names that `createDraft` makes, or the later clean-up would
 * miss leftovers or take other files. A file moved aside gets the first free numbered name, which
 * `standsAt` looks for, counting doubt as taken. The inner steps hand errors upwards, and the
 * outer functions report them.
 */
#include "core/saves/safe_file.h"

#include "engine/log.h"
#include "engine/regular_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <random>
#include <system_error>

namespace quobble {

namespace fs = std::filesystem;

namespace {

std::error_code lastError() {
    return {errno, std::generic_category()};
}

constexpr std::string_view draftMark = ".new-";
// Tied to the `08x` in `createDraft`: a 32-bit number takes at most eight hex digits, and shorter
// ones get zeros in front.
constexpr std::size_t draftNumberLength = 8;

/// Opens a new file beside `path` under a name that no other writer can choose, so that two writes never mix. It gets
/// the mode of any new file, as the saves always have.
int createDraft(const fs::path& path, fs::path& draft) {
    std::random_device random;
    for (;;) {
        const fs::path name = fmt::format("{}{}{:08x}", path.string(), draftMark, random());
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        // Set only once the file has been made here, so that the caller never removes a file that
        // it didn't create.
        if (descriptor >= 0)
            draft = name;
        // O_EXCL makes `open` fail with EEXIST on a taken name, and only that is worth another
        // number; other failures go to the caller with `errno` intact.
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
}

/// Leaves `draft` empty if there is none to remove.
std::error_code writeDraft(const fs::path& path, std::string_view content, fs::path& draft) {
    const int descriptor = createDraft(path, draft);
    if (descriptor < 0)
        return lastError();
    std::error_code error;
    // `write` may take only a part: if 4 of 10 bytes go, the loop comes round with the last 6.
    // EINTR leaves `error` clear, so the same bytes are tried again.
    while (!content.empty() && !error) {
        const ssize_t written = write(descriptor, content.data(), content.size());
        if (written >= 0)
            content.remove_prefix(static_cast<std::size_t>(written));
        else if (errno != EINTR)
            error = lastError();
    }
    // The content must be on the disk before the rename, or a power cut could leave the file's
    // name on an incomplete draft.
    if (!error && fsync(descriptor) != 0)
        error = lastError();
    // Closes after a failure too, but keeps the first error, which tells more.
    if (close(descriptor) != 0 && !error)
        error = lastError();
    return error;
}

/// Whether `name` is one that `createDraft` gives a file named `file`.
bool isDraftOf(std::string_view name, std::string_view file) {
    if (!name.starts_with(file) || !name.substr(file.size()).starts_with(draftMark))
        return false;
    // For the file "data.txt", "data.txt.new-0000beef" leaves "0000beef", which passes; seven
    // digits or a capital "BEEF" would not.
    const std::string_view number = name.substr(file.size() + draftMark.size());
    return number.size() == draftNumberLength && std::ranges::all_of(number, [](char digit) {
               return std::isdigit(static_cast<unsigned char>(digit)) || (digit >= 'a' && digit <= 'f');
           });
}

} // namespace

fs::path folderOf(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

void syncFolderOf(const fs::path& path) {
    const FileDescriptor folder(open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0)
        fsync(folder.get());
}

std::optional<std::string> replaceFileQuietly(const fs::path& path, std::string_view content) {
    fs::path draft;
    std::error_code error = writeDraft(path, content, draft);
    // The draft is in the same folder, so the rename stays within one file system and swaps the
    // content in a single step.
    if (!error)
        fs::rename(draft, path, error);
    if (!error) {
        syncFolderOf(path);
        return std::nullopt;
    }
    if (!draft.empty())
        unlink(draft.c_str());
    return fmt::format("can't save {}: {}", path.string(), error.message());
}

bool replaceFile(const fs::path& path, std::string_view content) {
    const std::optional<std::string> trouble = replaceFileQuietly(path, content);
    if (trouble)
        reportProblem(*trouble);
    return !trouble;
}

bool standsAt(const fs::path& path, std::error_code& unseen) {
    // A failed look gives a type other than `not_found`, so it comes out as true with `unseen`
    // set.
    if (fs::symlink_status(path, unseen).type() != fs::file_type::not_found)
        return true;
    // Plain absence may be given as an error too, and callers take a set `unseen` to mean that the
    // look failed.
    unseen.clear();
    return false;
}

bool standsAt(const fs::path& path) {
    std::error_code unseen;
    return standsAt(path, unseen);
}

fs::path withEnding(const fs::path& path, std::string_view ending) {
    return path.string() + std::string(ending);
}

std::optional<fs::path> renameAside(const fs::path& path, std::string_view mark,
                                    std::span<const std::string_view> companions, std::error_code& error) {
    fs::path name;
    for (int number = 1;; ++number) {
        // With "a.damaged-1" taken and a companion left at "a.damaged-2-journal", number 3 is
        // chosen, so that the whole group fits under one name.
        name = fmt::format("{}.{}-{}", path.string(), mark, number);
        // A name that can't be looked at ends the search, as every other name beside it would be the same.
        const bool taken = standsAt(name, error) || std::ranges::any_of(companions, [&](std::string_view ending) {
                               return standsAt(withEnding(name, ending), error);
                           });
        if (error)
            return std::nullopt;
        if (!taken)
            break;
    }
    fs::rename(path, name, error);
    if (error)
        return std::nullopt;
    // The main file has moved by now, so a companion that can't follow is reported and the rest
    // still go; the new name is returned all the same.
    for (const std::string_view ending : companions) {
        const fs::path companion = withEnding(path, ending);
        if (!standsAt(companion))
            continue;
        std::error_code companionError;
        fs::rename(companion, withEnding(name, ending), companionError);
        if (companionError)
            reportProblem(fmt::format("can't move {} aside: {}", companion.string(), companionError.message()));
    }
    return name;
}

void moveAside(const fs::path& path, std::string_view reason, std::span<const std::string_view> companions,
               std::string_view more) {
    std::error_code error;
    const std::optional<fs::path> name = renameAside(path, "damaged", companions, error);
    const std::string outcome =
        name ? "it is kept as " + name->filename().string() : "can't move it aside: " + error.message();
    reportProblem(
        fmt::format("{} is damaged ({}); {}{}{}", path.string(), reason, outcome, more.empty() ? "" : "; ", more));
}

bool deleteFile(const fs::path& path) {
    std::error_code error;
    // `remove` gives false without an error for a file that wasn't there, which then counts as
    // deleted and needs no sync.
    if (fs::remove(path, error))
        syncFolderOf(path);
    if (error)
        reportProblem(fmt::format("can't delete {}: {}", path.string(), error.message()));
    return !error;
}

void removeDrafts(const std::vector<fs::path>& files) {
    if (files.empty())
        return;
    std::error_code error;
    // A folder that can't be opened sets `error`, and the loop ends before its first entry.
    for (fs::directory_iterator entry(files.begin()->parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename();
        const bool isDraft = std::ranges::any_of(
            files, [&name](const fs::path& file) { return isDraftOf(name, file.filename().native()); });
        std::error_code ignored;
        // A link or folder with a draft's name is left alone, as is an entry whose type can't be
        // read.
        if (isDraft && entry->symlink_status(ignored).type() == fs::file_type::regular)
            deleteFile(entry->path());
    }
}

} // namespace quobble
