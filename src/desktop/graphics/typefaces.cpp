#include "desktop/graphics/typefaces.h"

#include "desktop/c_handle.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace quobble {
namespace {

/// Texts are measured at this size, at which the rounding of each letter's width is lost in the whole.
constexpr int referenceSize = 200;
/// They are drawn this many times too large and then shrunk, so that they fit their rectangle to the pixel.
constexpr float oversampling = 3;

class FontLibrary {
public:
    FontLibrary() { TTF_Init(); }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() { TTF_Quit(); }
};

} // namespace

class Typefaces::Face {
public:
    explicit Face(const std::string& file) : ruler_(open(file)), pen_(open(file)) {}

    /// For a font of size 1.
    Size measure(const std::string& text) const {
        int width = 0;
        TTF_SizeUTF8(ruler_.get(), text.c_str(), &width, nullptr);
        return {static_cast<float>(width) / referenceSize,
                static_cast<float>(TTF_FontHeight(ruler_.get())) / referenceSize};
    }

    std::optional<Bitmap> render(const std::string& text, Colour colour, PixelSize size) {
        const float fontSize = oversampling * static_cast<float>(size.height) / measure(text).height;
        TTF_SetFontSize(pen_.get(), std::max(1, static_cast<int>(fontSize)));
        const SDL_Color ink{colour.red, colour.green, colour.blue, SDL_ALPHA_OPAQUE};
        return adoptSurface(TTF_RenderUTF8_Blended(pen_.get(), text.c_str(), ink), size);
    }

private:
    using FontHandle = CHandle<TTF_Font, TTF_CloseFont>;

    static FontHandle open(const std::string& file) {
        FontHandle font(TTF_OpenFont(file.c_str(), referenceSize));
        if (!font)
            throw std::runtime_error("cannot open the font " + file + ": " + SDL_GetError());
        TTF_SetFontHinting(font.get(), TTF_HINTING_NONE);
        return font;
    }

    FontLibrary library_;
    FontHandle ruler_;
    FontHandle pen_;
};

Typefaces::Typefaces(std::filesystem::path face) : file_(std::move(face)) {}

Typefaces::~Typefaces() = default;

Size Typefaces::measure(const std::string& text, const Font& font) {
    const Size unit = face().measure(text);
    return {unit.width * font.size, unit.height * font.size};
}

Bitmap Typefaces::render(const std::string& text, Colour colour, PixelSize size) {
    return face().render(text, colour, size).value_or(Bitmap(size));
}

Typefaces::Face& Typefaces::face() {
    if (!face_)
        face_ = std::make_unique<Face>(file_.string());
    return *face_;
}

} // namespace quobble
