#pragma once

#include "engine/platform.h"

#include <deque>

namespace quobble {

/// Alerts, drawn over the game one at a time, in the order they came, on a board of the game's own.
class Alerts : public Dialogs {
public:
    explicit Alerts(Fonts& fonts) : fonts_(fonts) {}

    void showAlert(Alert alert) override;
    /// The one that shows, or null.
    const Alert* current() const { return queue_.empty() ? nullptr : &queue_.front(); }

    // The rest need an alert to be showing.
    /// Takes the current one away and hands it over.
    Alert dismiss();
    Placement buttonPlacement(std::size_t button) const;
    void fingerDown(Vec2 position);
    void fingerMove(Vec2 position);
    /// The button on which the finger both came down and went up.
    std::optional<std::size_t> fingerUp(Vec2 position);
    /// The button that shows pushed in: the one that the finger came down on, while it is still over it.
    std::optional<std::size_t> pushedButton() const;
    void draw(Canvas& canvas) const;

private:
    const std::vector<std::string>& messageLines() const;
    std::vector<std::string> wrap(float width) const;
    float boardHeight() const;
    std::optional<std::size_t> buttonAt(Vec2 position) const;
    void drawButton(Canvas& canvas, std::size_t button) const;
    void write(Canvas& canvas, const std::string& text, const Font& font, Vec2 centre) const;

    Fonts& fonts_;
    std::deque<Alert> queue_;
    /// The current one's message, once it has been laid out.
    mutable std::vector<std::string> lines_;
    std::optional<std::size_t> pressed_;
    Vec2 finger_;
};

} // namespace quobble
