/*
 * Shows a small banner and then the list of apps on the same page, or the list at once when there
 * is no banner to show. The list's close button leads to the menu.
 */
#include "screens/promotion/promotion_page.h"
#include "screens/scenes.h"

namespace quobble {
namespace {

constexpr ButtonLook continueLook{"continue.png", "continue-1.png", {129, 45}};
constexpr Vec2 continuePlace{240, 290};

class SmallBanner : public PromotionPage {
public:
    explicit SmallBanner(Game& game) : PromotionPage(game) {
        if (claimBanner())
            showBanner();
        else
            showList();
    }

private:
    void showBanner() {
        root().addImage("promo-banner-small.png", {300, 250}, {240, 133}).onTap([this](Vec2) {
            showList();
            openLink(game_.settings.smallBannerApp);
            return true;
        });
        addContinueButton(continueLook, continuePlace, [this] {
            // showList makes no sound of its own, unlike leaveFor, so the click is played here.
            click();
            showList();
        });
        Text& label = root().addText("Continue", {"Helvetica Bold", 14}, continuePlace);
        label.colour = {225, 225, 224};
        // The label is a node of its own over the button, so it has to be dimmed separately. Both
        // brighten after the same delay.
        dimAtFirst(label);
    }

    void showList() { showAppList({"close-more-apps.png", "close-hover.png", {35, 35}}, {450, 28}, "menu"); }
};

} // namespace

std::unique_ptr<Scene> makeSmallBanner(Game& game) {
    return std::make_unique<SmallBanner>(game);
}

} // namespace quobble
