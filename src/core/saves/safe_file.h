#pragma once

#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// Ways to change the player's files that never lose one. Each reports its trouble on stderr.
namespace quobble {

/// Whenever it is interrupted, and if it fails, the file holds either all of its old content or all of the new. Says
/// whether it holds the new.
bool replaceFile(const std::filesystem::path& path, std::string_view content);
/// The same, saying nothing: returns what went wrong, as `replaceFile` would say it, or nothing.
std::optional<std::string> replaceFileQuietly(const std::filesystem::path& path, std::string_view content);
/// Whether anything stands at the path, a link to nothing too. A path that can't be looked at counts as taken, so that
/// nothing is written over what may stand there, nor counted as gone; `unseen` says why it couldn't be looked at.
bool standsAt(const std::filesystem::path& path, std::error_code& unseen);
bool standsAt(const std::filesystem::path& path);

/// The name of a file that belongs to this one, as SQLite names its journal: this one's with `ending` after it.
std::filesystem::path withEnding(const std::filesystem::path& path, std::string_view ending);

/// Renames the file to the first name beside it that ends in ".MARK-N" and at which nothing stands, N counting from 1.
/// The files named as it is with one of the `companions` after it, which belong to it, go with it and keep those
/// endings. Returns that name, or nothing, with the reason in `error`.
std::optional<std::filesystem::path> renameAside(const std::filesystem::path& path, std::string_view mark,
                                                 std::span<const std::string_view> companions, std::error_code& error);
/// Renames a file that can't be used out of the way, as "NAME.damaged-N", with its companions, and says so, with
/// `more` to say at the end where it isn't empty.
void moveAside(const std::filesystem::path& path, std::string_view reason,
               std::span<const std::string_view> companions = {}, std::string_view more = {});
/// The folder that holds the file: the working one for a bare name.
std::filesystem::path folderOf(const std::filesystem::path& path);
/// Has every rename and deletion in the folder of the file on the disk, as a power cut would otherwise undo them.
void syncFolderOf(const std::filesystem::path& path);
/// Says whether the file is gone for good, as one that was already gone is.
bool deleteFile(const std::filesystem::path& path);
/// Deletes the drafts that writes of these files left when they were cut short. They are all in one directory, and
/// no other program may be writing them.
void removeDrafts(const std::vector<std::filesystem::path>& files);

} // namespace quobble
