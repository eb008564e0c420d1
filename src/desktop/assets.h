#pragma once

#include "engine/platform.h"

#include <set>
#include <unordered_map>

namespace quobble {

/// The directory of pictures and sounds. It names a file that the game asks for in vain, once, on stderr. Only a
/// regular file counts: a pipe or a device in its place would hold up whatever read it.
class Assets : public Pictures {
public:
    /// The one that `QUOBBLE_ASSETS_DIR` names, or else the one that came with this program. Throws if there is none.
    static std::filesystem::path locate();

    explicit Assets(std::filesystem::path directory) : directory_(std::move(directory)) {}

    bool has(const std::string& name);
    std::filesystem::path pathOf(const std::string& name) const { return directory_ / name; }
    /// Every name that was asked for and has no file.
    std::set<std::string> missing() const { return asked(false); }
    /// Every name that was asked for, or only those with a file or without one.
    std::set<std::string> asked(std::optional<bool> found = std::nullopt) const;

    void announce(const std::string& picture, Size /*size*/) override { has(picture); }

private:
    std::filesystem::path directory_;
    std::unordered_map<std::string, bool> found_;
};

} // namespace quobble
