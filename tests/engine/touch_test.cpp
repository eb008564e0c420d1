/*
 * Sends touches through the test host, as fingers that go down, move and lift, and checks which
 * nodes hear of them and in what order. Listeners write phases and taps into one shared log under
 * a node's name, so a test compares a list of strings with what it expects. Nodes added later lie
 * in front, so the order of the add calls sets up each case. A test that goes on after a first
 * check takes the log, so that the next check sees only new entries.
 */
#include "support/stage_test.h"

namespace quobble {
namespace {

constexpr Vec2 here{100, 100};
constexpr Vec2 elsewhere{300, 200};

class TouchTest : public StageTest {
protected:
    /// Makes the node log its touches and taps under `name`.
    template <class T>
    T& listen(T& node, const std::string& name, bool consumes = false) {
        // The phase's number picks the word, so the list has to keep the order of the phases. `at`
        // throws for a number beyond the four.
        node.onTouch([this, name, consumes](const Touch& touch) {
            constexpr std::array phases{" began", " moved", " ended", " cancelled"};
            log.push_back(name + phases.at(static_cast<std::size_t>(touch.phase)));
            return consumes;
        });
        // Lets the tap go on whatever `consumes` says, so that one tap can be logged by several
        // nodes.
        node.onTap([this, name](Vec2) {
            log.push_back(name + " tap");
            return false;
        });
        return node;
    }

    Button& addButton() {
        Button& button = root().addButton({"up", "down", {40, 20}}, here, note("release"));
        button.onPress = note("press");
        return button;
    }
};

TEST_F(TouchTest, VisitsEachNodeAndThenItsGroupsFromFrontToBackUntilConsumed) {
    listen(addSquare(here), "shielded");
    listen(addSquare(here), "back", true);
    Group& group = listen(root().addGroup(), "group");
    listen(group.addRectangle({9, 9}, here), "middle");
    listen(group.addRectangle({9, 9}, here), "front").setAlpha(0);
    listen(addSquare(here), "hidden").visible = false;
    listen(addSquare(elsewhere), "missed");

    host.fingerDown(here);
    // The group hears right after the first of its children that is hit, and only once, so it
    // comes between its two rectangles. An alpha of 0 doesn't keep a touch away, but `visible =
    // false` does.
    EXPECT_EQ(log, (Log{"front began", "group began", "middle began", "back began"}));
}

TEST_F(TouchTest, TheHitAreaIsTheDrawnRectangle) {
    // Turned by 90 degrees and doubled, the bar covers 8 by 80: 4 to each side of its centre, 40
    // up and down. An offset of 10 sideways misses, though it would hit the unturned bar; one of 3
    // and 39 is just inside both edges.
    Node& bar = listen(root().addRectangle({40, 4}, here), "bar");
    bar.setRotation(90);
    bar.setScale(2);
    host.fingerDown(here + Vec2{10, 0});
    EXPECT_EQ(log, Log{});
    host.fingerDown(here + Vec2{3, 39});
    EXPECT_EQ(log, Log{"bar began"});
}

TEST_F(TouchTest, AShakyClickIsATapEvenWhenItsTouchWasConsumed) {
    listen(addSquare(here), "back");
    listen(addSquare(here), "front", true);
    host.fingerDown(here);
    host.fingerMove(here + Vec2{2, 2});
    host.fingerUp(here + Vec2{2, 2});
    EXPECT_EQ(takeLog(), (Log{"front began", "front ended", "front tap", "back tap"}));

    // The move of 2 and 2 above, about 2.8 long, was not even heard. One of 5 is heard and rules
    // the tap out for good, though the finger comes back to where it began.
    host.fingerDown(here);
    host.fingerMove(here + Vec2{5, 0});
    host.fingerMove(here);
    host.fingerUp(here);
    EXPECT_EQ(log, (Log{"front began", "front moved", "front moved", "front ended"}));
}

TEST_F(TouchTest, ATouchsEndAndItsTapAreOneEvent) {
    // This second `onTouch` takes the place of the logging one, so the old node logs only its tap.
    listen(addSquare(here), "old").onTouch([&](const Touch& touch) {
        if (touch.phase == TouchPhase::Ended) {
            // Lies in front, under the finger, yet must not hear the tap that belongs to this same
            // end. The scene changes only after that tap.
            listen(addSquare(here), "new");
            stage.changeScene("second");
        }
        return true;
    });
    tap(here);
    EXPECT_EQ(log, (Log{"old tap", "unload first", "build second"}));
}

TEST_F(TouchTest, AListenerRemovedDuringDispatchDoesNotRun) {
    Node& removed = listen(addSquare(here), "removed");
    Node& deaf = listen(addSquare(here), "deaf");
    Node& front = addSquare(here);
    front.onTouch([&](const Touch&) {
        removed.remove();
        deaf.onTouch(nullptr);
        // Clears the very listener that is running.
        front.onTouch(nullptr);
        return false;
    });
    host.fingerDown(here);
    EXPECT_EQ(log, Log{});
}

TEST_F(TouchTest, TheFocusGetsEveryPhaseUntilSomethingEndsIt) {
    struct Case {
        std::function<void(Node& holder)> interruption;
        Log heard;
    };
    // After each interruption the finger moves onto the other node. A holder that kept the focus
    // still hears it there; one that lost it leaves the touch to the node under the finger. A
    // suspend cancels the touch, so what follows reaches nobody.
    const std::vector<Case> cases{
        {[](Node&) {}, {"holder moved", "holder ended"}},
        {[](Node& holder) { holder.releaseFocus(); }, {"other moved", "other ended"}},
        {[](Node& holder) { holder.onTouch(nullptr); }, {"other moved", "other ended"}},
        {[](Node& holder) { holder.remove(); }, {"other moved", "other ended"}},
        {[&](Node&) { host.suspend(); }, {"holder cancelled"}},
    };
    for (const auto& [interruption, heard] : cases) {
        root().clear();
        Node& holder = listen(addSquare(here), "holder");
        listen(addSquare(elsewhere), "other");
        host.fingerDown(here);
        holder.takeFocus();
        log.clear();
        interruption(holder);
        host.fingerMove(elsewhere);
        host.fingerUp(elsewhere);
        EXPECT_EQ(log, heard);
    }
}

TEST_F(TouchTest, AButtonIsReleasedOnlyByATouchThatBeganAndEndedInIt) {
    const Button& button = addButton();
    host.fingerDown(here);
    EXPECT_EQ(button.picture(), "down");
    host.fingerMove(elsewhere);
    EXPECT_EQ(button.picture(), "up");
    // Coming back into the button before lifting still counts as a release.
    host.fingerMove(here);
    host.fingerUp(here);
    EXPECT_EQ(button.picture(), "up");
    EXPECT_EQ(takeLog(), (Log{"press", "release"}));

    // First a touch that only begins in the button, then one that only ends in it. The one press
    // comes from the first.
    host.fingerDown(here);
    host.fingerUp(elsewhere);
    host.fingerDown(elsewhere);
    host.fingerMove(here);
    host.fingerUp(here);
    EXPECT_EQ(log, Log{"press"});
}

TEST_F(TouchTest, AnInactiveButtonStillShieldsWhatIsBehindIt) {
    // Large enough to lie under both points, so a touch that slides off the button would be logged
    // here if the button let go of it.
    listen(addSquare(here, 1000), "behind");
    addButton().isActive = false;
    tap(here);
    host.fingerDown(here);
    host.fingerMove(elsewhere);
    host.fingerUp(elsewhere);
    EXPECT_EQ(log, Log{});
}

TEST_F(TouchTest, APopUpIsTouchedBeforeItsScene) {
    listen(addSquare(here), "scene");
    builders["pop-up"] = [&](Scene& popUp) { listen(popUp.root().addCircle(9, here), "pop-up"); };
    stage.dispatch([&] { stage.openPopUp("pop-up"); });
    host.fingerDown(here);
    // The pop-up's listener doesn't consume the touch, so the scene hears it too, but second.
    EXPECT_EQ(log, (Log{"build pop-up", "pop-up began", "scene began"}));
}

} // namespace
} // namespace quobble
