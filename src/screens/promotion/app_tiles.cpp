/*
 * Shows a pop-up of tiles, each of which opens one promoted app's link. It takes buttonActive down
 * while it is up, and dismiss raises it again.
 */
#include "screens/promotion/promotion_page.h"
#include "screens/scenes.h"

#include <fmt/format.h>

namespace quobble {
namespace {

// The order ties three things together: index 0 is the top left place, the picture "ad1.png" and
// the first entry of promotedApps.
constexpr std::array<Vec2, Settings::promotedAppCount> tilePlaces{{{119, 111}, {359, 111}, {120, 250}, {359, 249}}};
constexpr Font headerFont{"Arial", 17};

class AppTiles : public Screen {
public:
    explicit AppTiles(Game& game) : Screen(game) {
        game.fullAdFlag = true;
        game.buttonActive = false;
        root().addBackdrop("more-apps-bg.png").swallowTouches();
        root().addButton(adCloseLook, {461, 21}, [this] { dismiss(); }).name = "close";
        root().addText("Top Games By", headerFont, {170, 21});
        root().addImage("maker-logo.png", {37, 22}, {250, 21});
        root().addText("Vantrell", headerFont, {310, 21});
        for (std::size_t app = 0; app < tilePlaces.size(); ++app)
            addTile(app);
    }

private:
    void addTile(std::size_t app) {
        const std::string picture = fmt::format("ad{}.png", app + 1);
        Button& tile = root().addButton({.picture = picture, .size = {234, 131}}, tilePlaces.at(app));
        tile.name = "ad1";
        // Offline, the player gets the connection alert instead of the link. Either way the pop-up
        // stays open.
        tile.onRelease = [this, app] {
            if (requireNetwork(game_))
                openLink(game_.settings.promotedApps.at(app));
        };
    }

    // Lowered here rather than in the close button's handler, so that the flag doesn't depend on
    // how the pop-up goes away.
    void unloadMe() override { game_.fullAdFlag = false; }
};

} // namespace

std::unique_ptr<Scene> makeAppTiles(Game& game) {
    return std::make_unique<AppTiles>(game);
}

} // namespace quobble
