#include "desktop/alerts.h"

#include <sstream>
#include <utility>

namespace quobble {
namespace {

constexpr Font titleFont{"Helvetica Bold", 17};
constexpr Font messageFont{"Helvetica", 13};
constexpr Font buttonFont{"Helvetica Bold", 14};

constexpr Colour shade{0, 0, 0};
constexpr float shadeAlpha = 0.6F;
constexpr Colour outline{43, 24, 16};
constexpr Colour brass{226, 170, 62};
constexpr Colour panel{27, 62, 74};
constexpr Colour buttonFace{62, 148, 54};
constexpr Colour pressedFace{36, 96, 38};
constexpr Colour lettering{255, 248, 228};

constexpr float panelWidth = 300;
constexpr float margin = 14;
constexpr float innerWidth = panelWidth - 2 * margin;
constexpr float titleHeight = 28;
constexpr float lineHeight = 17;
constexpr float buttonHeight = 32;
constexpr float border = 2;

/// Fills a rectangle inside borders of the colours before the last, from the outside in.
void fillBordered(Canvas& canvas, Placement placement, std::initializer_list<Colour> colours) {
    for (const Colour colour : colours) {
        canvas.fillRectangle(colour, placement);
        placement.size = {placement.size.width - 2 * border, placement.size.height - 2 * border};
    }
}

} // namespace

void Alerts::showAlert(Alert alert) {
    if (alert.buttons.empty())
        alert.buttons = {"OK"};
    queue_.push_back(std::move(alert));
}

Alert Alerts::dismiss() {
    Alert alert = std::move(queue_.front());
    queue_.pop_front();
    pressed_.reset();
    return alert;
}

Placement Alerts::buttonPlacement(std::size_t button) const {
    const float pitch = (innerWidth + margin) / static_cast<float>(current()->buttons.size());
    const float left = frameCentre.x - (innerWidth + margin) / 2;
    const float bottom = frameCentre.y + panelHeight() / 2 - margin;
    return {.toFrame = {.origin = {left + (static_cast<float>(button) + 0.5F) * pitch, bottom - buttonHeight / 2}},
            .size = {pitch - margin, buttonHeight}};
}

void Alerts::fingerDown(Vec2 position) {
    pressed_ = buttonAt(position);
}

std::optional<std::size_t> Alerts::fingerUp(Vec2 position) {
    const auto pressed = std::exchange(pressed_, std::nullopt);
    return pressed == buttonAt(position) ? pressed : std::nullopt;
}

void Alerts::draw(Canvas& canvas) const {
    const Transform centred{.origin = frameCentre};
    canvas.fillRectangle(shade, {centred, frameSize, shadeAlpha});
    fillBordered(canvas, {centred, {panelWidth, panelHeight()}}, {outline, brass, panel});

    float top = frameCentre.y - panelHeight() / 2 + margin;
    write(canvas, current()->title, titleFont, {frameCentre.x, top + titleFont.size / 2});
    top += titleHeight;
    for (const std::string& line : messageLines()) {
        write(canvas, line, messageFont, {frameCentre.x, top + lineHeight / 2});
        top += lineHeight;
    }

    for (std::size_t button = 0; button < current()->buttons.size(); ++button) {
        const Placement placement = buttonPlacement(button);
        fillBordered(canvas, placement, {outline, button == pressed_ ? pressedFace : buttonFace});
        write(canvas, current()->buttons[button], buttonFont, placement.toFrame.origin);
    }
}

std::vector<std::string> Alerts::messageLines() const {
    std::vector<std::string> lines;
    std::istringstream words(current()->message);
    for (std::string word; words >> word;) {
        if (!lines.empty() && fonts_.measure(lines.back() + ' ' + word, messageFont).width <= innerWidth)
            lines.back() += ' ' + word;
        else
            lines.push_back(word);
    }
    return lines;
}

float Alerts::panelHeight() const {
    return titleHeight + static_cast<float>(messageLines().size()) * lineHeight + buttonHeight + 3 * margin;
}

std::optional<std::size_t> Alerts::buttonAt(Vec2 position) const {
    for (std::size_t button = 0; button < current()->buttons.size(); ++button) {
        const Placement placement = buttonPlacement(button);
        if (placement.toFrame.covers(placement.size, position))
            return button;
    }
    return std::nullopt;
}

void Alerts::write(Canvas& canvas, const std::string& text, const Font& font, Vec2 centre) const {
    canvas.drawText(text, font, lettering, {{.origin = centre}, fonts_.measure(text, font)});
}

} // namespace quobble
