/*
 * Shows one banner picked at random, or, when the banner has been claimed before, opens the
 * maker's page without one. Every path ends at the menu.
 */
#include "screens/promotion/promotion_page.h"
#include "screens/scenes.h"

#include <fmt/format.h>

namespace quobble {
namespace {

constexpr ButtonLook closeTabLook{"close-up.png", "close-down.png", {35, 49}};

/// A tap that just misses the close tab was not meant for the banner.
constexpr bool isNearCloseTab(Vec2 position) {
    // Both limits are exclusive: (450, 25), the tab's centre, counts as near, and (440, 25)
    // doesn't.
    return position.x > 440 && position.y < 50;
}

class RandomBanner : public PromotionPage {
public:
    explicit RandomBanner(Game& game) : PromotionPage(game) {
        if (claimBanner()) {
            showBanner(random().between(1, Settings::promotedAppCount));
        } else {
            timers().after(storeDelay, [this] { openDeveloperPage(game_); });
            // Comes at 1000 ms, after the store at 500 ms. The store's callback uses this page, so
            // it has to run before the menu replaces it.
            timers().after(2 * storeDelay, [this] { stage().changeScene("menu"); });
        }
    }

private:
    void showBanner(int number) {
        // Banners count from 1 and promotedApps from 0, so banner 1 opens entry 0. A tap near the
        // close tab is taken but does nothing.
        root().addBackdrop(fmt::format("promo-banner-{}.png", number)).onTap([this, number](Vec2 position) {
            if (!isNearCloseTab(position)) {
                openLink(game_.settings.promotedApps.at(number - 1));
                stage().changeScene("menu");
            }
            return true;
        });
        addContinueButton(closeTabLook, {450, 25}, [this] {
            openDeveloperPage(game_);
            stage().changeScene("menu");
        });
    }
};

} // namespace

std::unique_ptr<Scene> makeRandomBanner(Game& game) {
    return std::make_unique<RandomBanner>(game);
}

} // namespace quobble
