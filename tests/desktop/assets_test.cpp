#include "desktop/assets.h"
#include "desktop/graphics/bitmap.h"
#include "support/files.h"
#include "support/game_test.h"

#include <fmt/core.h>

#include <map>
#include <regex>
#include <sstream>

namespace quobble {
namespace {

namespace fs = std::filesystem;

/// Every string in the game's sources that is the whole name of a picture, a sound or a face.
std::set<std::string> namesInTheSources() {
    const std::regex fileName(R"(\w[^{}]*\.(png|jpg|ogg|mp3|wav|otf))");
    std::set<std::string> names;
    for (const auto& source : fs::recursive_directory_iterator(QUOBBLE_TESTS_DIR "/../src")) {
        if (!source.is_regular_file())
            continue;
        std::istringstream text(readFile(source));
        for (std::string piece; std::getline(text, piece, '"');) {
            if (piece.find('\n') == std::string::npos && std::regex_match(piece, fileName))
                names.insert(piece);
        }
    }
    return names;
}

/// The extension that goes with the first bytes of a file.
std::string formatOf(std::string_view content) {
    const std::map<std::string_view, std::string> signatures{
        {"\x89PNG", ".png"}, {"\xff\xd8\xff", ".jpg"}, {"OggS", ".ogg"}, {"RIFF", ".wav"},
        {"ID3", ".mp3"},     {"\xff\xfb", ".mp3"},     {"OTTO", ".otf"}};
    for (const auto& [signature, extension] : signatures) {
        if (content.starts_with(signature))
            return extension;
    }
    return "unknown";
}

/// Like every `GameTest`, these fail at their end if the host was asked for a file that it doesn't have.
class AssetsTest : public GameTest {};

TEST_F(AssetsTest, EveryNameInTheSourcesHasItsFile) {
    const std::set<std::string> names = namesInTheSources();
    EXPECT_THAT(names, testing::IsSupersetOf({"Glass Break.wav", "you-lost-bg.png", "dosis-bold.otf"}));
    for (const std::string& name : names)
        host().assets().has(name);
}

TEST_F(AssetsTest, EveryNameThatIsPutTogetherHasItsFile) {
    // A scene asks for all the frames of its sprites as it is built.
    for (const std::string& scene : App::sceneNames())
        open(scene);

    // These are asked for only when their moment comes.
    const std::vector<std::tuple<std::string, int, int>> series{
        {"{}.png", 0, 9},
        {"blast{}.png", 1, 3},
        {"blast-{}.png", 1, 11},
        {"bouncy-fire-{}.png", 1, 3},
        {"glass-break-{}.png", 1, 16},
        {"header-lights-{}.png", 1, 5},
        {"metal-{}.png", 1, 3},
        {"promo-banner-{}.png", 1, 4},
        {"spin{}.png", 1, 3},
        {"tinyBomb-{}.png", 1, 2},
    };
    for (const auto& [pattern, first, last] : series) {
        for (int number = first; number <= last; ++number)
            host().assets().has(fmt::format(fmt::runtime(pattern), number));
    }
}

// That the sounds decode is among the tests of the audio.
TEST_F(AssetsTest, EveryFileIsInTheFormatOfItsNameAndEveryPictureDecodes) {
    for (const fs::path& file : fs::directory_iterator(Assets::locate())) {
        const std::string format = formatOf(readFile(file));
        EXPECT_EQ(format, file.extension()) << file;
        if (format == ".png" || format == ".jpg") {
            EXPECT_TRUE(loadPicture(file, {1, 1})) << file;
        }
    }
}

} // namespace
} // namespace quobble
