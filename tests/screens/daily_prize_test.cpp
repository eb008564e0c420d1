/*
 * Plays the slot machine on the menu and checks what a draw stores, shows, sounds and saves, and
 * how the wait for the next spin behaves. The tests open the machine with slotButton, pull the
 * joystick and take a change of slotDateOs in the stored items as the moment of the draw. Pictures
 * and sounds follow later, so a test reads the stock at once and waits before it looks at the
 * screen. SaveWatch uses Linux inotify to count finished writes of one save file.
 */
#include "screens/screen_test.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <set>

namespace quobble {
namespace {

using namespace testing;

class DailyPrize : public ScreenTest {
protected:
    void SetUp() override {
        setClock("2024-01-31 20:00:00");
        open("menu");
    }

    // The old slotDateOs has to be read before the pull, since the draw is noticed by its change.
    // On a timeout the ASSERT leaves this helper alone: the calling test is marked as failed but
    // runs on.
    void pullAndAwaitDraw() {
        const auto before = items().slotDateOs;
        tapOn("joystick.png");
        ASSERT_TRUE(waitUntil([&] { return items().slotDateOs != before; }, 3500ms));
    }

    // The area is one pixel high, so a reel picture counts when it is centred on the row of the
    // windows and not while it is passing through.
    std::vector<std::string> windows() const {
        std::vector<std::string> found = picturesWithin({300, 1}, {210, 165});
        std::erase_if(found, [](const std::string& picture) { return !picture.starts_with("slide"); });
        return found;
    }
};

TEST_F(DailyPrize, TheReelsTheSoundAndTheOverlayAllTellWhatWasStored) {
    struct Result {
        std::array<int, 3> gain;
        std::string sound;
        std::vector<std::string> overlay;
    };
    // Keyed by the picture the reels stop on, with the gain in the order of stock(). For
    // slide15.jpg, {0, 2, 0} means two bouncy balls, which the overlay tells with spin2.png.
    const std::map<std::string, Result> results{
        {"slide11.jpg", {{1, 0, 0}, "SlotMachineWinner.mp3", {"you-won-bg.png", "spin1.png", "heavy-ball.png"}}},
        {"slide12.jpg", {{0, 0, 1}, "SlotMachineWinnerTiny.mp3", {"spin1.png", "quobble.png"}}},
        {"slide13.jpg", {{0, 1, 0}, "SlotMachineWinner.mp3", {"spin1.png", "bouncy-ball-spin.png"}}},
        {"slide14.jpg", {{0, 0, 0}, "SlotMachineLoser.mp3", {"you-lost-bg.png"}}},
        {"slide15.jpg", {{0, 2, 0}, "SlotMachineWinner.mp3", {"spin2.png", "bouncy-ball-spin.png"}}},
        {"slide16.jpg", {{0, 3, 0}, "SlotMachineWinner.mp3", {"spin3.png", "bouncy-ball-spin.png"}}},
    };

    std::set<std::string> seen;
    // Seeds are tried until each symbol has come up. The limit of 100 ends the loop if one never
    // does, and the count after it then fails.
    for (host().seed = 1; host().seed <= 100 && seen.size() < results.size(); ++host().seed) {
        // Assigning a whole new Items also resets the fields that aren't named, the slot date
        // among them, so the previous round's spin doesn't hold up this one.
        changeItems([](Items& items) { items = {.metalBall = 0, .bouncyBall = 0, .tinyBomb = 0}; });
        tapOn("slotButton");
        pullAndAwaitDraw();
        const auto gain = stock();
        // Drops the sounds of the pull and the rolling, so that the later check hears just the
        // result.
        takeSounds();
        wait(4s);

        const std::string symbol = windows().at(0);
        SCOPED_TRACE(symbol);
        seen.insert(symbol);
        const Result& expected = results.at(symbol);
        EXPECT_THAT(windows(), ElementsAre(symbol, symbol, symbol));
        EXPECT_EQ(gain, expected.gain);
        EXPECT_THAT(takeSounds(), ElementsAre(expected.sound));
        EXPECT_THAT(picturesWithin(frameSize, frameCentre), IsSupersetOf(expected.overlay));
        tapOn("mainmenuButton");
    }
    EXPECT_EQ(seen.size(), results.size());
}

TEST_F(DailyPrize, LeavingBeforeTheDrawKeepsTheSpinAndBringsTheMusicBack) {
    tapOn("slotButton");
    EXPECT_EQ(playingOn(1), "");
    tapOn("joystick.png");
    wait(1400ms);
    EXPECT_EQ(playingOn(10), "SlotMachineRolling.mp3");
    tapOn("menu.png");
    wait(10s);

    EXPECT_EQ(playingOn(10), "");
    EXPECT_EQ(playingOn(1), "background.mp3");
    EXPECT_EQ(game().currentScreen, CurrentScreen::Menu);
    // Had the spin been used up, this tap would bring up "slots-remTime" instead.
    tapOn("slotButton");
    EXPECT_EQ(popUpName(), "slots");
}

TEST_F(DailyPrize, OneSpinIsAllThereIsEvenOffline) {
    tapOn("slotButton");
    game().internet = false;
    pullAndAwaitDraw();
    EXPECT_EQ(items().slotDate, parseDateStamp("2024-01-31 20:00:00"));

    // The save as the draw left it. Another tap and ten more seconds must not change a byte of it.
    const std::string drawn = readSave("quobble-data.txt");
    tap({434, 190});
    tapOn("menu.png");
    wait(10s);
    EXPECT_EQ(readSave("quobble-data.txt"), drawn);

    tapOn("mainmenuButton");
    game().internet = true;
    tapOn("slotButton");
    EXPECT_TRUE(shows("11 HRS & 59 MINS"));
    tapOn("close.png");
    EXPECT_EQ(popUpName(), "");
    EXPECT_TRUE(game().buttonActive);
}

TEST_F(DailyPrize, TheBackKeyWaitsForTheWaitToCloseAndThenClosesTheGameFromTheMenu) {
    const std::pair<std::string, std::function<void()>> roads[] = {{"button", [this] { tapOn("slotButton"); }},
                                                                   {"driver", [this] { popUp("slots-remTime"); }}};
    for (const auto& [road, showWait] : roads) {
        SCOPED_TRACE(road);
        open("menu");
        // One hour before the fixture's clock, so the wait is still on and slotButton leads to it.
        changeItems([](Items& items) { items.slotDate = parseDateStamp("2024-01-31 19:00:00"); });
        showWait();
        ASSERT_EQ(popUpName(), "slots-remTime");
        back();
        ASSERT_TRUE(isRunning());
        tapOn("close.png");
        EXPECT_EQ(game().currentScreen, CurrentScreen::Menu);
        back();
        EXPECT_FALSE(isRunning());
    }
}

/// Counts the times that a save file is put in place whole.
class SaveWatch {
public:
    // Watches the folder, because a watch on the file itself would stay with the old inode when
    // another file is renamed over it. Non-blocking mode lets replacements() stop once no events
    // are left.
    explicit SaveWatch(const std::filesystem::path& file)
        : name_(file.filename()), inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (inotify_ < 0 || inotify_add_watch(inotify_, file.parent_path().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE) < 0)
            throw std::runtime_error("can't watch the saves");
    }
    // A copy would close the same descriptor a second time.
    SaveWatch(const SaveWatch&) = delete;
    SaveWatch& operator=(const SaveWatch&) = delete;
    ~SaveWatch() { close(inotify_); }

    // Drains the waiting events and returns the total since construction, not since the last call.
    int replacements() {
        alignas(inotify_event) std::array<char, 4096> buffer{};
        for (ssize_t size = 0; (size = read(inotify_, buffer.data(), buffer.size())) > 0;) {
            for (ssize_t at = 0; at < size;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer.data() + at);
                // A file that is written in place counts as well as one renamed over the old.
                if (event->len > 0 && event->name == name_)
                    ++count_;
                // Records differ in length. With a 16-byte header and "quobble-data.txt" padded to
                // 32 bytes, the next one begins 48 bytes on.
                at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
        return count_;
    }

private:
    std::string name_;
    int inotify_;
    int count_ = 0;
};

// Whatever stops the game, the spin and its prize are saved together or not at all.
TEST_F(DailyPrize, TheDrawSavesTheSpinAndItsPrizeAtOnce) {
    for (host().seed = 1; host().seed <= 20; ++host().seed) {
        changeItems([](Items& items) { items = {.metalBall = 0, .bouncyBall = 0, .tinyBomb = 0}; });
        tapOn("slotButton");
        // Created after the items are reset, so that write isn't counted.
        SaveWatch watch(savePath("quobble-data.txt"));
        pullAndAwaitDraw();
        const auto gain = stock();
        wait(5s);
        EXPECT_EQ(watch.replacements(), 1);
        // Only a draw with a gain can show that spin and prize share one write, so losing seeds go
        // on to the next.
        if (gain != std::array{0, 0, 0})
            return;
        tapOn("mainmenuButton");
        skipClock(24h);
    }
    ADD_FAILURE() << "no seed won a prize";
}

TEST_F(DailyPrize, TheWaitIsRealTimeAndNeverNegative) {
    changeItems([](Items& items) { items.slotDate = parseDateStamp("2024-01-31 20:00:00"); });
    for (const auto& [now, text] : {std::pair{"2024-01-31 23:05:20", "8 HRS & 54 MINS"},
                                    {"2024-02-01 07:59:00", "0 HRS & 0 MINS"},
                                    {"2024-02-01 08:00:00", "0 HRS & 0 MINS"},
                                    {"2024-02-01 21:00:00", "0 HRS & 0 MINS"}}) {
        // The wait runs twelve hours, from 20:00:00 to 08:00:00. At 23:05:20 there are 8 h 54 min
        // 40 s left, and the seconds are dropped. After the end it stays at zero.
        setClock(now);
        popUp("slots-remTime");
        EXPECT_THAT(texts(), Contains(text)) << now;
    }
}

} // namespace
} // namespace quobble
