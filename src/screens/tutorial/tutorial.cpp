#include "core/anim/sprites.h"
#include "levels/common/arena.h"
#include "levels/common/ball_bar.h"
#include "levels/common/cannon_drag.h"
#include "screens/scenes.h"
#include "screens/screen.h"
#include "screens/tutorial/practice_shot.h"

namespace quobble {
namespace {

// The numbers on the ball bar are only for show.
constexpr int shownBalls = 3;
constexpr int shownStock = 5;

constexpr Duration wheelPeriod = 100ms;

// The cannon's swing: it turns once it has passed either bound.
constexpr Duration bobPeriod = 30ms;
constexpr float bobStep = 5;
constexpr float bobTop = -80;
constexpr float bobBottom = 20;

// The cannon rises higher here than in a level, and has to be left between these two heights.
constexpr float markTop = 136;
constexpr float markBottom = 145;

constexpr float heavyBarrelY = 219;
/// Keeps a hasty tap from skipping a step that takes a tap anywhere.
constexpr Duration tapAnywhereDelay = 100ms;

constexpr ButtonLook nextLook{"stepsbutton.png", "stepsbutton-1.png", {106, 106}};
constexpr Font captionFont{"Arial", 20};

Image& addRoom(Group& group) {
    Image& background = group.addBackdrop("playing-screen-bg.png");
    addArena(group);
    group.addImage("tumbrel-retry.png", {32, 32}, {395, 17});
    group.addImage("tumbrel-pause.png", {32, 32}, {430, 17});
    return background;
}

/// Ten steps over a small level of its own. Each is a function below, in the order in which they come.
class Tutorial : public Screen {
public:
    explicit Tutorial(Game& game) : Screen(game) {
        stage().startPhysics();
        for (const BarSlot powerUp : powerUpSlots)
            bar_.showCount(powerUp, shownStock);
        showGoal();
    }

private:
    using Step = void (Tutorial::*)();

    void showGoal() {
        tapLeadsTo(turnPage().addBackdrop("steps1.png"), &Tutorial::showCannon);
        cannon_.group().toFront();
    }

    void showCannon() {
        timers().every(wheelPeriod, [this] { cannon_.spinCannonWheels(); });
        tapLeadsTo(turnPage().addBackdrop("steps2.png"), &Tutorial::showCannonMoving);
    }

    void showCannonMoving() {
        bobTimer_ = timers().every(bobPeriod, [&cannon = cannon_.group(), step = -bobStep]() mutable {
            if (cannon.y() > bobBottom || cannon.y() < bobTop)
                step = -step;
            cannon.glideBy({0, step});
        });
        tapLeadsTo(turnPage().addBackdrop("steps3.png"), &Tutorial::askForDrag);
    }

    void askForDrag() {
        bobTimer_.cancel();
        cannon_.group().setY(0);
        turnPage().addImage("steps4.png", {211, 91}, {250, 80});
        addMark();
        cannon_.group().toFront();
        const auto follow = [this](std::optional<float> y) {
            if (y)
                cannon_.moveTo(*y);
        };
        const auto finish = [this](bool letGo) {
            if (letGo)
                judgeDrag();
        };
        listenForDrags(cannon_.group(),
                       {.mayStart = [] { return true; }, .onMove = follow, .onEnd = finish, .top = markTop});
    }

    void judgeDrag() {
        cannon_.group().onTouch(nullptr);
        if (cannon_.barrel()->y() <= markBottom) {
            askForShot();
            return;
        }
        turnPage();
        addMark();
        tapLeadsTo(page_->addImage("steps-error.png", {179, 255}, {240, 190}), &Tutorial::askForDrag);
    }

    void askForShot() {
        turnPage().addImage("steps5.png", {219, 149}, {290, 100});
        page_->addImage("steps5-arrow.png", {55, 55}, {240, 180});
        shot_.start(background_, [this] { announceNewBalls(); });
    }

    void announceNewBalls() {
        turnPage().addImage("steps7.png", {277, 112}, {260, 100});
        page_->addText("Try New Balls", captionFont, {290, 110});
        page_->addText("With Different Abilities", captionFont, {295, 135});
        tapAnywhereLeadsTo("steps7.png", &Tutorial::showBouncyBall);
    }

    void showBouncyBall() {
        tapArea_.remove();
        showBall(BallKind::Bouncy, Cannon::startY, "steps8.png", &Tutorial::showHeavyBall);
    }

    void showHeavyBall() { showBall(BallKind::Metal, heavyBarrelY, "steps9.png", &Tutorial::showTinyBomb); }

    void showTinyBomb() {
        bar_.showChosen(BarSlot::TinyBomb);
        cannon_.replaceWithBombStand();
        anim::tinyBombAnim(root()).setPosition({81, 210});
        turnPage().addImage("tiny-bomb-instructions.png", {147, 209}, {100, 215});
        tapAnywhereLeadsTo("tinybombinst.jpg", &Tutorial::showFarewell);
    }

    /// A tap beside the panel still reaches the last step's tap area, and only comes here again.
    void showFarewell() {
        turnPage().addImage("steps6.png", {199, 261}, {240, 180}).onTap([this](Vec2) {
            stage().changeScene("loading2");
            return true;
        });
    }

    // ---- What the steps share

    /// Takes the last step's pictures away, and gives the next its place in front of everything.
    Group& turnPage() {
        page_.remove();
        page_ = root().addGroup();
        return *page_;
    }

    void addMark() { page_->addImage("steps4-cannon.png", {85, 56}, {58, 135}); }

    void showBall(BallKind kind, float barrelY, std::string_view picture, Step next) {
        bar_.showChosen(slotOf(kind));
        cannon_.rebuild(kind, barrelY);
        cannon_.group().toFront();
        turnPage().addBackdrop(picture);
        page_->addButton(nextLook, {388, 218}, [this, next] { advanceTo(next); }).name = "nextButton";
    }

    void tapLeadsTo(Node& node, Step next) {
        node.onTap([this, next](Vec2) {
            advanceTo(next);
            return true;
        });
    }

    /// The area lies behind the background, where it is never seen and gets every tap that nothing else takes.
    void tapAnywhereLeadsTo(std::string_view areaPicture, Step next) {
        page_->addImage("tap-to-continue.png", {162, 40}, {240, 290});
        tapArea_ = root().addBackdrop(areaPicture);
        tapArea_->toBack();
        timers().after(tapAnywhereDelay, [this, next] { tapLeadsTo(*tapArea_, next); });
    }

    void advanceTo(Step next) {
        click();
        (this->*next)();
    }

    // Back to front.
    Image& background_ = addRoom(root());
    BallBar bar_{root(), shownBalls};
    Cannon cannon_{root(), {}};
    PracticeShot shot_{root(), cannon_, game_.sound};
    NodeRef<Group> page_;

    NodeRef<> tapArea_;
    Timer bobTimer_;
};

} // namespace

std::unique_ptr<Scene> makeTutorial(Game& game) {
    return std::make_unique<Tutorial>(game);
}

} // namespace quobble
