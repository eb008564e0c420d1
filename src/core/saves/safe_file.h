#pragma once

#include <filesystem>
#include <string_view>

// Ways to change the player's files that never lose one. Each reports its trouble on stderr.
namespace quobble {

/// Whenever it is interrupted, and if it fails, the file holds either all of its old content or all of the new. Says
/// whether it holds the new.
bool replaceFile(const std::filesystem::path& path, std::string_view content);
/// Renames a file that can't be used to a name that is free.
void moveAside(const std::filesystem::path& path, std::string_view reason);
/// Says whether the file is gone for good, as one that was already gone is.
bool deleteFile(const std::filesystem::path& path);

} // namespace quobble
