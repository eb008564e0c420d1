#include "screens/scenes.h"
#include "screens/screen.h"

#include <utility>

namespace quobble {
namespace {

/// Where the picture's top left corner stands, and how large it is drawn.
struct View {
    Vec2 corner;
    Scale scale = 1;
};

constexpr Scale closeUp{1.1, 1.2};

/// A quick pan to a panel of the picture, and then a slow drift across it while its sound plays.
struct Shot {
    Sound sound;
    Duration panDelay{};
    /// The first shot starts on its panel.
    std::optional<Vec2> panTo;
    Duration driftDelay{};
    Duration driftTime{};
    View end;
};

constexpr std::array<Shot, 3> shots{{
    {.sound = "storylinesound1.ogg", .driftDelay = 1000ms, .driftTime = 5000ms, .end = {{-50, -70}, closeUp}},
    {.sound = "storylinesound2.ogg", .panTo = Vec2{-515, -70}, .driftTime = 5000ms, .end = {{-480, 0}}},
    {.sound = "storylinesound3.ogg",
     .panDelay = 1500ms,
     .panTo = Vec2{-253, -320},
     .driftDelay = 3000ms,
     .driftTime = 4000ms,
     // The drift ends where the picture's lower edge meets the frame's, 320 - 640 x 1.2: 7 px further down, the
     // frame's bottom would show nothing for the last seconds of the story.
     .end = {{-290, -448}, closeUp}},
}};

constexpr Duration panTime = 200ms;
constexpr Duration closingPause = 1000ms;

class Storyline : public Screen {
public:
    explicit Storyline(Game& game) : Screen(game) {
        for (const Shot& shot : shots)
            game.platform().audio.load(shot.sound);
        picture_.anchor = {0, 0};
        picture_.onTap([this](Vec2) {
            skip();
            return true;
        });
        pan();
    }

private:
    const Shot& shot() const { return shots.at(shotIndex_); }
    bool isLastShot() const { return shotIndex_ + 1 == shots.size(); }

    void pan() {
        if (const auto& to = shot().panTo)
            picture_.animate(
                {.x = to->x, .y = to->y, .time = panTime, .delay = shot().panDelay, .onComplete = [this] { drift(); }});
        else
            drift();
    }

    void drift() {
        channel_ = game_.sound.playSound(shot().sound);
        picture_.animate({.x = shot().end.corner.x,
                          .y = shot().end.corner.y,
                          .scale = shot().end.scale,
                          .time = shot().driftTime,
                          .delay = shot().driftDelay,
                          .onComplete = [this] { endShot(); }});
    }

    void skip() {
        if (!isLastShot()) {
            picture_.setPosition(shot().end.corner);
            picture_.setScale(shot().end.scale);
        }
        endShot();
    }

    void endShot() {
        picture_.stopAnimating();
        if (const auto channel = std::exchange(channel_, std::nullopt))
            game_.platform().audio.stop(*channel);

        if (isLastShot()) {
            picture_.onTap(nullptr);
            timers().after(closingPause, [this] { stage().changeScene("help"); });
        } else {
            ++shotIndex_;
            pan();
        }
    }

    void unloadMe() override {
        game_.sound.stopEffects();
        game_.sound.stopMusic();
    }

    Image& picture_ = root().addImage("storyline.jpg", {960, 640}, {0, 0});
    std::size_t shotIndex_ = 0;
    /// Where the shot's sound plays, once it does.
    std::optional<int> channel_;
};

} // namespace

std::unique_ptr<Scene> makeStoryline(Game& game) {
    return std::make_unique<Storyline>(game);
}

} // namespace quobble
