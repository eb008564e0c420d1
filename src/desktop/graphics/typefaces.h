#pragma once

#include "desktop/graphics/bitmap.h"
#include "engine/platform.h"

#include <map>
#include <memory>

namespace quobble {

/// The machine's fonts, found by name. Nothing is loaded before a text needs it, and it throws if there is no font.
class Typefaces : public Fonts {
public:
    Typefaces();
    ~Typefaces() override;

    Size measure(const std::string& text, const Font& font) override;
    /// The text's rectangle, as `measure` has it, stretched over `size`.
    Bitmap render(const std::string& text, std::string_view fontName, Colour colour, PixelSize size);

private:
    class Face;

    Face& face(std::string_view name);

    std::map<std::string, std::unique_ptr<Face>, std::less<>> faces_;
};

} // namespace quobble
