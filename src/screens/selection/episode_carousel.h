#pragma once

#include "core/game.h"

namespace quobble {

/// The row of episode cards, swiped one card at a time, and the page dots under it.
class EpisodeCarousel {
public:
    /// The cards go into `carouselGroup` and the dots into `dotGroup`.
    EpisodeCarousel(Game& game, Group& carouselGroup, Group& dotGroup, const StageProgress& progress);

    /// The player has tapped the current card and it is open. The carousel then rests until it is resumed.
    Action onChosen;
    /// After that, the other cards have faded away.
    Action onFaded;

    /// From 1.
    int currentCard() const { return currentCard_; }
    bool isNextOpen() const { return currentCard_ < highestOpenStage_; }

    void resume();
    /// Resumes with a slide to the next card.
    void resumeOnNext();

private:
    struct Card {
        Group* group;
        Image* board;
        Image* dot;
    };

    /// What is known of the touch that swipes.
    struct Finger {
        Vec2 start;
        float lastX;
    };

    Card& card(int number) { return cards_.at(number - 1); }
    /// Where every card's group stands while the current card rests in the middle.
    float restingX() const;
    void listenForSwipes(Card& card);
    void onCardTouch(const Touch& touch);
    void onCardTap(int number);
    void wake();

    /// `step` is 1 for the next card and -1 for the one before.
    void slide(int step, Duration time, Duration settleTime);
    void settle();
    void cardSway();
    void markCurrentCard();

    Game& game_;
    Timers& timers_;
    Group& dotGroup_;
    Image* activeDot_ = nullptr;
    std::vector<Card> cards_;
    int highestOpenStage_;
    int currentCard_ = 1;
    /// While it slides or is away, the carousel takes no touch and starts no new leg of its sway.
    bool carouselBusy_ = false;
    bool swaysRight_ = true;
    std::optional<Finger> finger_;
};

} // namespace quobble
