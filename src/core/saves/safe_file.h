#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Ways to change the player's files that never lose one. Each reports its trouble on stderr.
namespace quobble {

/// Whenever it is interrupted, and if it fails, the file holds either all of its old content or all of the new. Says
/// whether it holds the new.
bool replaceFile(const std::filesystem::path& path, std::string_view content);
/// The same, saying nothing: returns what went wrong, as `replaceFile` would say it, or nothing.
std::optional<std::string> replaceFileQuietly(const std::filesystem::path& path, std::string_view content);
/// Renames a file that can't be used to a name that is free. The files named as it is with one of the `companions`
/// after it, which belong to it, go with it and keep those endings.
void moveAside(const std::filesystem::path& path, std::string_view reason,
               std::span<const std::string_view> companions = {});
/// Says whether the file is gone for good, as one that was already gone is.
bool deleteFile(const std::filesystem::path& path);
/// Deletes the drafts that writes of these files left when they were cut short. They are all in one directory, and
/// no other program may be writing them.
void removeDrafts(const std::vector<std::filesystem::path>& files);

} // namespace quobble
