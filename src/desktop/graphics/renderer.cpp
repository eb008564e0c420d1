#include "desktop/graphics/renderer.h"

#include "desktop/graphics/letterbox.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace quobble {
namespace {

/// No texture has a longer side; every graphics card takes this one.
constexpr int longestSide = 4000;
/// In the target's pixels. What is thinner cannot be seen.
constexpr float thinnest = 0.1F;

Transform scaling(float across, float down) {
    return {.xAxis = {across, 0}, .yAxis = {0, down}};
}

/// A node that grows or shrinks would need a new texture in every frame. The filter copes well with a scale near 1,
/// so one texture serves for all the scales around a power of two.
float detailFor(float scale) {
    constexpr float coarsest = 0.25F;
    return std::max(coarsest, std::exp2(std::round(std::log2(scale))));
}

int wholePixels(float extent) {
    return std::clamp(static_cast<int>(std::lround(std::abs(extent))), 1, longestSide);
}

/// Letters blur unless their pixels fall on the target's, so an upright text of its natural size is nudged there.
Transform snapped(const Transform& toTarget, PixelSize size) {
    const Transform natural = scaling(static_cast<float>(size.width), static_cast<float>(size.height));
    if (length(toTarget.xAxis - natural.xAxis) > 0.5F || length(toTarget.yAxis - natural.yAxis) > 0.5F)
        return toTarget;
    return {natural.xAxis, natural.yAxis, {std::round(toTarget.origin.x), std::round(toTarget.origin.y)}};
}

/// How far the unit square's farthest corner lies from where the other map takes it.
float drift(const Transform& from, const Transform& to) {
    const Vec2 moved = to.origin - from.origin;
    const Vec2 across = to.xAxis - from.xAxis;
    const Vec2 down = to.yAxis - from.yAxis;
    return std::max({length(moved), length(moved + across), length(moved + down), length(moved + across + down)});
}

} // namespace

void Renderer::drawPicture(const std::string& picture, const Placement& placement) {
    add({.kind = Motif::Kind::Picture, .content = picture}, placement);
}

void Renderer::drawText(const std::string& text, const Font& /*font*/, Colour colour, const Placement& placement) {
    add({.kind = Motif::Kind::Text, .content = text, .colour = colour}, placement);
}

void Renderer::fillRectangle(Colour colour, const Placement& placement) {
    add({.kind = Motif::Kind::Rectangle, .colour = colour}, placement);
}

void Renderer::fillEllipse(Colour colour, const Placement& placement) {
    add({.kind = Motif::Kind::Ellipse, .colour = colour}, placement);
}

PixelSize Renderer::textureSize(PixelSize target, const Placement& placement) {
    const Transform toScreen = Letterbox(target).toScreen();
    return {wholePixels(placement.size.width * toScreen.xAxis.x * detailFor(length(placement.toFrame.xAxis))),
            wholePixels(placement.size.height * toScreen.yAxis.y * detailFor(length(placement.toFrame.yAxis)))};
}

void Renderer::add(Motif motif, const Placement& placement) {
    const auto [width, height] = placement.size;
    Transform toTarget = Letterbox(painter_.size()).toScreen() * placement.toFrame * scaling(width, height) *
                         Transform{.origin = {-0.5F, -0.5F}};
    if (length(toTarget.xAxis) < thinnest || length(toTarget.yAxis) < thinnest)
        return;

    motif.size = textureSize(painter_.size(), placement);
    if (motif.kind == Motif::Kind::Text)
        toTarget = snapped(toTarget, motif.size);
    strokes_.push_back({std::move(motif), toTarget, std::min(placement.alpha, 1.0F)});
}

bool Renderer::finishFrame() {
    std::vector<Stroke> strokes = std::exchange(strokes_, {});
    const bool stopped = std::exchange(last_, strokes) == strokes;
    if (strokes == shown_ || (!stopped && showsAlready(strokes)))
        return false;

    if (const std::optional<PixelBox> part = changedPart(strokes, stopped))
        painter_.paintOnly(*part);
    std::vector<const Motif*> motifs(strokes.size());
    std::ranges::transform(strokes, motifs.begin(), [](const Stroke& stroke) { return &stroke.motif; });
    // In a new window it is the clearing that gets the window's memory from the system, which it can do while the
    // first picture is still being decoded.
    painter_.clear();
    cache_.prepare(motifs);

    painter_.clip(Letterbox(painter_.size()).frame());
    for (const Stroke& stroke : strokes)
        paint(stroke);
    painter_.finish();
    shown_ = std::move(strokes);
    return true;
}

bool Renderer::showsAlready(const std::vector<Stroke>& strokes) const {
    return shown_ && std::ranges::equal(strokes, *shown_, [this](const Stroke& now, const Stroke& shown) {
               return now.motif == shown.motif && now.alpha == shown.alpha &&
                      drift(shown.toTarget, now.toTarget) < tolerance_;
           });
}

std::optional<PixelBox> Renderer::changedPart(std::vector<Stroke>& strokes, bool stopped) const {
    if (!shown_ || shown_->size() != strokes.size() || !painter_.keepsItsPixels())
        return std::nullopt;
    // A stroke that has not come far enough stays where it is shown, as the whole frame would wait for it.
    std::vector<std::size_t> waiting;
    PixelBox changed;
    for (std::size_t index = 0; index < strokes.size(); ++index) {
        const Stroke& now = strokes[index];
        const Stroke& shown = (*shown_)[index];
        const bool waits =
            now.motif == shown.motif && now.alpha == shown.alpha &&
            (now.toTarget == shown.toTarget || (!stopped && drift(shown.toTarget, now.toTarget) < tolerance_));
        if (waits) {
            waiting.push_back(index);
            continue;
        }
        // With a pixel to spare for the filter.
        const auto reach = [this](const Transform& toTarget) {
            return reachOf(toTarget, {1, 1}, {.size = painter_.size()}, 1);
        };
        changed = united(changed, united(reach(shown.toTarget), reach(now.toTarget)));
    }
    // Where most of the frame changes, it is as cheap to paint it all, and all of it where it is now.
    if (2 * changed.size.area() > painter_.size().area())
        return std::nullopt;
    for (const std::size_t index : waiting)
        strokes[index] = (*shown_)[index];
    return changed;
}

void Renderer::paint(const Stroke& stroke) {
    const TextureCache::Entry& entry = cache_.at(stroke.motif);
    const auto perPixel = [](Vec2 side, int pixels) {
        return Vec2{side.x / static_cast<float>(pixels), side.y / static_cast<float>(pixels)};
    };
    entry.texture->draw({perPixel(stroke.toTarget.xAxis, entry.size.width),
                         perPixel(stroke.toTarget.yAxis, entry.size.height), stroke.toTarget.origin},
                        stroke.alpha);
}

} // namespace quobble
