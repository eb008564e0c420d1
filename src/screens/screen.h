#pragma once

#include "core/game.h"

namespace quobble {

inline constexpr std::string_view boldFontName = "Arial-BoldMT";
inline constexpr ButtonLook closeLook{"close.png", "close-1.png", {35, 35}};
/// Of a button that can't be used yet.
inline constexpr float inactiveAlpha = 0.5F;

/// A scene or pop-up outside the levels.
class Screen : public Scene {
protected:
    explicit Screen(Game& game) : Scene(game.stage), game_(game) {}

    void click() const { game_.sound.playSound(tapSound); }
    /// Clicks and changes the scene, which also closes the pop-up.
    void leaveFor(std::string scene) const;
    /// Clicks, closes the pop-up and lets the buttons beneath it answer again.
    void dismiss() const;
    void openLink(const std::string& address) const { game_.platform().links.open(address); }

    Game& game_;
};

/// Says whether the device is online, and tells the player when it isn't.
bool requireNetwork(Game& game);

} // namespace quobble
