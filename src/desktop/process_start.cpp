#include "desktop/process_start.h"

#include "desktop/graphics/bitmap.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string_view>

namespace quobble {
namespace {

/// X reads this table of the key sequences that compose accented letters as the window's video starts, a character at
/// a time, which takes about as long as all the rest of that start. The game takes no text, so it is given an empty
/// one.
constexpr std::string_view composeTable = "XCOMPOSEFILE";

struct PlayersSetting {
    bool replaced = false;
    std::optional<std::string> value;
};
PlayersSetting playersComposeTable;

} // namespace

void prepareProcessForWindow() {
    prepareHeapForPictures();
    const char* players = std::getenv(composeTable.data());
    playersComposeTable = {.replaced = true, .value = players ? std::optional<std::string>(players) : std::nullopt};
    setenv(composeTable.data(), "/dev/null", 1);
}

std::vector<std::string> playerEnvironment() {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view variable(*entry);
        if (!playersComposeTable.replaced || variable.substr(0, variable.find('=')) != composeTable)
            environment.emplace_back(variable);
    }
    if (playersComposeTable.value)
        environment.push_back(std::string(composeTable) + '=' + *playersComposeTable.value);
    return environment;
}

} // namespace quobble
