/*
 * Builds the panel that follows a completed level, in one of two layouts depending on whether it
 * was the mode's last. The constructor draws everything except the earned stars and leaves the
 * buttons inactive; scene timers then reveal the stars one by one, and the last star wakes the
 * buttons and may stamp the high-score tag. The completion must be recorded beforehand, because
 * the best score and the star gate are read from the progress table. Announcing the pictures uses
 * the same layouts and sizes, so both sides have to change together.
 */
#include "core/panels/level_complete_screen.h"

#include "core/anim/digits.h"

namespace quobble::anim {
namespace {

constexpr DigitStyle largeDigits{.size = {noImageW, noImageH}, .pitch = 13};
constexpr DigitStyle smallDigits{.size = {15, 15}, .pitch = 10};
constexpr Size starSize{32, 31};
constexpr Size buttonSize{101, 49};
constexpr ButtonLook menuLook{"menu-but-small.png", "menu-but-small1.png", buttonSize};
constexpr ButtonLook retryLook{"retry-but-small.png", "retry-but-small1.png", buttonSize};
constexpr ButtonLook nextLook{"next-but-small.png", "next-but-small1.png", buttonSize};
constexpr Size tipSize{432, 22};
constexpr Size ratingTagSize{262, 42};
constexpr Size ballIconSize{20, 20};
constexpr Size colonSize{10, 15};
constexpr Size highScoreTagSize{79, 77};
constexpr float highScoreTagGrowth = 1.7F;

constexpr int mostStars = 3;
constexpr auto firstStarDelay = 3000ms;
constexpr auto starInterval = 500ms;

constexpr std::array tips{"tip01.png", "tip02.png", "tip03.png", "tip04.png"};
constexpr std::array ratingTags{"cool-tag.png", "excellent-tag.png", "awesome-tag.png"};
constexpr const char* colonPicture = "semicolumn-text.png";
constexpr const char* starPicture = "star-big.png";
constexpr const char* noStarPicture = "star-big-disabled.png";
constexpr const char* highScoreTag = "highscore-tag.png";

/// Where the level-complete and the mode-complete screen put what they have in common.
struct Layout {
    std::string_view background;
    // Only the attempt's own score varies in digit style; the best score and the time use
    // smallDigits in both layouts.
    DigitStyle scoreDigits;
    Vec2 score;
    Vec2 bestScore;
    Vec2 time;
    std::array<Vec2, mostStars> stars;
};

constexpr Layout levelLayout{.background = "levelcomplete.png",
                             .scoreDigits = largeDigits,
                             .score = {263, -198},
                             .bestScore = {183, -123},
                             .time = {353, -123},
                             .stars = {{{210, -160}, {242, -160}, {274, -160}}}};

constexpr Layout modeLayout{.background = "game-compelete-bg.png",
                            .scoreDigits = smallDigits,
                            .score = {216, -145},
                            .bestScore = {176, -118},
                            .time = {353, -118},
                            .stars = {{{290, -148}, {312, -148}, {334, -148}}}};

std::string_view ballIcon(GameMode mode) {
    switch (mode) {
    case GameMode::Halloween: return "box-boy-halloween.png";
    case GameMode::Christmas: return "box-boy-christmas.png";
    case GameMode::Classic: break;
    }
    return "box-boy.png";
}

/// The item file notes that the fifth or the sixth episode has been finished.
void noteSeason(Game& game) {
    // No mode check is needed: a season ends at level levelsPerStage, well before the last level
    // of the fifth episode.
    if (game.currLevel == 5 * levelsPerStage || game.currLevel == totalLevel)
        game.saves.items().update([](Items& items) { items.season = 2; });
}

// Buttons and timers capture `this`, so the object has to live as long as they can fire. It is
// therefore made through the scene and not as a local of levelCompleteScreen.
class LevelCompleteScreen {
public:
    LevelCompleteScreen(Game& game, Group& group, ScoreResult result, std::chrono::seconds attemptSeconds,
                        int ballsLeft)
        : game_(game), group_(group), result_(result), layout_(game.isLastLevel() ? modeLayout : levelLayout) {
        group.addImage(layout_.background, frameSize, panelCentre);
        addNumber(group, result.score, layout_.scoreDigits, layout_.score);
        if (game.isLastLevel()) {
            addButton(menuLook, 240, [this] { leaveFor("menu"); });
        } else {
            addTip();
            // Stars run from 1 to 3 and pick the tag at index 0 to 2. With 0 or 4, at() would
            // throw.
            group.addImage(ratingTags.at(result.stars - 1), ratingTagSize, {240, -230});
            addLevelButtons();
        }
        addStars();
        // This comes from the table and not from `result`, so it shows the level's best, which may
        // be from an earlier attempt.
        addNumber(group, game.progress.level(game.gameMode, game.currLevel).levelScore, smallDigits, layout_.bestScore);
        addTime(attemptSeconds);
        addBallsLeft(ballsLeft);
    }

private:
    void addTip() {
        Image& tip = group_.addImage(tips.at(game_.tipNo - 1), tipSize, {240, -305});
        tip.setAlpha(0);
        tip.animate({.alpha = 1, .time = 1000ms, .delay = 1500ms});
        // Steps through the tips and wraps round: with four of them, 3 becomes 4 and 4 becomes 4 %
        // 4 + 1 = 1. The result stays between 1 and the number of tips, as the at() above
        // requires.
        game_.tipNo = game_.tipNo % static_cast<int>(tips.size()) + 1;
    }

    void addColon(Vec2 position) { group_.addImage(colonPicture, colonSize, position); }

    /// Minutes and seconds; there is no room for hours.
    void addTime(std::chrono::seconds time) {
        // The hours are split off and dropped, so 3725 s, which is 1:02:05, shows 2 minutes and 5
        // seconds.
        const std::chrono::hh_mm_ss parts{time};
        // The minutes may take one digit or two, so the colon's place comes from addNumber's
        // result and not from the layout.
        const Vec2 colon = addNumber(group_, static_cast<int>(parts.minutes().count()), smallDigits, layout_.time);
        addColon(colon);
        addNumber(group_, static_cast<int>(parts.seconds().count()), smallDigits, colon + Vec2{7, 0});
    }

    void addBallsLeft(int ballsLeft) {
        group_.addImage(ballIcon(game_.gameMode), ballIconSize, {100, -148});
        addColon({118, -148});
        group_.addImage(getNoImage(ballsLeft).front(), smallDigits.size, {128, -148});
    }

    // Buttons must be added through here: each starts inactive and goes into `buttons_`, the list
    // that afterLastStar wakes. One added to the group directly would answer before the stars are
    // out.
    Button& addButton(const ButtonLook& look, float x, Action onRelease) {
        Button& button = group_.addButton(look, {x, -78}, std::move(onRelease));
        button.isActive = false;
        return *buttons_.emplace_back(&button);
    }

    void addLevelButtons() {
        addButton(menuLook, 130, [this] {
            game_.showInst = true;
            leaveFor("menu");
        });
        // Unlike Menu and Next, Retry leaves showInst as it is, and it doesn't reset retryCount,
        // which goes on counting the starts.
        addButton(retryLook, 240, [this] { leaveFor("loading"); });
        Button& next = addButton(nextLook, 348, [this] { goOn(); });
        // Next sounds when pressed, while the other buttons sound on release through leaveFor.
        // That is why goOn plays nothing.
        next.onPress = [this] { game_.sound.playSound(tapSound); };
        // Runs once all three are listed, and dims them to show that they don't answer yet. The
        // mode-complete screen's single button waits too, but at full strength.
        for (Button* button : buttons_)
            button->setAlpha(0.5F);
    }

    void leaveFor(std::string scene) {
        game_.sound.playSound(tapSound);
        game_.stage.changeScene(std::move(scene));
    }

    void goOn() {
        game_.retryCount = 0;
        game_.showInst = true;
        // The gate counts the stars of levels 1 to starGateLevel and needs more than
        // starGateStars: a total equal to it still leads to the level grid's scene instead of the
        // next level.
        const bool stoppedAtGate = game_.currLevel == starGateLevel &&
                                   game_.progress.totals(game_.gameMode, 1, starGateLevel).stars <= starGateStars;
        game_.stage.changeScene(stoppedAtGate ? "loadmainlevel" : "loadlevel");
    }

    void addStars() {
        for (const Vec2 slot : layout_.stars)
            group_.addImage(noStarPicture, starSize, slot);
        // Three stars appear at 3000, 3500 and 4000 ms. There must be at least one, since the last
        // star is what wakes the buttons.
        for (int index = 0; index < result_.stars; ++index)
            group_.scene().timers().after(firstStarDelay + index * starInterval, [this, index] { showStar(index); });
    }

    void showStar(int index) {
        group_.addImage(starPicture, starSize, layout_.stars.at(index));
        if (!game_.isLastLevel())
            game_.sound.playSound(starSound);
        if (index + 1 == result_.stars)
            afterLastStar();
    }

    void afterLastStar() {
        for (Button* button : buttons_) {
            button->isActive = true;
            button->setAlpha(1);
        }
        if (result_.stars == mostStars)
            game_.sound.playSound(bingoSound);
        // A first completion has no earlier best to beat, so a preHighScore of 0 gives no tag, and
        // neither does a tie.
        if (game_.preHighScore > 0 && result_.score > game_.preHighScore)
            stampHighScore();
    }

    void stampHighScore() {
        Image& tag = group_.addImage(highScoreTag, highScoreTagSize, {360, -180});
        tag.setScale(highScoreTagGrowth);
        tag.animate({.scale = 1, .delay = 500ms});
        game_.sound.playSound(highscoreSound);
    }

    Game& game_;
    Group& group_;
    ScoreResult result_;
    // Both layouts are constants with static storage, so this reference never dangles.
    const Layout& layout_;
    std::vector<Button*> buttons_;
};

} // namespace

// Chooses the layout by the current level, so gameMode and currLevel must be set before the call.
// A picture added to the screen has to be added here as well.
void announceLevelCompletePictures(Game& game) {
    Pictures& pictures = game.stage.platform().pictures;
    const auto announce = [&pictures](std::string_view picture, Size size) {
        pictures.announce(std::string(picture), size);
    };
    const Layout& layout = game.isLastLevel() ? modeLayout : levelLayout;
    announce(layout.background, frameSize);
    for (int digit = 0; digit < 10; ++digit) {
        announce(getNoImage(digit).front(), layout.scoreDigits.size);
        // On a mode's last level the score uses small digits too, so the two calls then name the
        // same size.
        announce(getNoImage(digit).front(), smallDigits.size);
    }
    for (const ButtonLook& look : {menuLook, retryLook, nextLook}) {
        announce(look.picture, look.size);
        announce(look.pressed, look.size);
    }
    for (const char* tip : tips)
        announce(tip, tipSize);
    for (const char* tag : ratingTags)
        announce(tag, ratingTagSize);
    announce(noStarPicture, starSize);
    announce(starPicture, starSize);
    announce(colonPicture, colonSize);
    announce(ballIcon(game.gameMode), ballIconSize);
    // It shrinks from its growth to its size, and the frames between show it at both.
    announce(highScoreTag, highScoreTagSize);
    // At 1.7 times its size the tag measures about 134 by 131, which the doubled size of 158 by
    // 154 covers.
    announce(highScoreTag, {highScoreTagSize.width * 2, highScoreTagSize.height * 2});
}

Group& levelCompleteScreen(Game& game, Group& sceneGroup, ScoreResult scoreResult, std::chrono::seconds attemptSeconds,
                           int ballsLeft) {
    noteSeason(game);
    Group& group = addPanelGroup(sceneGroup);
    group.scene().make<LevelCompleteScreen>(game, group, scoreResult, attemptSeconds, ballsLeft);
    return group;
}

} // namespace quobble::anim
