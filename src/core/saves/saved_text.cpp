/*
 * Opens a save and reads it in chunks into one string, keeping three outcomes apart: a missing
 * file gives nothing, a readable one its bytes, and any other failure ends in `refuseSave`, which
 * throws.
 */
#include "core/saves/saved_text.h"

#include "engine/regular_file.h"

#include <fmt/format.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace quobble {

namespace fs = std::filesystem;

void refuseSave(const fs::path& path, std::string_view reason, std::string_view action) {
    throw UnreadableSave(fmt::format("can't {} {}: {}; it is left as it is, so that nothing in it is lost", action,
                                     path.string(), reason));
}

namespace {

// Call it straight after the failed call, before another can change errno.
[[noreturn]] void refuseForErrno(const fs::path& path) {
    refuseSave(path, std::strerror(errno));
}

/// Nothing when there is no file.
std::optional<FileDescriptor> openSave(const fs::path& path, AtLink atLink = AtLink::Follow) {
    RegularFile file = openRegularFile(path, atLink);
    if (file.missing)
        return std::nullopt;
    if (!file.trouble.empty())
        refuseSave(path, file.trouble);
    return std::move(file.descriptor);
}

[[noreturn]] void refuseAsTooLarge(const fs::path& path) {
    refuseSave(path, fmt::format("it is larger than any save, {} MiB", largestSaveBytes >> 20));
}

} // namespace

std::optional<std::string> readSavedText(const fs::path& path, AtLink atLink) {
    const std::optional<FileDescriptor> file = openSave(path, atLink);
    if (!file)
        return std::nullopt;
    std::string text;
    std::array<char, 1 << 16> buffer{};
    for (;;) {
        const ssize_t count = read(file->get(), buffer.data(), buffer.size());
        // A signal cut the read short before any byte came, so it is tried again.
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            refuseForErrno(path);
        // An empty file gives an empty string, not the nothing of a missing one.
        if (count == 0)
            return text;
        // The size it was opened with proves nothing: the file may grow, or say nothing true of its size.
        if (text.size() + count > largestSaveBytes)
            refuseAsTooLarge(path);
        // Checked before it grows: exactly 16 MiB passes, one byte more throws.
        text.append(buffer.data(), count);
    }
}

void requireReadable(const fs::path& path) {
    // The result is dropped, so a missing file passes too; only the throw counts.
    openSave(path);
}

} // namespace quobble
