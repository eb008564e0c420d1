/*
 * Plays levels on top of the general game test, by firing balls, laying devils on the floor and
 * pressing buttons, then checks the level's phase. Lookups go to the current scene each time and
 * throw when the thing is missing, so a move fails where it goes wrong. Winning and losing are
 * built from the smaller moves: balls are fired and put out of the way, and devils are set down by
 * hand, so the outcome doesn't hang on aim.
 */
#include "support/level_test.h"

#include "core/tuning.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace quobble {
namespace {

template <class T>
T& required(T* thing, const std::string& description) {
    if (!thing)
        throw std::runtime_error("there is no " + description);
    return *thing;
}

/// The first place, from `x` rightwards, where a devil can reach the floor without meeting anything else.
Vec2 bareFloor(const std::vector<const Node*>& nodes, const Node& devil, float x) {
    // Each obstacle is grown by the devil's box, so testing the devil's centre as a point stands
    // for testing the two boxes. With an obstacle 30 wide and a box 20 wide, centres nearer than
    // 25 across are refused. The search goes in steps of 4 and throws at the frame's right edge.
    for (Vec2 place{x, 270}; place.x < frameSize.width; place.x += 4) {
        const auto isInTheWay = [&](const Node* node) {
            const Size reach{node->size().width + boxSize.width, node->size().height + boxSize.height};
            return node != &devil && node->body() && node->body()->type() != BodyType::Kinematic &&
                   node->name != floorName && node->placement().toFrame.covers(reach, place);
        };
        if (std::ranges::none_of(nodes, isInTheWay))
            return place;
    }
    throw std::runtime_error("there is no bare floor");
}

} // namespace

std::string sceneTestName(const testing::TestParamInfo<std::string>& scene) {
    std::string name = scene.param;
    // The cast matters, as `isalnum` is undefined for a negative char. "a-1/b" becomes "a_1_b";
    // scenes that differ only in replaced characters would end up with the same test name.
    std::ranges::replace_if(
        name, [](char letter) { return !std::isalnum(static_cast<unsigned char>(letter)); }, '_');
    return name;
}

std::ostream& operator<<(std::ostream& stream, Phase phase) {
    // Indexed by the phase's value, so the names must stay in the order of the enumerators; a
    // value past the last throws.
    constexpr std::array names{"Overlay", "Playing", "Paused", "Completed", "Failed"};
    return stream << names.at(static_cast<std::size_t>(phase));
}

void LevelTest::play(const std::string& scene) {
    open(scene);
    if (phase() == Phase::Overlay)
        tapOn("taptocont-img.png");
}

Level& LevelTest::level() const {
    return required(dynamic_cast<Level*>(stage().scene()), "level in " + sceneName());
}

Sprite& LevelTest::devil(int number) const {
    return required(field().devils.sprite(number), "devil " + std::to_string(number));
}

Node& LevelTest::object(int number) const {
    return required(field().object(number), "object " + std::to_string(number));
}

const Node* LevelTest::visibleOfSize(Size size) const {
    const std::vector<const Node*> all = nodes();
    const auto found = std::ranges::find_if(
        all.rbegin(), all.rend(), [size](const Node* node) { return node->size() == size && isVisible(*node); });
    return found == all.rend() ? nullptr : *found;
}

bool LevelTest::isBehind(const Node& back, const Node& front) const {
    const std::vector<const Node*> all = nodes();
    // The list runs back to front, so the earlier position is the one behind. A node that isn't in
    // the list counts as in front of those that are.
    return std::ranges::find(all, &back) < std::ranges::find(all, &front);
}

void LevelTest::fireAt(Vec2 target) {
    tap(target + Vec2{targetPos, targetPos});
}

void LevelTest::wasteBall() {
    const int number = field().balls.fired() + 1;
    fireAt({200, 100});
    if (field().balls.fired() != number)
        throw std::runtime_error("ball " + std::to_string(number) + " was not fired");
    // Each ball gets a place of its own, ball 3 at (-300, 2000), so that wasted balls don't lie on
    // one another.
    ball(number).node->setPosition({-100 * number, 2000});
    ball(number).body().setVelocity({});
}

void LevelTest::dropDevil(int number) {
    Sprite& sprite = devil(number);
    // Set upright before the search, which measures the devil by its unturned box.
    sprite.setRotation(0);
    sprite.setPosition(bareFloor(nodes(), sprite, 40 * static_cast<float>(number)));
    sprite.body()->setVelocity({0, 60});
    wait(200ms);
}

void LevelTest::win() {
    if (field().balls.fired() == 0)
        wasteBall();
    // Asks the playfield directly, as `devil` would throw past the last number instead of ending
    // the loop.
    for (int number = 1; field().devils.sprite(number); ++number)
        dropDevil(number);
    // No time is allowed here, so the level must be completed by the end of the last devil's 200
    // ms.
    requirePhase(Phase::Completed);
}

void LevelTest::lose() {
    // A refused shot throws in `wasteBall`, so it can't keep this loop turning.
    while (field().balls.left() > 0)
        wasteBall();
    requirePhase(Phase::Failed, 30s);
}

void LevelTest::pausePlay() {
    tapOn("tumbrel-pause.png");
    // The phase must change with the tap itself; the wait after it is for the panel alone.
    requirePhase(Phase::Paused);
    wait(slideTime);
}

void LevelTest::resumePlay() {
    tapOn("resume-but.png");
    requirePhase(Phase::Playing);
    wait(slideTime);
}

void LevelTest::pick(BarSlot slot) {
    // Slots stand 40 apart in the order of their values: value 0 is tapped at x 66, value 2 at x
    // 146.
    tap({66 + 40 * static_cast<int>(slot), 22});
    wait(slideTime);
}

void LevelTest::dropBomb(Vec2 position) {
    drag(centreOf(find("tinyBomb")), position);
}

void LevelTest::requirePhase(Phase wanted, Duration limit) {
    if (waitUntil([&] { return phase() == wanted; }, limit))
        return;
    std::ostringstream message;
    message << sceneName() << " is " << phase() << ", not " << wanted;
    throw std::runtime_error(message.str());
}

} // namespace quobble
