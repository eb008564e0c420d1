#include "desktop/alerts.h"

#include "engine/text.h"

#include <algorithm>
#include <array>
#include <sstream>
#include <utility>

namespace quobble {
namespace {

constexpr Font titleFont{"Helvetica Bold", 18};
constexpr Font messageFont{"Helvetica", 14};
constexpr Font buttonFont{"Helvetica Bold", 16};

constexpr Colour shade{0, 0, 0};
constexpr float shadeAlpha = 0.6F;
constexpr Colour lettering{255, 248, 228};
constexpr Colour ink{43, 23, 12};
/// The darkest shades of the two kinds of button, which edge their words as the pictures' buttons do theirs.
constexpr Colour greenEdge{29, 86, 32};
constexpr Colour redEdge{95, 42, 31};
/// The words sink into the shade with the cap.
constexpr Colour pushedLettering{228, 214, 190};

// The board's picture and the places on it, which it draws from the same figures: it is 312 x 182 and its board
// proper spans x 6 to 306 and y 8 to 172 of it, inside a frame 11 wide.
constexpr Size boardPicture{312, 182};
constexpr float frameBeam = 11;
constexpr float innerWidth = 300 - 2 * frameBeam;
/// From the top of the picture: the ribbon's middle, and where the message begins.
constexpr float titleY = 20;
constexpr float messageTop = 42;
constexpr float lineHeight = 18;
constexpr float messageRoom = 3 * lineHeight;
constexpr float messageWidth = innerWidth - 24;

constexpr Size buttonSize{112, 38};
constexpr float buttonGap = 20;
/// The buttons' middle, from the bottom of the picture: above the frame's lower beam, and 6 clear of it.
constexpr float buttonsY = (boardPicture.height - 172) + frameBeam + 6 + buttonSize.height / 2;
/// Green for a plain choice and red for one that cannot be undone, each up and pushed in.
const std::array<std::array<std::string, 2>, 2> buttonPictures{
    {{"alert-button.png", "alert-button1.png"}, {"alert-button-red.png", "alert-button-red1.png"}}};
/// How far the words on a button's cap sit above its middle, and below it once the cap is pushed in.
constexpr float capTravel = 1.4F;

} // namespace

void Alerts::showAlert(Alert alert) {
    if (alert.buttons.empty())
        alert.buttons = {"OK"};
    queue_.push_back(std::move(alert));
}

Alert Alerts::dismiss() {
    Alert alert = std::move(queue_.front());
    queue_.pop_front();
    lines_.clear();
    pressed_.reset();
    return alert;
}

Placement Alerts::buttonPlacement(std::size_t button) const {
    const auto count = static_cast<float>(current()->buttons.size());
    const float width = std::min(buttonSize.width, (innerWidth - buttonGap * (count - 1)) / count);
    const float pitch = width + buttonGap;
    const float x = frameCentre.x + (static_cast<float>(button) - (count - 1) / 2) * pitch;
    const float y = frameCentre.y + boardHeight() / 2 - buttonsY;
    return {.toFrame = {.origin = {x, y}}, .size = {width, buttonSize.height}};
}

void Alerts::fingerDown(Vec2 position) {
    pressed_ = buttonAt(position);
    finger_ = position;
}

void Alerts::fingerMove(Vec2 position) {
    finger_ = position;
}

std::optional<std::size_t> Alerts::fingerUp(Vec2 position) {
    const auto pressed = std::exchange(pressed_, std::nullopt);
    return pressed == buttonAt(position) ? pressed : std::nullopt;
}

std::optional<std::size_t> Alerts::pushedButton() const {
    return pressed_ && pressed_ == buttonAt(finger_) ? pressed_ : std::nullopt;
}

void Alerts::draw(Canvas& canvas) const {
    canvas.fillRectangle(shade, {{.origin = frameCentre}, frameSize, shadeAlpha});
    const float height = boardHeight();
    canvas.drawPicture("alert-board.png", {{.origin = frameCentre}, {boardPicture.width, height}});

    const float top = frameCentre.y - height / 2;
    write(canvas, current()->title, titleFont, {frameCentre.x, top + titleY});
    const std::vector<std::string>& lines = messageLines();
    const float room = std::max(messageRoom, static_cast<float>(lines.size()) * lineHeight);
    float y = top + messageTop + (room - static_cast<float>(lines.size() - 1) * lineHeight) / 2;
    for (const std::string& line : lines) {
        write(canvas, line, messageFont, {frameCentre.x, y});
        y += lineHeight;
    }

    for (std::size_t button = 0; button < current()->buttons.size(); ++button)
        drawButton(canvas, button);
}

/// As few lines as the board's width allows, and each as short as that number of lines allows, so that no word is
/// left alone on the last.
const std::vector<std::string>& Alerts::messageLines() const {
    if (lines_.empty()) {
        const std::size_t count = wrap(messageWidth).size();
        float narrow = 0;
        float wide = messageWidth;
        while (wide - narrow > 1) {
            const float middle = (narrow + wide) / 2;
            (wrap(middle).size() > count ? narrow : wide) = middle;
        }
        lines_ = wrap(wide);
    }
    return lines_;
}

std::vector<std::string> Alerts::wrap(float width) const {
    std::vector<std::string> lines;
    std::istringstream words(current()->message);
    for (std::string word; words >> word;) {
        if (!lines.empty() && fonts_.measure(lines.back() + ' ' + word, messageFont).width <= width)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    return lines;
}

/// The picture's, unless the message needs more room; then the board stretches down.
float Alerts::boardHeight() const {
    const float lines = static_cast<float>(messageLines().size()) * lineHeight;
    return boardPicture.height + std::max(0.0F, lines - messageRoom);
}

std::optional<std::size_t> Alerts::buttonAt(Vec2 position) const {
    for (std::size_t button = 0; button < current()->buttons.size(); ++button) {
        const Placement placement = buttonPlacement(button);
        if (placement.toFrame.covers(placement.size, position))
            return button;
    }
    return std::nullopt;
}

void Alerts::drawButton(Canvas& canvas, std::size_t button) const {
    const bool red = button == current()->destructive;
    const bool pushed = button == pushedButton();
    const Placement placement = buttonPlacement(button);
    canvas.drawPicture(buttonPictures.at(red ? 1 : 0).at(pushed ? 1 : 0), placement);

    const Vec2 middle = placement.toFrame.origin;
    const std::string& words = current()->buttons[button];
    const Placement place{{.origin = {middle.x, middle.y + (pushed ? capTravel : -capTravel)}},
                          fonts_.measure(words, buttonFont)};
    drawOutlinedText(canvas, words, buttonFont, pushed ? pushedLettering : lettering, red ? redEdge : greenEdge, place);
}

void Alerts::write(Canvas& canvas, const std::string& text, const Font& font, Vec2 centre) const {
    drawOutlinedText(canvas, text, font, lettering, ink, {{.origin = centre}, fonts_.measure(text, font)});
}

} // namespace quobble
