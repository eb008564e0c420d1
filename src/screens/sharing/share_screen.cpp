/*
 * Offers four ways to share, each in a row that holds a button or, once done, a picture saying so.
 * A tap passes the network check and then runs the row's own method, which says whether the button
 * goes dead. The feed post goes through the platform and counts when its alert is answered; the
 * other three go through `shareOutside`, which counts at once and hands over a second later. Each
 * count reports an event and calls `shareReward`.
 */
#include "core/anim/analytics.h"
#include "screens/scenes.h"
#include "screens/screen.h"
#include "screens/sharing/share_reward.h"
#include "screens/sharing/share_texts.h"

namespace quobble {
namespace {

/// One way to share, and its row on the board.
struct ShareKind {
    ShareCounter counter;
    std::string_view event;
    std::string_view buttonName;
    std::string_view toDoPicture;
    std::string_view donePicture;
    float y;
};

// Callbacks keep references to these rows and compare their addresses, so the rows must outlive
// the screen.
constexpr ShareKind post{&Items::fbCount, "zq_fb", "fbButton", "fb-post-down.png", "fb-post-up.png", 125};
constexpr ShareKind like{&Items::fbLikeCount, "zq_fbLike", "fbLikeButton", "fb-like-down.png", "fb-like-up.png", 175};
constexpr ShareKind status{&Items::twCount, "zq_twitter", "twButton", "tw-post-down.png", "tw-post-up.png", 225};
constexpr ShareKind mail{&Items::mailCount,    "zq_mail", "emailShareButton", "email&Share-down.png",
                         "email&Share-up.png", 275};

constexpr Size rowSize{304, 46};
/// A row that is done stands this much higher.
constexpr float doneLift = 3;
/// From a share's click to its page or mail.
constexpr Duration handOverDelay = 1000ms;

void countShare(Game& game, const ShareKind& kind) {
    anim::flurry_function(game, std::string(kind.event));
    shareReward(game, kind.counter);
}

void markDone(Group& board, const ShareKind& kind) {
    board.addImage(kind.donePicture, rowSize, {frameCentre.x, kind.y - doneLift});
}

/// The post counts when this is answered. The screen may be gone by then.
Alert postedAlert(Game& game, const NodeRef<Group>& board) {
    constexpr std::size_t logOutButton = 1;
    return {.title = "Facebook Post",
            .message = "Your message was successfully published on Facebook wall!",
            .buttons = {"OK", "Log Out"},
            .onAnswer = [&game, board](std::size_t button) {
                // Either button counts the share, since the post is already out. The callback
                // keeps `game` and a reference to the board that it can test, not the screen
                // itself.
                countShare(game, post);
                if (board)
                    markDone(*board, post);
                if (button == logOutButton)
                    game.platform().social.logout();
            }};
}

class ShareScreen : public Screen {
public:
    explicit ShareScreen(Game& game) : Screen(game), texts_(getGameInfo(game.settings)) {
        Shape& shade = board_.addRectangle(frameSize, frameCentre);
        shade.colour = {0, 0, 0};
        shade.swallowTouches();
        board_.addImage("shareOnback.png", {466, 320}, frameCentre);
        board_.addButton(closeLook, {390, 20}, [this] { dismiss(); }).name = "close";

        const Items items = game.saves.items().read();
        addRow(items, post, &ShareScreen::postToFeed);
        addRow(items, like, &ShareScreen::likePage);
        addRow(items, status, &ShareScreen::postStatus);
        addRow(items, mail, &ShareScreen::writeMail);
    }

private:
    /// Says whether the row's button is used up.
    using Share = bool (ShareScreen::*)();

    void addRow(const Items& items, const ShareKind& kind, Share share) {
        // The counter as saved when the screen opens decides: one share or more leaves a picture
        // with no button.
        if (items.*kind.counter > 0) {
            markDone(board_, kind);
            return;
        }
        Button& button = board_.addButton({.picture = kind.toDoPicture, .size = rowSize}, {frameCentre.x, kind.y});
        button.name = kind.buttonName;
        button.onRelease = [this, &button, &kind, share] {
            // A tap is dropped without a click while the status page is due; only the feed post
            // gets through.
            if (statusPending_ && &kind != &post)
                return;
            click();
            // Without a network the share is not tried, and the button stays live for another go.
            if (requireNetwork(game_) && (this->*share)())
                button.isActive = false;
        };
    }

    bool postToFeed() {
        Social& social = game_.platform().social;
        // A failed login returns false, so the row can be tapped again.
        if (!social.login(game_.settings.socialAppId, "publish_stream"))
            return false;
        if (social.post(texts_.post))
            game_.platform().dialogs.showAlert(postedAlert(game_, board_));
        return true;
    }

    bool likePage() {
        return shareOutside(like, [this] { openLink(game_.settings.makerPage); });
    }

    bool postStatus() {
        // Set before the one-second delay begins and cleared just before the page opens, so that a
        // like or a mail can't be started in between.
        statusPending_ = true;
        return shareOutside(status, [this] {
            statusPending_ = false;
            openLink(texts_.statusLink);
        });
    }

    bool writeMail() {
        return shareOutside(mail, [this] { game_.platform().links.composeMail(texts_.mail); });
    }

    /// The game can't tell what the player does in another program, so such a share counts at once.
    bool shareOutside(const ShareKind& kind, Action handOver) {
        // The count comes before the delay, so it doesn't hang on the timer; the done picture
        // does, and appears just before the hand-over.
        countShare(game_, kind);
        timers().after(handOverDelay, [this, &kind, handOver = std::move(handOver)] {
            markDone(board_, kind);
            handOver();
        });
        return true;
    }

    const GameInfo texts_;
    Group& board_ = root().addGroup();
    /// Until the status page opens, the other rows that lead out of the game wait.
    bool statusPending_ = false;
};

} // namespace

std::unique_ptr<Scene> makeShareScreen(Game& game) {
    return std::make_unique<ShareScreen>(game);
}

} // namespace quobble
