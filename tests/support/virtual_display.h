#pragma once

#include "desktop/graphics/bitmap.h"
#include "engine/geometry.h"
#include "support/process.h"

#include <ostream>

namespace quobble {

/// An X server without a monitor, whose screen is a file.
class VirtualDisplay {
public:
    /// Of the screen, unless another is asked for.
    static constexpr PixelSize size{960, 640};

    /// Throws when it cannot be started.
    explicit VirtualDisplay(PixelSize screen = size);
    ~VirtualDisplay();

    /// As `DISPLAY` has it.
    const std::string& name() const { return name_; }
    Bitmap screen() const;
    /// One row of the screen, which is quicker to read than all of it.
    std::vector<Pixel> row(int y) const;
    /// Throws when the tool fails.
    void xdotool(std::vector<std::string> arguments) const;
    /// The X windows of that name, message boxes too, which xdotool can't find by the type of name that SDL gives
    /// them.
    std::vector<std::string> windowsNamed(const std::string& name) const;
    /// The inside of the window of that name, on the screen, as a window manager may have framed it. Throws when
    /// there is none.
    PixelBox placeOf(const std::string& window) const;
    // With the left button, at points of the screen.
    void click(Vec2 point) const;
    /// Presses, moves in a few steps and lets go.
    void drag(Vec2 from, Vec2 to) const;

private:
    PixelSize screen_;
    TemporaryDirectory directory_;
    Process server_;
    std::string name_;
};

/// As a place on the screen reads in a failed test.
inline std::ostream& operator<<(std::ostream& stream, const PixelBox& box) {
    return stream << box.size.width << " x " << box.size.height << " at " << box.left << ", " << box.top;
}

} // namespace quobble
