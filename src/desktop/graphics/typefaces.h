#pragma once

#include "desktop/graphics/bitmap.h"
#include "engine/platform.h"

#include <future>
#include <memory>

namespace quobble {

/// The game's own face, which comes with its pictures. Every font that a screen names, such as "Helvetica" or
/// "Arial-BoldMT", is a phone's, and a desktop's stand-in for it would look different on every machine and unlike the
/// pictures' lettering. The file is opened when a text first needs it. Without it, or without the lettering library,
/// texts take no room and show nothing, which the game says in one line.
class Typefaces : public Fonts {
public:
    /// Among the assets.
    static constexpr std::string_view faceFile = "dosis-bold.otf";

    explicit Typefaces(std::filesystem::path face);
    ~Typefaces() override;

    /// Loads the lettering library and opens the face on a thread of its own, which the first text then need not wait
    /// for: the library brings several others, and takes long enough to stop what moves on the screen.
    void loadAhead();

    Size measure(const std::string& text, const Font& font) override;
    /// The text's rectangle, as `measure` has it, stretched over `size`.
    Bitmap render(const std::string& text, Colour colour, PixelSize size);

private:
    class Face;

    static std::unique_ptr<Face> openFace(const std::filesystem::path& file);
    /// Nothing without the lettering library or the face.
    Face* face();

    std::filesystem::path file_;
    /// Whether the face was opened, or found missing, and is not to be tried again.
    bool opened_ = false;
    std::unique_ptr<Face> face_;
    std::future<std::unique_ptr<Face>> opening_;
};

} // namespace quobble
