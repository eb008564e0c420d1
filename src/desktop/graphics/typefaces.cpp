#include "desktop/graphics/typefaces.h"

#include "desktop/late_library.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace quobble {
namespace {

/// Texts are measured at this size, at which the rounding of each letter's width is lost in the whole.
constexpr int referenceSize = 200;
/// They are drawn this many times too large and then shrunk, so that they fit their rectangle to the pixel.
constexpr float oversampling = 3;

#define QUOBBLE_FONT_FUNCTIONS(X)                                                                                      \
    X(init, TTF_Init)                                                                                                  \
    X(quit, TTF_Quit)                                                                                                  \
    X(openFont, TTF_OpenFont)                                                                                          \
    X(closeFont, TTF_CloseFont)                                                                                        \
    X(setHinting, TTF_SetFontHinting)                                                                                  \
    X(setSize, TTF_SetFontSize)                                                                                        \
    X(height, TTF_FontHeight)                                                                                          \
    X(sizeUtf8, TTF_SizeUTF8)                                                                                          \
    X(renderUtf8, TTF_RenderUTF8_Blended)

/// The lettering library brings those of glyphs and shaping, and the first screens show no text.
struct FontFunctions {
    static constexpr const char* soname = "libSDL2_ttf-2.0.so.0";
    static constexpr std::string_view without = "the game shows no text";

    QUOBBLE_LATE_FUNCTIONS(QUOBBLE_FONT_FUNCTIONS)
};

class FontLibrary {
public:
    explicit FontLibrary(const FontFunctions& ttf) : ttf_(ttf) { ttf_.init(); }
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;
    ~FontLibrary() { ttf_.quit(); }

private:
    const FontFunctions& ttf_;
};

} // namespace

class Typefaces::Face {
public:
    Face(const FontFunctions& ttf, const std::string& file)
        : ttf_(ttf), library_(ttf), ruler_(open(file)), pen_(open(file)) {}

    /// For a font of size 1.
    Size measure(const std::string& text) const {
        int width = 0;
        ttf_.sizeUtf8(ruler_.get(), text.c_str(), &width, nullptr);
        return {static_cast<float>(width) / referenceSize,
                static_cast<float>(ttf_.height(ruler_.get())) / referenceSize};
    }

    std::optional<Bitmap> render(const std::string& text, Colour colour, PixelSize size) {
        const float fontSize = oversampling * static_cast<float>(size.height) / measure(text).height;
        ttf_.setSize(pen_.get(), std::max(1, static_cast<int>(fontSize)));
        const SDL_Color ink{colour.red, colour.green, colour.blue, SDL_ALPHA_OPAQUE};
        return adoptSurface(ttf_.renderUtf8(pen_.get(), text.c_str(), ink), size);
    }

private:
    using FontHandle = std::unique_ptr<TTF_Font, decltype(FontFunctions::closeFont)>;

    FontHandle open(const std::string& file) const {
        FontHandle font(ttf_.openFont(file.c_str(), referenceSize), ttf_.closeFont);
        if (!font)
            throw std::runtime_error("cannot open the font " + file + ": " + SDL_GetError());
        ttf_.setHinting(font.get(), TTF_HINTING_NONE);
        return font;
    }

    const FontFunctions& ttf_;
    FontLibrary library_;
    FontHandle ruler_;
    FontHandle pen_;
};

Typefaces::Typefaces(std::filesystem::path face) : file_(std::move(face)) {}

Typefaces::~Typefaces() = default;

void Typefaces::loadAhead() {
    if (face_ || opening_.valid())
        return;
    opening_ = std::async(std::launch::async, [file = file_.string()]() -> std::unique_ptr<Face> {
        const auto* ttf = lateFunctions<FontFunctions>();
        return ttf ? std::make_unique<Face>(*ttf, file) : nullptr;
    });
}

Size Typefaces::measure(const std::string& text, const Font& font) {
    Face* const opened = face();
    if (!opened)
        return {};
    const Size unit = opened->measure(text);
    return {unit.width * font.size, unit.height * font.size};
}

Bitmap Typefaces::render(const std::string& text, Colour colour, PixelSize size) {
    Face* const opened = face();
    return (opened ? opened->render(text, colour, size) : std::nullopt).value_or(Bitmap(size));
}

Typefaces::Face* Typefaces::face() {
    if (opening_.valid())
        face_ = opening_.get();
    if (face_)
        return face_.get();
    const auto* ttf = lateFunctions<FontFunctions>();
    if (ttf)
        face_ = std::make_unique<Face>(*ttf, file_.string());
    return face_.get();
}

} // namespace quobble
