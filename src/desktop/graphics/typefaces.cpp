/*
 * Measures and draws texts with one face, through lettering functions that are looked up only when
 * the face is opened. Typefaces passes a text on to its Face, which holds the same font file open
 * twice: one handle stays at the reference size for measuring, the other is resized for each
 * drawing. The face is opened once, on the calling thread or by the task that loadAhead started,
 * and a failure is kept as a null face.
 */
#include "desktop/graphics/typefaces.h"

#include "desktop/late_library.h"
#include "desktop/regular_stream.h"
#include "engine/log.h"

#include <SDL_ttf.h>

#include <algorithm>

namespace quobble {
namespace {

/// Texts are measured at this size, at which the rounding of each letter's width is lost in the whole.
constexpr int referenceSize = 200;
/// They are drawn this many times too large and then shrunk, so that they fit their rectangle to the pixel.
constexpr float oversampling = 3;

// Both the members and their lookups are made from this list, so a function is added in one place.
// If the library lacks one of them, it counts as missing altogether.
#define QUOBBLE_FONT_FUNCTIONS(X)                                                                                      \
    X(init, TTF_Init)                                                                                                  \
    X(quit, TTF_Quit)                                                                                                  \
    X(openFont, TTF_OpenFontRW)                                                                                        \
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

// Keeps the library started for as long as its Face lives. A copy would call quit a second time
// for a single init, so there are none.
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
    Face(const FontFunctions& ttf, const std::filesystem::path& file)
        : ttf_(ttf), library_(ttf), ruler_(open(file)), pen_(open(file)) {}

    /// For a font of size 1.
    Size measure(const std::string& text) const {
        int width = 0;
        // The ruler is never resized, so a division brings the result to size 1: a text 500 pixels
        // wide at 200 is 2.5 wide, and Typefaces::measure makes that 50 for a font of size 20.
        ttf_.sizeUtf8(ruler_.get(), text.c_str(), &width, nullptr);
        return {static_cast<float>(width) / referenceSize,
                static_cast<float>(ttf_.height(ruler_.get())) / referenceSize};
    }

    std::optional<Bitmap> render(const std::string& text, Colour colour, PixelSize size) {
        const float fontSize = oversampling * static_cast<float>(size.height) / measure(text).height;
        ttf_.setSize(pen_.get(), std::max(1, static_cast<int>(fontSize)));
        const SDL_Color ink{colour.red, colour.green, colour.blue, SDL_ALPHA_OPAQUE};
        keepPixelFormats();
        return adoptSurface(ttf_.renderUtf8(pen_.get(), text.c_str(), ink), size);
    }

private:
    using FontHandle = std::unique_ptr<TTF_Font, decltype(FontFunctions::closeFont)>;

    FontHandle open(const std::filesystem::path& file) const {
        std::string trouble;
        SDL_RWops* source = openRegularStream(file, &trouble);
        // The 1 gives the stream to the library to close, even when it can't open the font.
        // Without a stream the handle is null, and the message below takes its reason from
        // openRegularStream instead of SDL.
        FontHandle font(source ? ttf_.openFont(source, 1, referenceSize) : nullptr, ttf_.closeFont);
        if (!font)
            throw std::runtime_error("cannot open the font " + file.string() + ": " +
                                     (source ? SDL_GetError() : trouble));
        // Hinting would fit the letters to the pixel grid of each size, and widths measured at 200
        // would no longer scale to others.
        ttf_.setHinting(font.get(), TTF_HINTING_NONE);
        return font;
    }

    const FontFunctions& ttf_;
    // Declared before the fonts, so that the library is started before they are opened and quits
    // only after they are closed.
    FontLibrary library_;
    FontHandle ruler_;
    FontHandle pen_;
};

/// Nothing without the lettering library or the face, and then it has said so in one line.
std::unique_ptr<Typefaces::Face> Typefaces::openFace(const std::filesystem::path& file) {
    const auto* ttf = lateFunctions<FontFunctions>();
    if (!ttf)
        return nullptr;
    // This may run on the thread of loadAhead, so a font that can't be opened ends here as a null
    // face rather than as an exception from the future.
    try {
        return std::make_unique<Face>(*ttf, file);
    } catch (const std::runtime_error& error) {
        reportProblem(std::string(FontFunctions::without) + ": " + error.what());
        return nullptr;
    }
}

Typefaces::Typefaces(std::filesystem::path face) : file_(std::move(face)) {}

// A future from std::async waits for its task as it is destroyed, so this can last until the face
// is loaded.
Typefaces::~Typefaces() = default;

void Typefaces::loadAhead() {
    // Calling it again changes nothing. The task gets its own copy of the path and uses no member,
    // so it needs no lock.
    if (!opened_ && !opening_.valid())
        opening_ = std::async(std::launch::async, openFace, file_);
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
    // A plain bitmap of the size asked for stands in when there is no face and also when drawing
    // gives nothing.
    return (opened ? opened->render(text, colour, size) : std::nullopt).value_or(Bitmap(size));
}

Typefaces::Face* Typefaces::face() {
    if (!opened_) {
        // This waits for a task that is still running, and `get` may be called only once. The flag
        // is set for a null face too, so a failure isn't tried again at every text.
        face_ = opening_.valid() ? opening_.get() : openFace(file_);
        opened_ = true;
    }
    return face_.get();
}

} // namespace quobble
