/*
 * Checks when the slot and share buttons give their prize and when they show the time left
 * instead. Apart from the first test, a round puts one date stamp in the item file, starts the
 * game on it at a chosen clock time, and compares the pop-up, the events or the stored items
 * afterwards. The stamp and the clock together decide the outcome, so the cases sit on the edges
 * of the waits.
 */
#include "core/anim/prize_buttons.h"
#include "core/core_test.h"

#include <nlohmann/json.hpp>

namespace quobble {
namespace {

using testing::ElementsAre;

class PrizeButtonsTest : public CoreTest {
protected:
    /// Launches the game anew and opens the menu at `now`, with one stamp in the item file.
    void openMenu(const std::string& key, const std::string& stamp, const std::string& now) {
        // Written before the restart, so that the new run starts from this stamp.
        writeSave("quobble-data.txt", nlohmann::json{{key, stamp}, {"fbCount", 1}}.dump());
        if (isRunning())
            restart();
        setClock(now);
        open("menu");
    }

    Items items() { return game().saves.items().read(); }
};

TEST_F(PrizeButtonsTest, TheFirstSpinIsAlwaysDue) {
    launchToMenu();
    skipClock(5s);
    tapOn("slotButton");
    EXPECT_EQ(popUpName(), "slots");
    EXPECT_FALSE(game().buttonActive);
    EXPECT_THAT(takeEvents(), ElementsAre("zq_dailyPrize"));
    EXPECT_EQ(items().currDate, parseDateStamp("2024-06-15 12:00:05"));
}

TEST_F(PrizeButtonsTest, ASpinIsDueOnALaterDateOrAfterTwelveHours) {
    // The first two cases are one second short of twelve hours and exactly twelve. The others are
    // due after 10, 1 and 2 hours by the date alone, also where the day falls from 31 to 1 or the
    // month from 12 to 1.
    const std::array<std::string, 3> cases[] = {
        {"2024-05-10 10:00:00", "2024-05-10 21:59:59", "slots-remTime"},
        {"2024-05-10 10:00:00", "2024-05-10 22:00:00", "slots"},
        {"2024-05-10 22:00:00", "2024-05-11 08:00:00", "slots"},
        {"2024-05-31 23:00:00", "2024-06-01 00:00:00", "slots"},
        {"2024-12-31 23:00:00", "2025-01-01 01:00:00", "slots"},
    };
    for (const auto& [lastSpin, now, expected] : cases) {
        openMenu("slotDate", lastSpin, now);
        tapOn("slotButton");
        EXPECT_EQ(popUpName(), expected) << now;
    }
    EXPECT_THAT(takeEvents(), testing::IsEmpty());
}

TEST_F(PrizeButtonsTest, AStampPastTheYear9999IsNotWrittenAndTheOneBeforeStays) {
    openMenu("currDate", "9999-12-31 23:59:59", "9999-12-31 23:59:59");
    // Takes the clock to 10000-01-01 00:00:05, a year of five digits.
    skipClock(6s);
    const std::string problems = problemsOf([this] {
        open("menu");
        restart();
        open("menu");
    });
    EXPECT_EQ(problems, "");
    EXPECT_EQ(game().saves.items().read().currDate, parseDateStamp("9999-12-31 23:59:59"));
    // Still the seeded count, so the item file was not replaced by a new one.
    EXPECT_EQ(items().fbCount, 1);
    EXPECT_FALSE(hasSave("quobble-data.txt.damaged-1"));
}

TEST_F(PrizeButtonsTest, AClockSetBackStartsTheWaitAgain) {
    // The new stamp is a second before now, but at midnight that second would fall on the date
    // before and make the spin due at once, so it stays at 00:00:00.
    for (const auto& [now, restamped] : {std::pair{"2024-05-09 14:00:00", "2024-05-09 13:59:59"},
                                         std::pair{"2024-05-09 00:00:00", "2024-05-09 00:00:00"}}) {
        openMenu("slotDate", "2024-05-10 10:00:00", now);
        tapOn("slotButton");
        EXPECT_EQ(popUpName(), "slots-remTime");
        EXPECT_EQ(formatDateStamp(items().slotDate.value()), restamped);
        EXPECT_EQ(items().slotDateOs, items().slotDate);
        back();
        EXPECT_TRUE(isRunning());
    }
}

TEST_F(PrizeButtonsTest, SharingOpensAgainAfterSevenRealDays) {
    struct Case {
        std::string shared, now;
        bool open;
    };
    // From February 26 to March 3, 2023 is five days, though months counted as 30 days each would
    // make it seven.
    const Case cases[] = {
        {"2024-05-28 10:00:00", "2024-06-04 09:59:59", false},
        {"2024-05-28 10:00:00", "2024-06-04 10:00:00", true},
        {"2023-02-26 10:00:00", "2023-03-03 10:00:00", false},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.now);
        openMenu("shareDate", each.shared, each.now);
        anim::shareModule(game(), stage().scene()->root(), {"got-it.png", {}, {50, 50}}, frameCentre);
        tapOn("shareButton");
        EXPECT_EQ(popUpName(), each.open ? "shareScreen" : "shareScreen-remTime");
        EXPECT_EQ(items().shareDate.has_value(), !each.open);
        EXPECT_EQ(items().fbCount, each.open ? 0 : 1);
        EXPECT_EQ(takeEvents(), each.open ? std::vector<std::string>{"zq_unlockBall"} : std::vector<std::string>{});
    }
}

} // namespace
} // namespace quobble
