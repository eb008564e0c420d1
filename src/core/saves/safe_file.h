#pragma once

#include <filesystem>
#include <string_view>

// Ways to change the player's files that never lose one. Each reports its trouble on stderr.
namespace quobble {

/// Whenever it is interrupted, and if it fails, the file holds either all of its old content or all of the new.
void replaceFile(const std::filesystem::path& path, std::string_view content);
/// Renames a file that can't be used to a name that is free.
void moveAside(const std::filesystem::path& path, std::string_view reason);
/// A file that is already gone is no trouble.
void deleteFile(const std::filesystem::path& path);

} // namespace quobble
