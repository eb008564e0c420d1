#include "support/files.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace quobble {

std::string readFile(const std::filesystem::path& file) {
    const std::ifstream stream(file, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read " + file.string());
    std::ostringstream content;
    content << stream.rdbuf();
    return content.str();
}

void writeFile(const std::filesystem::path& file, std::string_view content) {
    if (!(std::ofstream(file, std::ios::binary) << content << std::flush))
        throw std::runtime_error("cannot write " + file.string());
}

std::map<std::string, std::string> folderContent(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::map<std::string, std::string> content;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename();
        if (entry.is_symlink()) {
            content[name] = "a link to " + fs::read_symlink(entry).string();
        } else if (entry.is_regular_file()) {
            const std::string bytes = readFile(entry);
            content[name] = fmt::format("{} bytes, {:x}", bytes.size(), std::hash<std::string>{}(bytes));
        } else {
            content[name] = entry.is_directory() ? "a directory" : "something else";
        }
    }
    return content;
}

} // namespace quobble
