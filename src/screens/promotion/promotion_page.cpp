/*
 * Holds the steps that the promotion pages share: claiming the banner, holding back its button,
 * and showing the list of apps.
 */
#include "screens/promotion/promotion_page.h"

#include "engine/address.h"

#include <utility>

namespace quobble {
namespace {

constexpr Duration bannerTime = 2000ms;

} // namespace

bool PromotionPage::claimBanner() {
    game_.retryCount = 0;
    // Reads and clears the flag in one step, so a second call gets false until the flag is raised
    // again.
    return std::exchange(game_.moreAppFlag, false);
}

void PromotionPage::addContinueButton(const ButtonLook& look, Vec2 position, Action onRelease) {
    Button& button = root().addButton(look, position, std::move(onRelease));
    button.name = "continueButton";
    button.isActive = false;
    dimAtFirst(button);
    // The button may be gone before its time is up, as when a tap on the banner brings the list
    // and showAppList clears the page. The reference is tested for that.
    timers().after(bannerTime, [waiting = NodeRef(button)] {
        if (waiting)
            waiting->isActive = true;
    });
}

void PromotionPage::dimAtFirst(Node& node) {
    node.setAlpha(inactiveAlpha);
    // With a time of 0 there is no fade: the node stays at half alpha for 2000 ms and then jumps
    // to full.
    node.animate({.alpha = 1, .time = 0ms, .delay = bannerTime});
}

void PromotionPage::showAppList(const ButtonLook& close, Vec2 closePosition, std::string nextScene,
                                const LinkListener& onLink) {
    root().clear();
    root().addBackdrop("promo-list-bg.png");
    root().addButton(close, closePosition, [this, next = std::move(nextScene)] { leaveFor(next); }).name =
        "closeButton";
    game_.platform().links.showWebPage(withQuery(game_.settings.appListPage, "price", "all"), onLink);
}

bool openDeveloperPage(Game& game) {
    if (!requireNetwork(game))
        return false;
    game.platform().links.open(game.settings.developerPage);
    return true;
}

} // namespace quobble
