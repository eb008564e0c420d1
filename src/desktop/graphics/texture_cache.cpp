/*
 * Gives each frame the textures it needs and keeps them in a map for later frames. Each prepare
 * counts as one frame: it stamps the entries that the frame needs, paints new text and shapes at
 * once, decodes new pictures side by side, and trims last. Only decoding runs on helper threads;
 * the map, the uploads and the byte count belong to the calling thread. The count stays right
 * because store and trim both work it out from the entry's size.
 */
#include "desktop/graphics/texture_cache.h"

#include "engine/log.h"

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace quobble {
namespace {

constexpr std::size_t mostThreads = 4;

/// What stands for a picture that is missing: a frame that lets the rest of the scene show.
Bitmap marker(PixelSize size) {
    constexpr Colour magenta{255, 0, 255};
    constexpr int border = 2;
    constexpr float tint = 0.2F;
    Bitmap bitmap(size, toPixel(magenta));
    // A picture at most 4 pixels wide or high is all border.
    for (int y = border; y < size.height - border; ++y)
        std::fill_n(bitmap.row(y) + border, std::max(0, size.width - 2 * border), toPixel(magenta, tint));
    return bitmap;
}

// Returns once every index is done. Calls of `work` overlap, so they must not write to anything
// they share.
void forEachInParallel(std::size_t count, const std::function<void(std::size_t)>& work) {
    std::atomic<std::size_t> next = 0;
    const auto drain = [&] {
        for (std::size_t index = next++; index < count; index = next++)
            work(index);
    };
    // Declared last, so that its threads are joined before the counter and the lambda they refer
    // to are gone.
    std::vector<std::jthread> helpers;
    // The caller works too: 3 items start two helpers, 10 start three, and one or none starts no
    // thread.
    while (helpers.size() + 1 < std::min(count, mostThreads))
        helpers.emplace_back(drain);
    drain();
}

} // namespace

TextureCache::TextureCache(Painter& painter, Assets& assets, Typefaces& typefaces)
    : painter_(painter), assets_(assets), typefaces_(typefaces) {}

void TextureCache::prepare(std::span<const Motif* const> motifs) {
    // Not with the frame that it served, which a player is waiting for.
    if (expected_ && expected_->isFinished())
        expected_.reset();
    ++frame_;
    std::vector<const Motif*> pictures;
    for (const Motif* motif : motifs) {
        // A motif listed twice is new only the first time, so it is made once.
        const auto [entry, isNew] = entries_.try_emplace(*motif);
        entry->second.lastNeeded = frame_;
        if (isNew && motif->kind == Motif::Kind::Picture && assets_.has(motif->content))
            pictures.push_back(motif);
        else if (isNew)
            store(*motif, paint(*motif));
    }
    make(pictures);
    trim();
}

void TextureCache::expect(PictureDecoding decoding) {
    expected_.emplace(std::move(decoding));
}

void TextureCache::expect(const std::string& picture, PixelSize size) {
    // The first picture is being decoded already.
    const bool decoding = expected_ && expected_->name() == picture;
    if (ahead_ && !decoding && !entries_.contains({.kind = Motif::Kind::Picture, .content = picture, .size = size}))
        ahead_->expect(picture, assets_.pathOf(picture), size);
}

void TextureCache::make(std::span<const Motif* const> motifs) {
    std::vector<std::optional<Bitmap>> bitmaps(motifs.size());
    // Chosen before the threads start, so that just one of them finishes the early decoding, even
    // if the frame shows that picture at two sizes.
    const auto early = std::ranges::find_if(
        motifs, [this](const Motif* motif) { return expected_ && motif->content == expected_->name(); });
    forEachInParallel(motifs.size(), [&](std::size_t index) {
        const Motif& motif = *motifs[index];
        if (motifs.begin() + std::ptrdiff_t(index) == early)
            bitmaps[index] = expected_->finish(motif.size);
        else if (auto decoded = ahead_ ? ahead_->take(motif.content, motif.size) : std::nullopt)
            bitmaps[index] = std::move(*decoded);
        else
            bitmaps[index] = loadPicture(assets_.pathOf(motif.content), motif.size);
    });
    for (std::size_t index = 0; index < motifs.size(); ++index) {
        const Motif& motif = *motifs[index];
        // The marker is stored like a picture, so a failed one is not tried again while its entry
        // lasts.
        if (!bitmaps[index])
            reportProblem("unreadable picture: " + motif.content);
        store(motif, bitmaps[index] ? std::move(*bitmaps[index]) : marker(motif.size));
    }
}

Bitmap TextureCache::paint(const Motif& motif) {
    switch (motif.kind) {
    case Motif::Kind::Text: return typefaces_.render(motif.content, motif.colour, motif.size);
    case Motif::Kind::Rectangle: return Bitmap(motif.size, toPixel(motif.colour));
    case Motif::Kind::Ellipse: return ellipse(motif.size, motif.colour);
    case Motif::Kind::Picture: break;
    }
    return marker(motif.size);
}

void TextureCache::store(const Motif& motif, Bitmap bitmap) {
    // The entry must exist already, or this throws.
    Entry& entry = entries_.at(motif);
    // Read before the bitmap is moved away.
    entry.size = bitmap.size;
    entry.texture = painter_.upload(std::move(bitmap));
    bytes_ += entry.size.area() * sizeof(Pixel);
}

void TextureCache::trim() {
    const std::size_t before = bytes_;
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // With 30 grace frames, an entry last needed in frame 10 stays through frame 40 and is
        // idle from 41.
        const bool idle = entry->second.lastNeeded + graceFrames < frame_;
        if (!idle || entry->second.size.area() * sizeof(Pixel) < large) {
            ++entry;
            continue;
        }
        bytes_ -= entry->second.size.area() * sizeof(Pixel);
        entry = entries_.erase(entry);
    }
    while (bytes_ > budget) {
        const auto oldest =
            std::ranges::min_element(entries_, {}, [](const auto& entry) { return entry.second.lastNeeded; });
        // If even the oldest entry serves this frame, all do, and the budget gives way.
        if (oldest->second.lastNeeded == frame_)
            break;
        bytes_ -= oldest->second.size.area() * sizeof(Pixel);
        entries_.erase(oldest);
    }
    // The holes that they leave in the heap would stay resident, and come to more than the budget itself.
    if (bytes_ < before)
        malloc_trim(0);
}

} // namespace quobble
