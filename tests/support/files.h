#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace quobble {

// Both throw when they can't.
std::string readFile(const std::filesystem::path& file);
void writeFile(const std::filesystem::path& file, std::string_view content);

/// Makes a pipe in the place of the file, which nobody writes to.
void makePipe(const std::filesystem::path& file);
/// Whether `read` waits for someone to write to the pipe. If it does, it is given an empty pipe after 10 s, so that it
/// ends all the same.
bool waitsForAWriter(const std::filesystem::path& pipe, const std::function<void()>& read);

} // namespace quobble
