#include "desktop/graphics/software_painter.h"

#include "desktop/c_handle.h"
#include "desktop/graphics/filtered_blend.h"

#include <pixman.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <span>
#include <utility>

namespace quobble {
namespace {

using PixmanImage = CHandle<pixman_image_t, pixman_image_unref>;

pixman_box32_t cornersOf(PixelBox box) {
    return {box.left, box.top, box.left + box.size.width, box.top + box.size.height};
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

/// Turned, or moved by a fraction of a pixel and no more: the painter's own blend draws these faster than the library,
/// and alike.
bool blendsItself(const pixman_transform_t& matrix) {
    const bool turns = matrix.matrix[0][1] != 0 || matrix.matrix[1][0] != 0;
    const bool keepsItsSize = matrix.matrix[0][0] == pixman_fixed_1 && matrix.matrix[1][1] == pixman_fixed_1;
    return turns || (keepsItsSize && !pixman_transform_is_int_translate(&matrix));
}

FixedAffine affineOf(const pixman_transform_t& matrix) {
    return {matrix.matrix[0][0], matrix.matrix[0][1], matrix.matrix[0][2],
            matrix.matrix[1][0], matrix.matrix[1][1], matrix.matrix[1][2]};
}

/// The same map, for a box whose corner lies that many pixels right of and below the first's.
FixedAffine movedBy(FixedAffine map, int right, int down) {
    const auto along = [right, down](std::int32_t start, std::int32_t across, std::int32_t downwards) {
        return static_cast<std::int32_t>(start + std::int64_t{across} * right + std::int64_t{downwards} * down);
    };
    map.x0 = along(map.x0, map.xx, map.xy);
    map.y0 = along(map.y0, map.yx, map.yy);
    return map;
}

/// Rectangles of a bitmap that are opaque throughout: in each band of rows, the longest run of columns.
std::vector<PixelBox> opaqueBands(const Bitmap& bitmap) {
    constexpr int bandRows = 8;
    const auto [width, height] = bitmap.size;
    std::vector<PixelBox> bands;
    std::vector<char> opaque(static_cast<std::size_t>(width));
    for (int top = 0; top < height; top += bandRows) {
        const int rows = std::min(bandRows, height - top);
        std::ranges::fill(opaque, 1);
        for (int y = top; y < top + rows; ++y) {
            const Pixel* row = bitmap.row(y);
            for (int x = 0; x < width; ++x) {
                if (row[x] < 0xff000000U)
                    opaque[x] = 0;
            }
        }
        RowSpan longest;
        for (int x = 0; x < width;) {
            const int start = x;
            while (x < width && opaque[x])
                ++x;
            if (x - start > longest.to - longest.from)
                longest = {start, x};
            x += x == start;
        }
        if (!isEmpty(longest))
            bands.push_back({longest.from, top, {longest.to - longest.from, rows}});
    }
    return bands;
}

/// Adds to `cover` the whole pixels of each row of `clip` whose filter reads only the band's pixels, so that they come
/// out as opaque as it is. `toBitmap` carries the target's points to the bitmap's. Gives false where `cover` is sure to
/// be as it was, and asks nothing of each row for it.
bool addCover(const Transform& toBitmap, PixelBox band, PixelBox clip, std::vector<RowSpan>& cover) {
    // The filter reads the two pixels on each side of a point half a pixel in. One pixel in, it reads none beyond the
    // band, and one pixel less of the target on each side leaves room for the rounding of both.
    const float left = static_cast<float>(band.left) + 1;
    const float right = static_cast<float>(band.left + band.size.width) - 1;
    const float top = static_cast<float>(band.top) + 1;
    const float bottom = static_cast<float>(band.top + band.size.height) - 1;
    if (left > right || top > bottom)
        return false;
    const Transform toTarget = toBitmap.inverse();
    const auto [highest, lowest] = std::minmax(
        {toTarget({left, top}).y, toTarget({right, top}).y, toTarget({left, bottom}).y, toTarget({right, bottom}).y});
    const int firstRow = std::max(clip.top, static_cast<int>(std::floor(highest)));
    const int lastRow = std::min(clip.top + clip.size.height - 1, static_cast<int>(std::ceil(lowest)));
    for (int y = firstRow; y <= lastRow; ++y) {
        // Along the row's centre line the point is at + t * across, for the pixel whose centre is at t.
        const Vec2 at = toBitmap({0, static_cast<float>(y) + 0.5F});
        const Vec2 across = toBitmap.xAxis;
        float from = -std::numeric_limits<float>::infinity();
        float to = std::numeric_limits<float>::infinity();
        const auto within = [&](float start, float step, float low, float high) {
            if (step == 0) {
                if (start < low || start > high)
                    to = from - 1;
                return;
            }
            const float a = (low - start) / step;
            const float b = (high - start) / step;
            from = std::max(from, std::min(a, b));
            to = std::min(to, std::max(a, b));
        };
        within(at.x, across.x, left, right);
        within(at.y, across.y, top, bottom);
        if (!(from <= to))
            continue;
        const RowSpan span{std::max(clip.left, static_cast<int>(std::ceil(from - 0.5F)) + 1),
                           std::min(clip.left + clip.size.width, static_cast<int>(std::floor(to - 0.5F)))};
        cover[y] = joined(cover[y], span);
    }
    return firstRow <= lastRow;
}

} // namespace

struct SoftwarePainter::Target {
    PixmanImage image;
};

struct SoftwarePainter::Draw {
    Layer* layer;
    Transform toTarget;
    float alpha;
    PixelBox clip;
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
        painter_.draws_.push_back({this, toTarget, alpha, painter_.clip_});
    }

    /// Of the target's pixels inside `within` that the draw makes opaque whatever was below. Gives false where there
    /// are sure to be no more of them than before.
    bool addCover(const Draw& draw, PixelBox within, std::vector<RowSpan>& cover) {
        if (draw.alpha < 1)
            return false;
        if (!bands_)
            bands_ = opaqueBands(bitmap_);
        const Transform toBitmap = draw.toTarget.inverse();
        const PixelBox clip = overlapOf(draw.clip, within);
        bool grew = false;
        for (const PixelBox& band : *bands_)
            grew = quobble::addCover(toBitmap, band, clip, cover) || grew;
        return grew;
    }

    /// Only inside `only`, and leaves the `hidden` span of each row alone, where there is one. The draw is placed by
    /// all that it reaches, so that its pixels come out the same wherever it is cut.
    void paint(const Draw& draw, std::span<const RowSpan> hidden, PixelBox only) {
        const auto& [layer, toTarget, alpha, clip] = draw;
        const PixelBox reached =
            reachOf(toTarget, {static_cast<float>(bitmap_.size.width), static_cast<float>(bitmap_.size.height)}, clip);
        const PixelBox cut = overlapOf(reached, only);
        if (cut.size.area() == 0)
            return;
        const pixman_box32_t box = cornersOf(reached);
        const pixman_box32_t painted = cornersOf(cut);
        const Transform toBitmap = toTarget.inverse() * Transform{.origin = {box.x1, box.y1}};
        const pixman_transform_t matrix = toPixman(toBitmap);
        if (blendsItself(matrix)) {
            if (!filled_)
                filled_.emplace(bitmap_);
            blendFiltered({.source = bitmap_,
                           .toSource = movedBy(affineOf(matrix), painted.x1 - box.x1, painted.y1 - box.y1),
                           .box = {painted.x1, painted.y1, {painted.x2 - painted.x1, painted.y2 - painted.y1}},
                           .strength = static_cast<std::uint8_t>(strengthOf(alpha) >> 8),
                           .hidden = hidden,
                           .filled = &*filled_},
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
        const PixmanImage mask = alphaMask(alpha);
        const auto composite = [&](int left, int top, int right, int bottom) {
            pixman_image_composite32(
                copies ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, image_.get(), mask.get(), painter_.target_->image.get(),
                static_cast<int>(std::lround(from.x)) + left - box.x1,
                static_cast<int>(std::lround(from.y)) + top - box.y1, 0, 0, left, top, right - left, bottom - top);
        };
        if (hidden.empty()) {
            composite(painted.x1, painted.y1, painted.x2, painted.y2);
            return;
        }
        // The rows whose hidden spans cut the box alike are painted together.
        const auto visible = [&](int y) {
            const RowSpan cut = hidden[y];
            const int cutFrom = std::clamp(cut.from, painted.x1, painted.x2);
            const int cutTo = std::clamp(cut.to, painted.x1, painted.x2);
            return cutFrom >= cutTo ? std::pair{RowSpan{painted.x1, painted.x2}, RowSpan{}}
                                    : std::pair{RowSpan{painted.x1, cutFrom}, RowSpan{cutTo, painted.x2}};
        };
        for (int top = painted.y1; top < painted.y2;) {
            const auto spans = visible(top);
            int bottom = top + 1;
            while (bottom < painted.y2 && visible(bottom) == spans)
                ++bottom;
            for (const RowSpan span : {spans.first, spans.second}) {
                if (!isEmpty(span))
                    composite(span.from, top, span.to, bottom);
            }
            top = bottom;
        }
    }

private:
    Bitmap bitmap_;
    SoftwarePainter& painter_;
    bool opaque_;
    PixmanImage image_;
    std::optional<std::vector<PixelBox>> bands_;
    std::optional<FilledRuns> filled_;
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
    fresh_ = true;
    clip_ = {.size = rows.size};
    only_ = {.size = rows.size};
    const auto bytesPerRow = static_cast<int>(rows.stride * static_cast<std::ptrdiff_t>(sizeof(Pixel)));
    target_ = std::make_unique<Target>(PixmanImage(
        pixman_image_create_bits(PIXMAN_a8r8g8b8, rows.size.width, rows.size.height, rows.first, bytesPerRow)));
}

std::unique_ptr<Texture> SoftwarePainter::upload(Bitmap bitmap) {
    return std::make_unique<Layer>(*this, std::move(bitmap));
}

void SoftwarePainter::clear() {
    clears_ = !fresh_ || only_ != PixelBox{.size = rows_.size};
    if (clears_)
        return;
    const Pixel black = toPixel({0, 0, 0});
    for (int y = 0; y < rows_.size.height; ++y)
        std::fill_n(rows_.row(y), rows_.size.width, black);
}

void SoftwarePainter::finish() {
    fresh_ = false;
    const std::vector<Draw> draws = std::exchange(draws_, {});
    const PixelBox only = std::exchange(only_, {.size = rows_.size});
    // From the front to the back: what lies above each draw, which it need not paint, where the frame is painted. Most
    // draws add nothing to it, and those between two that do share one copy of it. The copies are kept from frame to
    // frame, so that their memory is asked for once.
    std::vector<RowSpan>& above = above_;
    above.assign(static_cast<std::size_t>(rows_.size.height), RowSpan{});
    constexpr std::size_t uncovered = SIZE_MAX;
    std::vector<std::size_t> hiddenBy(draws.size(), uncovered);
    std::size_t copies = 0;
    bool grew = false;
    for (std::size_t index = draws.size(); index-- > 0;) {
        if (std::exchange(grew, false)) {
            if (copies == hidden_.size())
                hidden_.push_back(above);
            else
                hidden_[copies] = above;
            ++copies;
        }
        if (copies > 0)
            hiddenBy[index] = copies - 1;
        grew = draws[index].layer->addCover(draws[index], only, above);
    }
    const int left = std::max(0, only.left);
    const int right = std::min(rows_.size.width, only.left + only.size.width);
    if (std::exchange(clears_, false)) {
        const Pixel black = toPixel({0, 0, 0});
        for (int y = std::max(0, only.top); y < std::min(rows_.size.height, only.top + only.size.height); ++y) {
            const RowSpan cut{std::clamp(above[y].from, left, right), std::clamp(above[y].to, left, right)};
            Pixel* row = rows_.row(y);
            if (isEmpty(cut)) {
                std::fill(row + left, row + right, black);
                continue;
            }
            std::fill(row + left, row + cut.from, black);
            std::fill(row + cut.to, row + right, black);
        }
    }
    for (std::size_t index = 0; index < draws.size(); ++index) {
        const std::size_t copy = hiddenBy[index];
        draws[index].layer->paint(draws[index], copy == uncovered ? std::span<const RowSpan>() : hidden_[copy], only);
    }
}

} // namespace quobble
