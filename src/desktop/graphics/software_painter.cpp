#include "desktop/graphics/software_painter.h"

#include "desktop/c_handle.h"
#include "desktop/graphics/turned_blend.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>

namespace quobble {
namespace {

using PixmanImage = CHandle<pixman_image_t, pixman_image_unref>;

/// The whole pixels of the target's `clip` that a bitmap reaches.
pixman_box32_t reach(PixelSize size, const Transform& toTarget, PixelBox clip) {
    const Vec2 a = toTarget({0, 0});
    const Vec2 b = toTarget({size.width, 0});
    const Vec2 c = toTarget({0, size.height});
    const Vec2 d = toTarget({size.width, size.height});
    const auto [left, right] = std::minmax({a.x, b.x, c.x, d.x});
    const auto [top, bottom] = std::minmax({a.y, b.y, c.y, d.y});
    const auto within = [](float value, int start, int extent) {
        return static_cast<int>(std::clamp(value, static_cast<float>(start), static_cast<float>(start + extent)));
    };
    return {within(std::floor(left), clip.left, clip.size.width), within(std::floor(top), clip.top, clip.size.height),
            within(std::ceil(right), clip.left, clip.size.width),
            within(std::ceil(bottom), clip.top, clip.size.height)};
}

pixman_transform_t toPixman(const Transform& map) {
    const auto fixed = [](float value) { return static_cast<pixman_fixed_t>(std::lround(value * pixman_fixed_1)); };
    return {{{fixed(map.xAxis.x), fixed(map.yAxis.x), fixed(map.origin.x)},
             {fixed(map.xAxis.y), fixed(map.yAxis.y), fixed(map.origin.y)},
             {0, 0, pixman_fixed_1}}};
}

/// As the library keeps it.
std::uint16_t strengthOf(float alpha) {
    return alpha >= 1 ? UINT16_MAX : static_cast<std::uint16_t>(alpha * UINT16_MAX);
}

/// Null for full strength, which needs no mask.
PixmanImage alphaMask(float alpha) {
    if (alpha >= 1)
        return nullptr;
    const pixman_color_t colour{.alpha = strengthOf(alpha)};
    return PixmanImage(pixman_image_create_solid_fill(&colour));
}

bool turns(const pixman_transform_t& matrix) {
    return matrix.matrix[0][1] != 0 || matrix.matrix[1][0] != 0;
}

FixedAffine affineOf(const pixman_transform_t& matrix) {
    return {matrix.matrix[0][0], matrix.matrix[0][1], matrix.matrix[0][2],
            matrix.matrix[1][0], matrix.matrix[1][1], matrix.matrix[1][2]};
}

} // namespace

struct SoftwarePainter::Target {
    PixmanImage image;
};

class SoftwarePainter::Layer : public Texture {
public:
    Layer(SoftwarePainter& painter, Bitmap pixels)
        : bitmap_(std::move(pixels)), painter_(painter), opaque_(bitmap_.isOpaque()),
          image_(pixman_image_create_bits(PIXMAN_a8r8g8b8, bitmap_.size.width, bitmap_.size.height, bitmap_.row(0),
                                          bitmap_.bytesPerRow())) {
        pixman_image_set_filter(image_.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }

    void draw(const Transform& toTarget, float alpha) override {
        const pixman_box32_t box = reach(bitmap_.size, toTarget, painter_.clip_);
        if (box.x1 == box.x2 || box.y1 == box.y2)
            return;
        const Transform toBitmap = toTarget.inverse() * Transform{.origin = {box.x1, box.y1}};
        const pixman_transform_t matrix = toPixman(toBitmap);
        if (turns(matrix)) {
            blendTurned({.source = bitmap_,
                         .toSource = affineOf(matrix),
                         .box = {box.x1, box.y1, {box.x2 - box.x1, box.y2 - box.y1}},
                         .strength = static_cast<std::uint8_t>(strengthOf(alpha) >> 8)},
                        painter_.rows_);
            return;
        }
        const bool pixelForPixel = pixman_transform_is_int_translate(&matrix);
        pixman_image_set_transform(image_.get(), pixelForPixel ? nullptr : &matrix);

        // Most of the screen is a backdrop that needs neither filtering nor blending, only copying.
        const Vec2 from = pixelForPixel ? toBitmap.origin : Vec2{};
        const bool copies = pixelForPixel && opaque_ && alpha >= 1 && from.x >= 0 && from.y >= 0 &&
                            std::lround(from.x) + box.x2 - box.x1 <= bitmap_.size.width &&
                            std::lround(from.y) + box.y2 - box.y1 <= bitmap_.size.height;
        pixman_image_composite32(copies ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, image_.get(), alphaMask(alpha).get(),
                                 painter_.target_->image.get(), static_cast<int>(std::lround(from.x)),
                                 static_cast<int>(std::lround(from.y)), 0, 0, box.x1, box.y1, box.x2 - box.x1,
                                 box.y2 - box.y1);
    }

private:
    Bitmap bitmap_;
    SoftwarePainter& painter_;
    bool opaque_;
    PixmanImage image_;
};

SoftwarePainter::SoftwarePainter(PixelSize size) {
    resize(size);
}

SoftwarePainter::~SoftwarePainter() = default;

void SoftwarePainter::resize(PixelSize size) {
    paintInto(PixelRows::of(own_.emplace(size)));
}

void SoftwarePainter::paintInto(PixelRows rows) {
    if (own_ && rows.first != own_->row(0))
        own_.reset();
    rows_ = rows;
    clip_ = {.size = rows.size};
    const auto bytesPerRow = static_cast<int>(rows.stride * static_cast<std::ptrdiff_t>(sizeof(Pixel)));
    target_ = std::make_unique<Target>(PixmanImage(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, rows.size.width, rows.size.height, rows.first, bytesPerRow)));
}

std::unique_ptr<Texture> SoftwarePainter::upload(Bitmap bitmap) {
    return std::make_unique<Layer>(*this, std::move(bitmap));
}

void SoftwarePainter::clear() {
    for (int y = 0; y < rows_.size.height; ++y)
        std::fill_n(rows_.row(y), rows_.size.width, toPixel({0, 0, 0}));
}

} // namespace quobble
