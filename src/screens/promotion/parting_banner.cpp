/*
 * Shows a full-page banner whose continue button opens the maker's page and asks the game to exit,
 * while a tap on the banner itself opens the advertised app and goes on to the menu. Without a
 * banner to show, it goes to the menu first and to the store after.
 */
#include "screens/promotion/promotion_page.h"
#include "screens/scenes.h"

namespace quobble {
namespace {

// Offline, the page doesn't open and no exit is requested, so the game goes on.
void quitToStore(Game& game) {
    if (openDeveloperPage(game))
        game.platform().device.requestExit();
}

class PartingBanner : public PromotionPage {
public:
    explicit PartingBanner(Game& game) : PromotionPage(game) {
        if (claimBanner()) {
            showBanner();
        } else {
            stage().changeScene("menu");
            // Runs on the stage's timers and holds the game, not this page, because the page has
            // given way to the menu by then.
            stage().timers().after(storeDelay, [&game] { quitToStore(game); });
        }
    }

private:
    void showBanner() {
        Shape& shade = root().addRectangle(frameSize, frameCentre);
        shade.colour = {0, 0, 0};
        shade.setAlpha(0.7F);
        root().addBackdrop("fullad.png").onTap([this](Vec2) {
            openLink(game_.settings.partingBannerApp);
            stage().changeScene("menu");
            return true;
        });
        addContinueButton(adCloseLook, {450, 20}, [this] {
            quitToStore(game_);
            stage().changeScene("menu");
        });
    }
};

} // namespace

std::unique_ptr<Scene> makePartingBanner(Game& game) {
    return std::make_unique<PartingBanner>(game);
}

} // namespace quobble
