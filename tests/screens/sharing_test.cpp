/*
 * Plays the share pop-up and its countdown through taps, answers and clock changes, then checks
 * counts, stock, links, mails and events. Three different kinds of sharing bring one reward and
 * set a date that the items and the running game both hold. The countdown pop-up runs from that
 * date and clears it at the end. The fixture opens the share pop-up before each test.
 */
#include "screens/screen_test.h"

namespace quobble {
namespace {

using namespace testing;

class Sharing : public ScreenTest {
protected:
    void SetUp() override {
        settings.socialAppId = "1";
        settings.appPage = "https://maker.example/app?a=1&b=2";
        settings.shortLink = "https://s.example/q?x&y";
        settings.makerPage = "https://social.example/maker";
        settings.statusPage = "https://blog.example/home";
        popUp("shareScreen");
    }

    void share(std::string_view button) {
        tapOn(button);
        wait(1s);
    }

    // Sets the date in both places that hold it, and the clock before the pop-up opens, so that
    // its first texts already belong to this moment.
    void openCountdown(const std::string& rewardedAt, const std::string& now) {
        changeItems([&](Items& items) {
            game().shareDate = items.shareDate = parseDateStamp(rewardedAt);
            items.fbCount = items.twCount = items.mailCount = 1;
        });
        setClock(now);
        popUp("shareScreen-remTime");
    }
};

// Two kinds leave the stock at 1, 2, 2. The third adds 1, 2 and 1, which gives 2, 4, 3, and the
// fourth adds nothing.
TEST_F(Sharing, TheThirdKindIsRewardedAndTheFourthIsNot) {
    share("fbLikeButton");
    share("emailShareButton");
    EXPECT_THAT(stock(), ElementsAre(1, 2, 2));
    EXPECT_FALSE(items().shareDate);

    popUp("shareScreen");
    EXPECT_TRUE(shows("fb-like-up.png") && shows("email&Share-up.png"));
    EXPECT_FALSE(has("fbLikeButton") || has("emailShareButton"));
    share("twButton");
    EXPECT_THAT(stock(), ElementsAre(2, 4, 3));
    EXPECT_EQ(items().shareDate, items().currDate);
    EXPECT_EQ(game().shareDate, items().currDate);

    tapOn("fbButton");
    answer(2);
    EXPECT_TRUE(shows("fb-post-up.png"));
    EXPECT_FALSE(host().social.loggedIn);
    EXPECT_THAT(stock(), ElementsAre(2, 4, 3));
    EXPECT_THAT(takeEvents(), ElementsAre("zq_fbLike", "zq_mail", "zq_twitter", "zq_fb"));
}

TEST_F(Sharing, NeitherAButtonNorTheRewardWorksTwice) {
    share("fbLikeButton");
    tapOn("twButton");
    tapOn("emailShareButton"); // Waits for the status page.
    wait(1s);
    share("fbLikeButton");
    share("twButton");
    EXPECT_THAT(takeEvents(), ElementsAre("zq_fbLike", "zq_twitter"));

    // The mail share now raises a count of 1 to 2. All three kinds have a count after it, yet the
    // stock stays as it was.
    changeItems([](Items& items) { items.mailCount = 1; });
    share("emailShareButton");
    EXPECT_EQ(items().mailCount, 2);
    EXPECT_THAT(stock(), ElementsAre(1, 2, 2));
}

// In the status query an unescaped ampersand would end the parameter, so it becomes %26. The mail
// body is HTML, where the same character becomes an entity.
TEST_F(Sharing, TextsAreEscapedForWhereTheyGo) {
    share("twButton");
    share("emailShareButton");
    EXPECT_THAT(openedLinks(), ElementsAre(AllOf(StartsWith("https://blog.example/home?status=Quobble%20is%20an"),
                                                 EndsWith("Store%21%20https%3A%2F%2Fs.example%2Fq%3Fx%26y"))));
    EXPECT_THAT(host().links.mails.at(0).body, EndsWith(R"(<a href="https://maker.example/app?a=1&amp;b=2">here</a>)"));
}

TEST_F(Sharing, AShareThatFailsCountsForNothing) {
    game().internet = false;
    share("fbLikeButton");
    ASSERT_TRUE(alert());
    answer(1);

    game().internet = true;
    host().social.acceptsLogin = false;
    tapOn("fbButton");
    EXPECT_THAT(host().social.posts, IsEmpty());

    // A cancelled login may be tried again, but a failed post may not.
    host().social.acceptsLogin = true;
    host().social.acceptsPosts = false;
    tapOn("fbButton");
    tapOn("fbButton");
    EXPECT_THAT(host().social.posts, ElementsAre(Contains(Pair("link", settings.appPage))));
    EXPECT_FALSE(alert());
    EXPECT_EQ(items().fbCount + items().fbLikeCount, 0);

    // The like that failed offline left its button usable, and the single link shows that the
    // failed tap opened nothing.
    share("fbLikeButton");
    EXPECT_THAT(openedLinks(), ElementsAre(settings.makerPage));
}

TEST_F(Sharing, APostCountsAfterItsScreenHasGone) {
    tapOn("fbButton");
    open("menu");
    answer(1);
    EXPECT_EQ(items().fbCount, 1);
}

// The wait lasts seven days, and the texts run one second short of the time left. From 10 June
// 10:00:00 it ends on 17 June 10:00:00. At 15:10:20 on 12 June, 4 days and 18:49:40 are left, so
// the last text is 39.
TEST_F(Sharing, TheCountdownUsesTheRealCalendar) {
    const struct {
        std::string rewardedAt;
        std::string now;
        std::vector<std::string> fields;
    } cases[] = {
        {"2024-06-10 10:00:00", "2024-06-12 15:10:20", {"04", "18", "49", "39"}},
        {"2024-01-31 10:00:00", "2024-02-01 10:00:01", {"05", "23", "59", "58"}},
        {"2023-02-27 10:00:00", "2023-03-01 09:00:00", {"05", "00", "59", "59"}},
        {"2024-06-10 10:00:00", "2024-07-11 10:00:00", {"00", "00", "00", "00"}},
        {"2024-06-10 10:00:00", "2024-06-05 10:00:00", {"011", "23", "59", "59"}}, // The clock went back.
    };
    for (const auto& [rewardedAt, now, fields] : cases) {
        openCountdown(rewardedAt, now);
        EXPECT_EQ(texts(), fields) << now;
    }
}

TEST_F(Sharing, TheCountdownEndsTheWaitASecondAfterZero) {
    // With 61 seconds left the countdown stands at 60. One second later it shows 59, after 59 more
    // it shows 0 with the date still set, and the next second ends the wait.
    openCountdown("2024-06-10 10:00:00", "2024-06-17 09:58:59");
    wait(1s);
    EXPECT_THAT(texts(), ElementsAre("00", "00", "00", "59"));
    wait(59s);
    EXPECT_TRUE(items().shareDate);

    wait(1s);
    EXPECT_THAT(texts(), Each("00"));
    EXPECT_FALSE(items().shareDate || game().shareDate);
    EXPECT_EQ(items().twCount, 0);
    tapOn("back.png");
    EXPECT_EQ(popUpName(), "");
}

} // namespace
} // namespace quobble
