#pragma once

#include "desktop/assets.h"
#include "desktop/graphics/painter.h"
#include "desktop/graphics/picture_queue.h"
#include "desktop/graphics/typefaces.h"

#include <map>
#include <span>

namespace quobble {

/// All that decides the pixels of a texture.
struct Motif {
    enum class Kind { Picture, Text, Rectangle, Ellipse };

    Kind kind;
    /// The picture's name, or the text.
    std::string content;
    Colour colour;
    /// The size it is shown at. A picture with fewer pixels than that keeps its own.
    PixelSize size;

    auto operator<=>(const Motif&) const = default;
};

/// Makes each texture once, at the size it is shown at, and keeps those used last within a fixed amount of memory.
class TextureCache {
public:
    /// In bytes. Only a single frame that needs more gets more.
    static constexpr std::size_t budget = std::size_t{48} << 20;
    /// A texture of this many bytes or more is most likely a backdrop that only its own scene shows. It is let go once
    /// `graceFrames` frames in a row have done without it, where a small one, such as a sprite's frame, stays.
    static constexpr std::size_t large = std::size_t{1} << 20;
    static constexpr std::uint64_t graceFrames = 30;

    struct Entry {
        std::unique_ptr<Texture> texture;
        PixelSize size;
        std::uint64_t lastNeeded = 0;
    };

    TextureCache(Painter& painter, Assets& assets, Typefaces& typefaces);

    /// Takes over a picture that is already being decoded, for the first frame that shows it.
    void expect(PictureDecoding decoding);
    /// From now on, pictures that are expected are decoded ahead on that many threads of their own.
    void decodeAhead(std::size_t threads) { ahead_.emplace(threads); }
    /// A picture that a frame will most likely show at that size. It is decoded ahead, if it can be.
    void expect(const std::string& picture, PixelSize size);
    /// Gets one frame's textures ready, on all processors. They stay until the next call at least.
    void prepare(std::span<const Motif* const> motifs);
    const Entry& at(const Motif& motif) const { return entries_.at(motif); }
    std::size_t bytes() const { return bytes_; }

private:
    void make(std::span<const Motif* const> motifs);
    Bitmap paint(const Motif& motif);
    void store(const Motif& motif, Bitmap bitmap);
    void trim();

    Painter& painter_;
    Assets& assets_;
    Typefaces& typefaces_;
    std::optional<PictureDecoding> expected_;
    std::optional<PictureQueue> ahead_;
    std::map<Motif, Entry> entries_;
    std::size_t bytes_ = 0;
    std::uint64_t frame_ = 0;
};

} // namespace quobble
