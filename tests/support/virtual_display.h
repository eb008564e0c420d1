#pragma once

#include "desktop/graphics/bitmap.h"
#include "support/process.h"

namespace quobble {

/// An X server without a monitor, whose screen is a file.
class VirtualDisplay {
public:
    static constexpr PixelSize size{960, 640};

    /// Throws when it cannot be started.
    VirtualDisplay();
    ~VirtualDisplay();

    /// As `DISPLAY` has it.
    const std::string& name() const { return name_; }
    Bitmap screen() const;
    /// One row of the screen, which is quicker to read than all of it.
    std::vector<Pixel> row(int y) const;
    /// Throws when the tool fails.
    void xdotool(std::vector<std::string> arguments) const;

private:
    TemporaryDirectory directory_;
    Process server_;
    std::string name_;
};

} // namespace quobble
