/*
 * Checks which links the promotion pages open, when their buttons start to work and where the
 * player ends up. The fixture puts short marker strings in the settings, so openedLinks() tells
 * which setting a tap led to. A banner shows once in a run of the game, so tests that need one
 * start from a fresh run.
 */
#include "screens/screen_test.h"

#include <cstring>

namespace quobble {
namespace {

using namespace testing;

class Promotion : public ScreenTest {
protected:
    void SetUp() override {
        settings.developerPage = "store:maker";
        settings.appListPage = "web:apps";
        settings.promotedApps = {"store:1", "store:2", "store:3", "store:4"};
    }
};

TEST_F(Promotion, ATileOpensItsAppOnlyOnline) {
    popUp("fulladPage");
    tapOn("ad3.png");
    game().internet = false;
    tapOn("ad2.png");
    // The tap on ad2.png, made offline, adds no link.
    EXPECT_THAT(openedLinks(), ElementsAre("store:3"));
    answer(1);

    EXPECT_TRUE(game().fullAdFlag);
    tapOn("close");
    EXPECT_FALSE(game().fullAdFlag);
    EXPECT_TRUE(game().buttonActive);
}

TEST_F(Promotion, ABannersButtonWaitsTwoSeconds) {
    for (const auto& [scene, link] :
         {std::pair{"moreApps", "store:maker"}, {"moreApps1", "web:apps?price=all"}, {"moreApps2", "store:maker"}}) {
        launch();
        host().links.opened.clear();
        open(scene);
        wait(1900ms);
        tapOn("continueButton");
        EXPECT_THAT(openedLinks(), IsEmpty()) << scene;
        wait(100ms);
        EXPECT_EQ(find("continueButton").alpha(), 1) << scene;
        tapOn("continueButton");
        EXPECT_THAT(openedLinks(), ElementsAre(link)) << scene;
    }
    EXPECT_FALSE(isRunning());
}

TEST_F(Promotion, OnlyTheFirstPageOfARunShowsItsBanner) {
    open("moreApps");
    // The digit after the prefix tells which promoted app was picked: a picture named with 3 there
    // must lead to "store:3".
    const char number = picturesWithin({1, 1}, frameCentre).at(0).at(std::strlen("promo-banner-"));
    tap({475, 20});
    tap(frameCentre);
    EXPECT_EQ(sceneName(), "menu");

    open("moreApps1");
    tapOn("closeButton");
    open("moreApps");
    wait(1s);
    EXPECT_EQ(sceneName(), "menu");
    open("moreApps2");
    EXPECT_EQ(sceneName(), "menu");
    wait(500ms);
    EXPECT_FALSE(isRunning());
    // The first link is the banner's app. The three pages after it show no banner and open their
    // own links straight away.
    EXPECT_THAT(openedLinks(),
                ElementsAre(std::string("store:") + number, "web:apps?price=all", "store:maker", "store:maker"));
}

TEST_F(Promotion, OfflineThePartingBannerDoesNotQuit) {
    setOnline(false);
    open("moreApps2");
    wait(2s);
    tapOn("continueButton");
    ASSERT_TRUE(isRunning());
    EXPECT_EQ(sceneName(), "menu");
    EXPECT_TRUE(alert());
}

TEST_F(Promotion, TheAppListHandsOnOnlyStoreLinks) {
    open("sendmail");
    for (const char* link : {"https://a.example/itms://", "file:///etc/passwd", "itms:/", ""})
        EXPECT_FALSE(host().links.linkListener(link)) << link;
    EXPECT_TRUE(host().links.linkListener("itms://app"));
    EXPECT_THAT(openedLinks(), ElementsAre("web:apps?price=all", "itms://app"));
    tapOn("closeButton");
    EXPECT_EQ(sceneName(), "loadmenu");
}

} // namespace
} // namespace quobble
