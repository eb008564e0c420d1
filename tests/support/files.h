#pragma once

#include <filesystem>
#include <string>

namespace quobble {

// Both throw when they can't.
std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view content);

} // namespace quobble
