#include "screens/promotion/promotion_page.h"
#include "screens/scenes.h"

namespace quobble {
namespace {

constexpr std::string_view storeScheme = "itms://";

/// A web page may ask for anything, so only links into the store are handed on.
LinkListener storeLinksOnly(Links& links) {
    return [&links](const std::string& link) {
        if (!link.starts_with(storeScheme))
            return false;
        links.open(link);
        return true;
    };
}

class AppList : public PromotionPage {
public:
    explicit AppList(Game& game) : PromotionPage(game) {
        showAppList({"close.png", "close-hover.png", {35, 35}}, {440, 28}, "loadmenu",
                    storeLinksOnly(game.platform().links));
    }
};

} // namespace

std::unique_ptr<Scene> makeAppList(Game& game) {
    return std::make_unique<AppList>(game);
}

} // namespace quobble
