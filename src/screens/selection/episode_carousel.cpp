/*
 * Runs a row of cards that slides one card per swipe, sways while at rest, and fades out around a
 * tapped episode. carouselBusy_ governs it all: a slide or a choice sets it, which shuts out
 * touches and lets the sway die, and settle clears it and starts the sway anew. After a choice the
 * carousel stays shut until resume or resumeOnNext is called.
 */
#include "screens/selection/episode_carousel.h"

#include "screens/selection/episode_card.h"

#include <algorithm>

namespace quobble {
namespace {

constexpr Sound slideSound = "slidermove.ogg";
constexpr Sound dropSound = "FallingWooden.ogg";

constexpr Duration swipeTime = 700ms;
constexpr Duration nextSlideTime = 500ms;
constexpr Duration nextSettleTime = 550ms;
constexpr Duration fadeTime = 500ms;
constexpr Duration swayLegTime = 700ms;
constexpr float swayReach = 5;

constexpr Size dotSize{9, 9};

// Card 1 has its dot at x 218, and card 3 at 246.
constexpr Vec2 dotPlace(int card) {
    return {218 + 14 * (card - 1), 310};
}

} // namespace

EpisodeCarousel::EpisodeCarousel(Game& game, Group& carouselGroup, Group& dotGroup, const StageProgress& progress)
    : game_(game), timers_(carouselGroup.scene().timers()), dotGroup_(dotGroup),
      highestOpenStage_(highestOpenStage(progress)) {
    for (const Sound sound : {slideSound, dropSound})
        game.platform().audio.load(sound);

    for (int number = 1; number <= totalStage; ++number) {
        Group& group = carouselGroup.addGroup();
        cards_.push_back({.group = &group,
                          .board = &addCard(game, group, number, progress),
                          .dot = &dotGroup.addImage("inactive-tab.png", dotSize, dotPlace(number))});
    }
    // The last card is no episode and gets no tap handler, so it can't be chosen.
    for (int episode = 1; episode <= episodeCount; ++episode) {
        listenForSwipes(card(episode));
        card(episode).board->onTap([this, episode](Vec2) {
            onCardTap(episode);
            return false; // The cards overlap, and the current one may lie behind.
        });
    }
    activeDot_ = &dotGroup.addImage("active-tab.png", dotSize, dotPlace(currentCard_));
    settle();
}

void EpisodeCarousel::resume() {
    wake();
    settle();
}

// Steps on without a check for the last card. After a choice that holds, since only episodes can
// be chosen and one more card follows the last of them.
void EpisodeCarousel::resumeOnNext() {
    wake();
    slide(1, nextSlideTime, nextSettleTime);
    // Moves the dot as the slide begins. After a swipe it moves only when the cards settle.
    markCurrentCard();
}

void EpisodeCarousel::listenForSwipes(Card& card) {
    card.board->onTouch([this](const Touch& touch) {
        onCardTouch(touch);
        return true;
    });
}

void EpisodeCarousel::onCardTouch(const Touch& touch) {
    if (carouselBusy_)
        return;
    // A touch that began off the cards, or during a slide, is not measured against the one before it.
    const bool swipes = touch.phase == TouchPhase::Moved && finger_ && finger_->start == touch.start;
    const float dx = swipes ? touch.position.x - finger_->lastX : 0;
    // Stored for every touch outside a slide, so that the next move has something to be measured
    // against. A finger going from x 200 to 190 gives -10 and brings the next card.
    finger_ = Finger{touch.start, touch.position.x};
    if (dx < 0 && currentCard_ < totalStage)
        slide(1, swipeTime, swipeTime);
    else if (dx > 0 && currentCard_ > 1)
        slide(-1, swipeTime, swipeTime);
}

void EpisodeCarousel::onCardTap(int number) {
    // As taps pass through overlapping cards, one tap may arrive for several of them. Only the
    // current card answers, and only if its stage is open.
    if (carouselBusy_ || number != currentCard_ || number > highestOpenStage_)
        return;
    // Nothing here clears this again, which keeps swipes and sway off while the cards are faded.
    carouselBusy_ = true;
    game_.sound.playSound(dropSound);
    onChosen();
    for (const Card& other : cards_) {
        if (&other != &card(number))
            other.group->animate({.alpha = 0, .time = fadeTime});
    }
    // onChosen has run at the tap. onFaded waits until the other cards are gone.
    timers_.after(fadeTime, [this] {
        dotGroup_.visible = false;
        onFaded();
    });
}

void EpisodeCarousel::wake() {
    for (const Card& each : cards_)
        each.group->animate({.alpha = 1, .time = fadeTime});
    dotGroup_.visible = true;
    listenForSwipes(card(comingSoonCard));
}

void EpisodeCarousel::slide(int step, Duration time, Duration settleTime) {
    carouselBusy_ = true;
    currentCard_ += step;
    game_.sound.playSound(slideSound);
    // To the card's own place, not by a step from where it stands: a sway that the slide cuts short stays out of it.
    for (const Card& each : cards_)
        each.group->animate({.x = restingX(), .time = time});
    // A settle time shorter than the slide would start the sway, and accept touches, before the
    // cards arrive.
    timers_.after(settleTime, [this] { settle(); });
}

// All the groups share one offset: 0 for card 1, and -496 for card 3.
float EpisodeCarousel::restingX() const {
    return -cardPitch * static_cast<float>(currentCard_ - 1);
}

void EpisodeCarousel::settle() {
    // Must come before cardSway, which does nothing while the carousel is busy.
    carouselBusy_ = false;
    markCurrentCard();
    cardSway();
}

void EpisodeCarousel::cardSway() {
    // Ends the chain of sway timers once a slide or a choice begins. A swipe settles after 700 ms,
    // as long as one leg of the sway, so the old chain has run out when settle starts a new one.
    if (carouselBusy_)
        return;
    // Out to the right of the cards' places and back.
    const float x = restingX() + (swaysRight_ ? swayReach : 0);
    swaysRight_ = !swaysRight_;
    // Only the current card and its neighbours sway. On card 1 these are cards 1 and 2.
    for (int number = std::max(currentCard_ - 1, 1); number <= std::min(currentCard_ + 1, totalStage); ++number)
        card(number).group->animate({.x = x, .time = swayLegTime});
    timers_.after(swayLegTime, [this] { cardSway(); });
}

void EpisodeCarousel::markCurrentCard() {
    // The current card's own dot is hidden, as the active dot takes its place.
    for (const Card& each : cards_)
        each.dot->visible = &each != &card(currentCard_);
    activeDot_->setPosition(dotPlace(currentCard_));
}

} // namespace quobble
