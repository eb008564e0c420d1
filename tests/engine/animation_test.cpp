/*
 * Checks how nodes change over time and how that reaches the canvas: tweens, sprite films and the
 * smoothing between ticks. Time passes only when a test calls host.wait() or tick(), at 30 ticks a
 * second, so values in mid-motion can be compared with exact fractions. Callbacks made by note()
 * write to the fixture's log, which shows what ran and in which order.
 */
#include "support/stage_test.h"

namespace quobble {
namespace {

using TweenTest = StageTest;

TEST_F(TweenTest, IsLinearAndLastsHalfASecond) {
    Node& node = addSquare({0, 7});
    node.animate({.x = 100, .scale = 2, .rotation = 50, .alpha = 0, .onComplete = note("done")});
    // A fifth of the default half second: x is 100 / 5 = 20, the scale 1 + 1 / 5 = 1.2 and the
    // alpha 1 - 1 / 5 = 0.8. The tween doesn't name y, so it stays 7.
    host.wait(100ms);
    EXPECT_THAT(node.position(), isNear({20, 7}));
    EXPECT_FLOAT_EQ(node.pose().scale.y, 1.2F);
    EXPECT_FLOAT_EQ(node.rotation(), 10);
    EXPECT_FLOAT_EQ(node.alpha(), 0.8F);
    EXPECT_EQ(log, Log{});
    host.wait(400ms);
    EXPECT_EQ(node.x(), 100);
    EXPECT_EQ(log, Log{"done"});
}

TEST_F(TweenTest, StartsFromWhereTheNodeIsWhenTheDelayIsOver) {
    Node& node = addSquare({0, 0});
    stage.dispatch([&] {
        node.animate({.x = 100, .time = 1s, .delay = 1s, .onStart = note("delayed")});
        node.animate({.y = 10, .onStart = note("at once")});
    });
    EXPECT_EQ(takeLog(), Log{"at once"});
    node.setX(50);
    // One second of this is the delay. The other half second is half of the tween, from the 50 set
    // meanwhile to 100, which gives 75.
    host.wait(1500ms);
    EXPECT_EQ(log, Log{"delayed"});
    EXPECT_FLOAT_EQ(node.x(), 75);
}

TEST_F(TweenTest, TheLaterOfTwoWinsAPropertyAndLeavesTheOthers) {
    Node& node = addSquare({0, 0});
    node.animate({.x = 100, .y = 100, .time = 1s, .onComplete = note("earlier")});
    host.wait(100ms);
    // Takes x away for good: when it ends after 100 ms, the earlier tween goes on with y alone and
    // still reports its completion.
    node.animate({.x = -5, .time = 100ms});
    host.wait(1s);
    EXPECT_EQ(node.position(), Vec2(-5, 100));
    EXPECT_EQ(log, Log{"earlier"});
}

TEST_F(TweenTest, EndsSilentlyWithItsNode) {
    Group& group = root().addGroup();
    const NodeRef<> child = group.addCircle(5, {});
    // Both tweens end in the same tick, and this one was started first. Its callback removes the
    // group with the child in it, so the child's own callback must be dropped although it is due.
    addSquare({}).animate({.x = 1, .onComplete = [&] { group.remove(); }});
    child->animate({.x = 1, .onComplete = note("removed in the same tick")});
    Node& stopped = addSquare({});
    stopped.animate({.x = 1, .onComplete = note("stopped")});
    stopped.stopAnimating();
    host.wait(1s);
    EXPECT_EQ(log, Log{});
    EXPECT_FALSE(child);
}

TEST_F(TweenTest, AHandleOnARemovedNodeRefusesToBeFollowed) {
#ifdef NDEBUG
    // NDEBUG compiles assertions out, and without the abort EXPECT_DEATH would fail.
    GTEST_SKIP() << "only a build with assertions checks it";
#endif
    const NodeRef<> node = addSquare({});
    node.remove();
    EXPECT_EQ(node.get(), nullptr);
    EXPECT_DEATH(node->setX(1), "removed");
    EXPECT_DEATH(static_cast<void>(*node), "removed");
}

class SpriteTest : public StageTest {
protected:
    std::string film(int ticks) {
        // The picture is noted before the tick, so the first letter is what shows at the moment of
        // the call. A removed sprite gives a dash.
        std::string shown;
        for (int count = 0; count < ticks; ++count, tick())
            shown += sprite ? sprite->picture() : "-";
        return shown;
    }

    // Must stay declared before the sprite, whose initializer reads it. The doubled "b" tells one
    // entry a tick from one picture a tick.
    const FrameList frames{"a", "b", "b", "c"};
    const NodeRef<Sprite> sprite = root().addSprite(frames, {10, 10}, {});
};

TEST_F(SpriteTest, ShowsOneEntryATick) {
    EXPECT_EQ(film(2), "aa");
    // The range counts from 1 and includes its end: entries 2 to 4 are b, b, c, and the last one
    // then stays.
    sprite->play({2, 4});
    EXPECT_EQ(film(5), "bbccc");
    sprite->loop();
    EXPECT_EQ(film(7), "abbcabb");
    // Seven ticks into a loop of four the sprite has come to the last entry, c, and holds it.
    sprite->stop();
    EXPECT_EQ(film(2), "cc");
    sprite->playAndRemove();
    EXPECT_EQ(film(6), "abbc--");
}

/// Notes where the last thing was drawn.
class SpyCanvas : public Canvas {
public:
    Placement last;

    void drawPicture(const std::string&, const Placement& placement) override { last = placement; }
    void drawText(const std::string&, const Font&, Colour, const Placement& placement) override { last = placement; }
    void fillRectangle(Colour, const Placement& placement) override { last = placement; }
    void fillEllipse(Colour, const Placement& placement) override { last = placement; }
};

class DrawingTest : public StageTest {
protected:
    Placement drawn(float blend) {
        SpyCanvas canvas;
        stage.draw(canvas, blend);
        return canvas.last;
    }
};

TEST_F(DrawingTest, MotionIsSmoothedBetweenTicksButAJumpIsNot) {
    stage.startPhysics();
    Node& ball = addSquare({0, 0});
    ball.addBody({}).setVelocity({300, 0});
    tick(2);
    // The ball moves 300 / 30 = 10 a tick, from 10 to 20 in the second one. A quarter of the way
    // between them is 12.5.
    EXPECT_THAT(drawn(0.25F).toFrame.origin, isNear({12.5, 0}));

    ball.setPosition({200, 50});
    EXPECT_THAT(drawn(0.25F).toFrame.origin, isNear({200, 50}));

    tick();
    stage.pausePhysics();
    // A tick without a step must bring the previous pose up to the present one. Otherwise the ball
    // would be drawn at 202.5, a quarter of the way from 200 to 210.
    tick();
    EXPECT_THAT(drawn(0.25F).toFrame.origin, isNear({210, 50}));
}

TEST_F(DrawingTest, ANodeTakesItsAnchorAndItsGroupsPoseAlong) {
    Group& group = root().addGroup();
    group.glideTo({.position = {100, 100}, .rotation = 90, .scale = 2, .alpha = 0.5F});
    Node& node = group.addRectangle({10, 4}, {20, 0});
    node.anchor = {0, 0};
    node.setAlpha(0.5F);
    // Anchor (0, 0) puts the top left corner at (20, 0), so the centre is (25, 2). Scaled it is
    // (50, 4), turned (-4, 50) and moved by the group (96, 150). The alphas multiply.
    EXPECT_THAT(drawn(1).toFrame.origin, isNear({96, 150}));
    EXPECT_FLOAT_EQ(drawn(1).alpha, 0.25F);
}

} // namespace
} // namespace quobble
