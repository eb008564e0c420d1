#pragma once

#include "screens/screen.h"

namespace quobble {

inline constexpr ButtonLook adCloseLook{"close-FullAd.png", "close-FullAd-1.png", {36, 36}};
/// How long a page without its banner waits before it goes to the store.
inline constexpr Duration storeDelay = 500ms;

/// A page that advertises the maker's other apps.
class PromotionPage : public Screen {
protected:
    using Screen::Screen;

    /// Starts a page that opens with a banner, and says whether to show it: only the first in a run is shown.
    bool claimBanner();
    /// A banner's way on. It is dim and dead at first, so that the banner gets a look.
    void addContinueButton(const ButtonLook& look, Vec2 position, Action onRelease);
    /// Dims a node for as long as that button waits.
    static void dimAtFirst(Node& node);
    /// Replaces all that the page shows with the maker's list of apps.
    void showAppList(const ButtonLook& close, Vec2 closePosition, std::string nextScene,
                     const LinkListener& onLink = {});
};

/// Opens the maker's page in the store. Offline, it tells the player so instead and returns false.
bool openDeveloperPage(Game& game);

} // namespace quobble
