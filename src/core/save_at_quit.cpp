#include "core/save_at_quit.h"

#include "core/saves/safe_file.h"

#include <fmt/format.h>

#include <iterator>

namespace quobble {

namespace fs = std::filesystem;

std::optional<std::string> saveAtQuit(Game& game) {
    // A folder that another program deleted whole is made again, and takes back every save and result, as a save that
    // was deleted alone does. Without it, no file could be kept, and each would tell of itself.
    const fs::path& folder = game.saves.directory();
    std::error_code error;
    if (!standsAt(folder))
        fs::create_directories(folder, error);
    if (error)
        return fmt::format("the progress of this launch in {} is not kept, as the folder was deleted and can't be made "
                           "again: {}",
                           folder.string(), error.message());
    // The results first, as in play: a level's unlock in the saves never goes ahead of its result.
    std::vector<fs::path> notKept = game.progress.flushAtExit();
    std::ranges::move(game.saves.flushAtExit(), std::back_inserter(notKept));
    if (notKept.empty())
        return std::nullopt;
    std::string files = notKept.front().string();
    for (std::size_t at = 1; at < notKept.size(); ++at)
        files += fmt::format("{}{}", at + 1 == notKept.size() ? " and " : ", ", notKept[at].string());
    return fmt::format("the progress of this launch in {} is not kept, as {} can't be written", files,
                       notKept.size() == 1 ? "it" : "they");
}

} // namespace quobble
