#pragma once

#include "engine/regular_file.h"

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The bytes of a save, read without trusting what stands at its name.
namespace quobble {

/// No save the game writes comes near this.
constexpr std::size_t largestSaveBytes = 16 << 20;

/// A save is there but can't be read. The game stops rather than replace a file that may well be sound.
struct UnreadableSave : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Throws UnreadableSave, which says why the file can't be read, or written when `action` says so.
[[noreturn]] void refuseSave(const std::filesystem::path& path, std::string_view reason,
                             std::string_view action = "read");

/// Nothing when there is no file. Never blocks, even on a pipe or a device. Throws UnreadableSave.
std::optional<std::string> readSavedText(const std::filesystem::path& path, AtLink atLink = AtLink::Follow);
/// The same checks, for a file that something else reads: it is missing, or it is a regular file that opens.
void requireReadable(const std::filesystem::path& path);

} // namespace quobble
