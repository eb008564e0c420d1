#pragma once

#include "support/level_test.h"

namespace quobble {

/// The classic template. Most tests play level 6, which has no variation of its own.
class ClassicTest : public LevelTest {
protected:
    static constexpr Vec2 pauseButton{445, 17};
    /// Bare floor and empty air, in the levels that these tests play.
    static constexpr Vec2 openAir{190, 110};

    /// Opens a level with nothing heard or reported yet.
    void begin(const std::string& scene = "level6") {
        play(scene);
        takeSounds();
        takeEvents();
    }

    /// Opens level 6 for a player with these power-ups.
    void beginOwning(int bouncy, int metal, int bombs) {
        open("menu");
        changeItems([=](Items& owned) {
            owned.bouncyBall = bouncy;
            owned.metalBall = metal;
            owned.tinyBomb = bombs;
        });
        begin();
    }

    /// Aims into the air and says whether that fired a ball.
    bool tryToFire() {
        const int before = field().balls.fired();
        fireAt(openAir);
        return field().balls.fired() > before;
    }

    /// The only sprite with a body at the cannon's place. Null while the bomb stands there.
    const Node* barrel() const {
        for (const Node* node : nodes()) {
            if (node->x() == Cannon::x && node->body() && node->body()->type() == BodyType::Kinematic)
                return node;
        }
        return nullptr;
    }

    bool isRattling() {
        for (int channel = 1; channel <= Audio::channelCount; ++channel) {
            if (playingOn(channel) == cannonMoveSound)
                return true;
        }
        return false;
    }

    bool wheelsTurn() {
        const float before = find("cannon-circle-1.png").rotation();
        wait(200ms);
        return find("cannon-circle-1.png").rotation() != before;
    }

    bool isDrawnOver(const Node& front, const Node& behind) const {
        const std::vector<const Node*> all = nodes();
        return std::ranges::find(all, &front) > std::ranges::find(all, &behind);
    }

    static void put(Node& node, Vec2 position, Vec2 velocity = {}) {
        node.setPosition(position);
        node.body()->setVelocity(velocity);
    }

    /// How often it was played since the sounds were last taken.
    int timesHeard(Sound sound) { return static_cast<int>(std::ranges::count(takeSounds(), sound)); }
};

} // namespace quobble
