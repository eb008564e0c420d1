#pragma once

#include "drive/driver.h"
#include "solve/plan.h"

#include <optional>

namespace quobble {

class Level;

/// How a plan left the level.
struct Outcome {
    struct DevilFate {
        /// From where he stood at first.
        Vec2 offset;
        bool landed = false;
    };

    /// Without the shots that the end of the level forestalled.
    Plan plan;
    bool won = false;
    /// From the last shot to the win, or until nothing more was going to happen.
    Beats aftermath{};
    std::vector<DevilFate> devils;
    /// How far the other loose things have moved, in pixels all told.
    float upheaval = 0;
};

/// Plays one level of the real game over and over, by the same touches that a replay makes.
class Player {
public:
    /// Throws if the scene is not a level.
    explicit Player(std::string scene);

    std::size_t bonusShotLimit() const { return bonusShotLimit_; }
    int attempts() const { return attempts_; }

    /// Nothing when one of the taps fired no ball, having met the cannon or a button.
    std::optional<Outcome> play(const Plan& plan);

    /// The script that plays a win from the opening of the level to its last star.
    std::string replayOf(const Outcome& win) const;
    /// Empty unless the script opens the level as `replayOf` does.
    Plan planOf(std::string_view replay) const;

private:
    void run(const std::string& script);
    Level& level() const;
    /// Stops early if the level ends. Returns the time that it waited.
    Beats wait(Beats time);
    Beats waitForCalm();

    Driver driver_;
    /// The lines that open the level and put its instructions away.
    std::string opening_;
    std::size_t bonusShotLimit_ = 0;
    int attempts_ = 0;
};

} // namespace quobble
