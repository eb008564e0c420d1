/*
 * Plays plans through the driver and measures what they leave behind. Each attempt runs the
 * opening lines again, takes a snapshot of the playfield, then alternates waits and touches until
 * the shots are used up or the level ends. After that it waits for things to settle and compares
 * them with the snapshot. Replays are put together from the same opening and plan lines, so they
 * repeat what was played.
 */
#include "solve/player.h"

#include "drive/script.h"
#include "levels/common/level.h"

#include <fmt/core.h>

#include <algorithm>
#include <sstream>

namespace quobble {
namespace {

constexpr Beats readingTime = 1s;
/// From a win to the third star, with some to spare.
constexpr Beats celebrationTime = 5s;

/// A lob is in the air for seven seconds.
constexpr Beats longestAftermath = 11s;
constexpr Beats calmCheckPeriod{5};
/// In pixels a second: the loose things together, and a ball that rolls on for ever.
constexpr float calmSpeed = 3;
constexpr float harmlessBallSpeed = 40;

/// What a broken or fallen thing adds to the upheaval.
constexpr float longestMove = 100;

/// The devils and the loose objects, and where they stood when it was taken.
class Snapshot {
public:
    explicit Snapshot(Playfield& field) : field_(field) {
        for (const Devil& devil : field.devils)
            devils_.push_back(devil.sprite.position());
        // Empty references, bodies that are not dynamic and objects already out of the world are
        // left out, so they can never count as moved.
        for (const NodeRef<>& object : field.objects()) {
            if (object && object->body()->type() == BodyType::Dynamic && object->y() < outOfWorldY)
                objects_.emplace_back(object, object->position());
        }
    }

    std::vector<Outcome::DevilFate> devilFates() const {
        std::vector<Outcome::DevilFate> fates;
        // The number of fates so far is the index of the devil at hand, so the field must still
        // hold the same devils in the same order as when the snapshot was taken.
        for (const Devil& devil : field_.devils)
            fates.push_back({.offset = devil.sprite.position() - devils_[fates.size()], .landed = devil.floorFlag});
        return fates;
    }

    float upheaval() const {
        float total = 0;
        // A reference that has since become empty counts as the longest move. Moves of 30 and 250
        // pixels and one vanished object make 30 + 100 + 100 = 230.
        for (const auto& [object, place] : objects_)
            total += object ? std::min(length(object->position() - place), longestMove) : longestMove;
        return total;
    }

    float totalMotion() const {
        float total = upheaval();
        for (const Outcome::DevilFate& devil : devilFates())
            total += length(devil.offset);
        return total;
    }

private:
    Playfield& field_;
    std::vector<Vec2> devils_;
    std::vector<std::pair<NodeRef<>, Vec2>> objects_;
};

bool mayStillHit(const Ball& ball) {
    const Vec2 place = ball.node->position();
    const bool betweenWalls = 0 < place.x && place.x < frameSize.width && place.y < frameSize.height;
    // A ball above the top edge counts at any speed, because it is slow at the peak of a lob and
    // yet will come down again.
    return betweenWalls && (place.y < 0 || length(ball.body().velocity()) > harmlessBallSpeed);
}

} // namespace

Player::Player(std::string scene) : opening_("open " + std::move(scene) + '\n') {
    driver_.launch();
    run(opening_);
    bonusShotLimit_ = static_cast<std::size_t>(level().bonusShotLimit());
    // These taps are only added to the opening here, not run; each attempt runs them before its
    // first shot.
    for (const Node* node : driver_.nodes()) {
        if (pictureOf(*node) && *pictureOf(*node) == "taptocont-img.png")
            opening_ += waitLine(readingTime) + fmt::format("tap {} {} # to continue\n", node->x(), node->y());
    }
}

std::optional<Outcome> Player::play(const Plan& plan) {
    ++attempts_;
    driver_.host().audio.played.clear();
    driver_.host().analytics.events.clear();
    run(opening_);
    // Fetched after the opening has run, as it belongs to the level that is on stage now.
    Playfield& field = level().playfield();
    const Snapshot start(field);

    Outcome outcome;
    for (const Shot& shot : plan) {
        // If the level ends during this wait, the time waited stays as the aftermath of the shot
        // before. With a delay of 20 beats and a win after 12, the aftermath is 12 and this shot
        // is left out of the plan.
        outcome.aftermath = wait(shot.delay);
        if (hasEnded(field.phase))
            break;
        run(touchLines(plan, outcome.plan.size()));
        outcome.plan.push_back(shot);
        outcome.aftermath = {};
        if (field.balls.fired() != std::ssize(outcome.plan))
            return std::nullopt;
    }
    // Adds nothing if the level has already ended, since the wait for calm then returns zero.
    outcome.aftermath += waitForCalm();
    outcome.won = field.phase == Phase::Completed;
    outcome.devils = start.devilFates();
    outcome.upheaval = start.upheaval();
    return outcome;
}

std::string Player::replayOf(const Outcome& win) const {
    return opening_ + writePlan(win.plan) + waitLine(win.aftermath + celebrationTime) + "expect picture star-big.png\n";
}

Plan Player::planOf(std::string_view replay) const {
    // The opening has to match to the letter. It is cut off because its taps would otherwise be
    // read as shots.
    return replay.starts_with(opening_) ? readPlan(replay.substr(opening_.size())) : Plan{};
}

void Player::run(const std::string& script) {
    std::istringstream input(script);
    std::ostringstream unused;
    runScript(driver_, input, unused);
}

Level& Player::level() const {
    if (auto* level = dynamic_cast<Level*>(driver_.stage().scene()))
        return *level;
    throw std::runtime_error(driver_.stage().sceneName() + " is not a level");
}

Beats Player::wait(Beats time) {
    const Level& playing = level();
    Beats waited{};
    // Goes one beat at a time, so that the end of the level is noticed within a tenth of a second.
    for (; waited < time && !hasEnded(playing.phase()); ++waited)
        driver_.wait(Beats{1});
    return waited;
}

Beats Player::waitForCalm() {
    // Three pixels a second over half a second allow 1.5 pixels of motion in all.
    constexpr float calmMotion = calmSpeed * std::chrono::duration<float>(calmCheckPeriod).count();
    Playfield& field = level().playfield();
    Beats waited{};
    while (waited < longestAftermath && !hasEnded(field.phase)) {
        // Taken afresh for each period, so that it measures present motion and not the distance
        // from the start.
        const Snapshot before(field);
        waited += wait(calmCheckPeriod);
        if (before.totalMotion() < calmMotion && std::ranges::none_of(field.balls.all(), mayStillHit))
            break;
    }
    return waited;
}

} // namespace quobble
