/*
 * Drives the game for a test: scripts, taps and lookups go through the driver, which is launched
 * on first need. Nodes are looked up afresh by label in the driver's back-to-front list, so the
 * last match is the frontmost. Both the game and the test's own writer may have saves under way,
 * so access to save files first waits for both. The running test also registers itself, so that
 * code outside it, such as a fork, can bring those writes to an end.
 */
#include "support/game_test.h"

#include "drive/script.h"
#include "support/files.h"
#include "support/kill_points.h"

#include <algorithm>
#include <sstream>
#include <utility>

namespace quobble {
namespace {

bool isLabelled(const Node& node, std::string_view label) {
    // A node with a picture is compared by picture and name; its text counts only where it has no
    // picture.
    const std::string* content = pictureOf(node) ? pictureOf(node) : textOf(node);
    return node.name == label || (content && *content == label);
}

bool isShowing(const Node* node) {
    const Transform frame{.origin = frameCentre};
    return isVisible(*node) && node->placement().alpha > 0 && frame.covers(frameSize, centreOf(*node));
}

/// The test that runs, whose game's writes a fork and the capture of stderr wait for.
GameTest* running = nullptr;

} // namespace

GameTest::GameTest() {
    running = this;
    setWriteEnd([this] { restWriter(); });
}

GameTest::GameTest(const std::filesystem::path& dataDirectory) : Driver(dataDirectory) {
    running = this;
    setWriteEnd([this] { restWriter(); });
}

GameTest::~GameTest() {
    // The registered callback holds `this`, so both it and the pointer must go before the test
    // does.
    running = nullptr;
    setWriteEnd({});
}

void GameTest::finishRunningGamesWrites() {
    if (running)
        running->finishWrites();
}

void GameTest::finishWrites() {
    Driver::finishWrites();
    ownWriter.finish();
}

void GameTest::restWriter() {
    finishWrites();
    ownWriter.rest();
    // The game's writer can be reached only while the game runs; the test's own is there either
    // way.
    if (isRunning())
        game().writer.rest();
}

std::filesystem::path GameTest::savePath(const std::string& file) {
    // Waiting here serves writing as well as reading: a save still under way could otherwise land
    // on top of what the test puts in the file.
    finishWrites();
    return host().documentsDirectory() / file;
}

void GameTest::TearDown() {
    quit();
    EXPECT_THAT(host().assets().missing(), testing::IsEmpty()) << "these pictures or sounds have no file";
}

void GameTest::open(const std::string& scene) {
    if (!isRunning())
        launch();
    Driver::open(scene);
}

void GameTest::popUp(const std::string& scene) {
    if (!isRunning())
        launch();
    Driver::popUp(scene);
}

std::string GameTest::run(const std::string& script) {
    if (!isRunning())
        launch();
    std::istringstream input(script);
    std::ostringstream output;
    runScript(*this, input, output);
    return output.str();
}

bool GameTest::waitUntil(const std::function<bool()>& condition, Duration limit) {
    // The condition is tested before each wait and once more at the limit. A limit of 3 ticks
    // gives four tests and three ticks; a limit of zero gives one test and runs no tick.
    for (Ticks waited{}; !condition(); ++waited) {
        if (waited >= limit)
            return false;
        wait(Ticks{1});
    }
    return true;
}

std::vector<const Node*> GameTest::findAll(std::string_view label) const {
    std::vector<const Node*> found = nodes();
    std::erase_if(found, [label](const Node* node) { return !isLabelled(*node, label); });
    return found;
}

const Node& GameTest::find(std::string_view label) const {
    const std::vector<const Node*> found = findAll(label);
    if (found.empty())
        throw std::runtime_error("there is no " + std::string(label) + " in " + sceneName());
    return *found.back();
}

bool GameTest::shows(std::string_view label) const {
    return std::ranges::any_of(findAll(label), isShowing);
}

std::vector<std::string> GameTest::texts() const {
    std::vector<std::string> found;
    for (const Node* node : nodes()) {
        if (textOf(*node) && isVisible(*node))
            found.push_back(*textOf(*node));
    }
    return found;
}

void GameTest::tapOn(std::string_view label) {
    const std::vector<const Node*> found = findAll(label);
    // Searched from the front, passing over matches that don't show, so a hidden node in front
    // doesn't take the tap as it would with `find`.
    const auto front = std::find_if(found.rbegin(), found.rend(), isShowing);
    if (front == found.rend())
        throw std::runtime_error(std::string(label) + " is not showing in " + sceneName());
    tap(centreOf(**front));
}

void GameTest::drag(Vec2 from, Vec2 to) {
    down(from);
    // From x 0 to x 100 the touch passes 25, 50 and 75; the last move then uses `to` itself, so
    // the release happens exactly there.
    for (const float share : {0.25F, 0.5F, 0.75F})
        move(from + (to - from) * share);
    move(to);
    up(to);
}

std::vector<std::string> GameTest::takeSounds() {
    return std::exchange(host().audio.played, {});
}

std::vector<std::string> GameTest::takeEvents() {
    return std::exchange(host().analytics.events, {});
}

std::string GameTest::readSave(const std::string& file) {
    return readFile(savePath(file));
}

void GameTest::writeSave(const std::string& file, std::string_view content) {
    writeFile(savePath(file), content);
}

void GameTest::giveStars(GameMode mode, int stars, int score) {
    // With three stars to a level, 7 stars give levels 1, 2 and 3 the shares 3, 3 and 1, and the
    // loop ends at -2. Zero stars record nothing.
    for (int levelNo = 1; stars > 0; ++levelNo, stars -= starsPerLevel) {
        game().progress.recordStart(mode, levelNo);
        game().progress.recordFinish(mode, levelNo, score, std::min(stars, starsPerLevel), 1s);
    }
}

} // namespace quobble
