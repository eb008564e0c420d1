#include "desktop/window/window.h"
#include "support/files.h"
#include "support/virtual_display.h"

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace quobble {
namespace {

/// Whether anything opened the file since this began to watch it.
class OpenWatch {
public:
    explicit OpenWatch(const std::filesystem::path& file)
        : watch_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), file_(inotify_add_watch(watch_, file.c_str(), IN_OPEN)) {}
    OpenWatch(const OpenWatch&) = delete;
    OpenWatch& operator=(const OpenWatch&) = delete;
    ~OpenWatch() { close(watch_); }

    bool wasOpened() const {
        alignas(inotify_event) char events[sizeof(inotify_event) * 16];
        return file_ >= 0 && read(watch_, events, sizeof events) > 0;
    }

private:
    int watch_;
    int file_;
};

// The game takes no text, so the table of sequences for typing accented letters, which X would read as the window
// opens, is of no use to it. The player's own setting is back once it is open, for the programs that it starts.
TEST(VideoStartTest, ReadsNoTableOfComposedKeysAndLeavesTheSettingAsItWas) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("QUOBBLE_RENDERER", "software", 1);
    const TemporaryDirectory directory;
    Assets assets(directory.path());
    const std::filesystem::path table = directory.path() / "Compose";
    writeFile(table, "<Multi_key> <e> <apostrophe> : \"\\303\\251\"\n");

    for (const std::optional<std::filesystem::path>& setting :
         {std::optional(table), std::optional<std::filesystem::path>()}) {
        if (setting)
            setenv("XCOMPOSEFILE", setting->c_str(), 1);
        else
            unsetenv("XCOMPOSEFILE");
        const OpenWatch watch(table);
        {
            const Window window(assets, false);
            EXPECT_FALSE(watch.wasOpened());
            const char* after = std::getenv("XCOMPOSEFILE");
            EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt,
                      setting ? std::optional(setting->string()) : std::nullopt);
        }
    }
}

} // namespace
} // namespace quobble
