/*
 * Drives a host on a simulated clock with touches, waits and life-cycle calls, and checks what the
 * game and its alerts make of them. Handlers add to a shared log, whose order shows who got the
 * input and when. The last test needs no host and feeds frame times straight to a TickClock.
 */
#include "desktop/window/tick_clock.h"
#include "support/stage_test.h"

namespace quobble {
namespace {

class HostTest : public StageTest {
protected:
    void ask(const std::string& title) {
        // The answer is logged as the title and the button's index, so Yes on alert "a" gives
        // "a1". The title is captured by copy, as the answer comes after this call has returned.
        host.alerts().showAlert({title, "Shall we?", {"No", "Yes"}, [this, title](std::size_t button) {
                                     log.push_back(title + std::to_string(button));
                                 }});
    }

    Vec2 alertButton(std::size_t button) { return host.alerts().buttonPlacement(button).toFrame.origin; }
};

TEST_F(HostTest, AlertsTakeAllInputInTurnWhileTheGameRunsOn) {
    // The button covers the whole frame, so a touch at {5, 5} reaches it once no alert is in the
    // way.
    root().addButton({"up", "down", frameSize}, frameCentre, note("behind"));
    scene().timers().after(100ms, note("timer"));
    // This press begins before the alerts and is lifted under them, which must not count as a
    // press of the button.
    host.fingerDown({5, 5});
    ask("a");
    ask("b");

    host.wait(100ms);
    host.fingerUp({5, 5});
    tap({5, 5});
    host.backKey(KeyPhase::Up);
    // Pressing No and letting go on Yes answers neither.
    host.fingerDown(alertButton(0));
    host.fingerUp(alertButton(1));
    EXPECT_EQ(takeLog(), Log{"timer"});
    EXPECT_FALSE(host.wantsExit());

    // The alert asked first is answered first: button 1 goes to "a", button 0 to "b", and the
    // third tap reaches the button behind.
    tap(alertButton(1));
    tap(alertButton(0));
    tap({5, 5});
    EXPECT_EQ(log, (Log{"a1", "b0", "behind"}));
}

/// Notes the pictures that are drawn, and where.
class PictureSpy : public Canvas {
public:
    std::map<std::string, Vec2> drawn;

    void drawPicture(const std::string& picture, const Placement& placement) override {
        drawn[picture] = placement.toFrame.origin;
    }
    void drawText(const std::string&, const Font&, Colour, const Placement&) override {}
    void fillRectangle(Colour, const Placement&) override {}
    void fillEllipse(Colour, const Placement&) override {}
};

TEST_F(HostTest, AnAlertIsTheGamesBoardWithTheDestructiveChoiceRedAndTheTouchedButtonPushedIn) {
    host.alerts().showAlert({.title = "Note", .message = "Sure?", .buttons = {"No", "Yes"}, .destructive = 1});
    const auto pictures = [this] {
        PictureSpy canvas;
        host.alerts().draw(canvas);
        return canvas.drawn;
    };
    const Vec2 no = alertButton(0);
    const Vec2 yes = alertButton(1);
    EXPECT_THAT(pictures(),
                testing::UnorderedElementsAre(testing::Key("alert-board.png"), testing::Pair("alert-button.png", no),
                                              testing::Pair("alert-button-red.png", yes)));

    host.fingerDown(yes);
    EXPECT_THAT(pictures(), testing::Contains(testing::Pair("alert-button-red1.png", yes)));
    // Sliding off the pressed button releases its look without pressing the one now under the
    // finger; sliding back presses it again, and only the lift there closes the alert.
    host.fingerMove(no);
    EXPECT_THAT(pictures(), testing::Contains(testing::Pair("alert-button.png", no)));
    EXPECT_THAT(pictures(), testing::Contains(testing::Pair("alert-button-red.png", yes)));
    host.fingerMove(yes);
    EXPECT_THAT(pictures(), testing::Contains(testing::Key("alert-button-red1.png")));
    host.fingerUp(yes);
    EXPECT_FALSE(host.alerts().current());

    // Shown without a list of buttons, an alert still has one, centred at the height of the
    // earlier pair.
    host.alerts().showAlert({.title = "Connection Error!!", .message = "There is a problem."});
    EXPECT_THAT(pictures(), testing::Contains(testing::Pair("alert-button.png", Vec2{frameCentre.x, no.y})));
}

TEST_F(HostTest, TheGameHearsOnlyOfChangesInItsLifeCycle) {
    std::vector<SystemEvent> heard;
    stage.onSystemEvent = [&](SystemEvent event) { heard.push_back(event); };
    host.resume();
    host.suspend();
    host.suspend();
    host.resume();
    host.resume();
    // Calls that repeat the present state are silent, the first resume among them, so five calls
    // give two events.
    EXPECT_EQ(heard, (std::vector{SystemEvent::Suspend, SystemEvent::Resume}));
}

TEST_F(HostTest, ShortWaitsAddUpOnTheSimulatedClock) {
    const ClockTime start = host.now();
    // Each wait is shorter than a tick of a thirtieth of a second, so its remainder has to carry
    // over for 300 of them to make 3 s.
    for (int count = 0; count < 300; ++count)
        host.wait(10ms);
    EXPECT_EQ(scene().age(), 3s);
    EXPECT_EQ(host.now() - start, 3s);
}

TEST_F(HostTest, NamesEveryMissingAssetOnceWithoutDrawingOrPlayingIt) {
    const FrameList frames{"paper-box.png", "no-frame.png"};
    testing::internal::CaptureStderr();
    root().addSprite(frames, {}, {});
    root().addSprite(frames, {}, {});
    root().addButton({"paper-box.png", "no-pressed.png"}, {});
    host.audio.load("no-sound.ogg");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "quobble: missing asset: no-frame.png\n"
                                                      "quobble: missing asset: no-pressed.png\n"
                                                      "quobble: missing asset: no-sound.ogg\n");
    EXPECT_THAT(host.assets().missing(), testing::ElementsAre("no-frame.png", "no-pressed.png", "no-sound.ogg"));
}

TEST(TickClockTest, GivesThirtyTicksASecondAtAnyFrameRateAndForgetsAStall) {
    // These rates divide 1000 evenly, giving frames of 40, 20 and 8 ms, so the total is exactly 10
    // s, with frames both longer and shorter than a tick.
    for (const int rate : {25, 50, 125}) {
        TickClock clock;
        Ticks total{};
        for (int frame = 0; frame < 10 * rate; ++frame)
            total += clock.advance(1000ms / rate);
        EXPECT_EQ(total, 10s) << rate;
    }

    TickClock clock;
    EXPECT_EQ(clock.advance(5s), TickClock::mostAtOnce);
    // What the stall had beyond the limit is dropped: 25 ms then gives no tick, and blend is 25 /
    // 33.3, or 0.75 of one.
    EXPECT_EQ(clock.advance(25ms), Ticks{0});
    EXPECT_FLOAT_EQ(clock.blend(), 0.75F);
}

} // namespace
} // namespace quobble
