#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace quobble {

// Both throw when they can't.
std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view content);
/// Each name in the folder with what stands there: a file's size and a digest of its bytes, or what else it is.
std::map<std::string, std::string> folderContent(const std::filesystem::path& folder);

} // namespace quobble
