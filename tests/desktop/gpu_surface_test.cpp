/*
 * Checks that a software OpenGL driver is recognised by the name it reports, and that
 * makeGpuSurface turns one down unless its second argument is true. One test feeds fixed names to
 * isEmulatedCard; the other opens a hidden window on a virtual display, reads the driver's name
 * through an SDL renderer and then asks for a surface both ways.
 */
#include "desktop/c_handle.h"
#include "desktop/window/sdl_start.h"
#include "desktop/window/surface.h"
#include "support/virtual_display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace quobble {
namespace {

TEST(GpuSurfaceTest, TellsAnEmulatedCardByTheNameThatItsDriverGivesItself) {
    // No single word settles it: "LLVM 15.0.6" is in the names of both llvmpipe and a Radeon, and
    // "D3D12" begins those of an emulated driver and a GeForce. An empty name counts as not
    // emulated.
    const std::vector<std::pair<std::string, bool>> cases{
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI Intel(R) 965GM x86/MMX/SSE2", false},
        {"Software Rasterizer", true},
        {"swrast", true},
        {"Google SwiftShader", true},
        {"D3D12 (Microsoft Basic Render Driver)", true},
        {"GDI Generic", true},
        {"Apple Software Renderer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-18-amd64)", false},
        {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
        {"virgl (ANGLE (Intel, Mesa Intel(R) Xe Graphics (TGL GT2), OpenGL 4.6))", false},
        {"D3D12 (NVIDIA GeForce RTX 3060)", false},
        {"", false},
    };
    for (const auto& [name, emulated] : cases)
        EXPECT_EQ(isEmulatedCard(name), emulated) << name;
}

/// The OpenGL driver keeps memory to the very end, and is unloaded by then, so that it can't be told by its name.
struct DriverKeeps {
#if defined(__SANITIZE_ADDRESS__)
    DriverKeeps() {
        __lsan_disable();
    }
    ~DriverKeeps() {
        __lsan_enable();
    }
#endif
};

// A virtual display has no card, so OpenGL on it is always emulated.
TEST(GpuSurfaceTest, TheEmulatedCardOfAVirtualDisplayIsUsedOnlyWhenItIsAskedFor) {
    // Declared first so that it is destroyed last: LeakSanitizer then also ignores what this
    // thread allocates while the window and SDL shut down.
    [[maybe_unused]] const DriverKeeps notALeak;
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    const SdlPart video(SDL_INIT_VIDEO);
    ASSERT_TRUE(video.isRunning());
    const CHandle<SDL_Window, SDL_DestroyWindow> window(
        SDL_CreateWindow("Quobble", 0, 0, 96, 64, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL));
    ASSERT_TRUE(window);
    {
        // SDL allows a window one renderer at a time, so this one goes with its block before the
        // window is passed on.
        const CHandle<SDL_Renderer, SDL_DestroyRenderer> renderer(
            SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED));
        ASSERT_TRUE(renderer) << SDL_GetError();
        const std::string name = openGlDriverName(*renderer);
        EXPECT_TRUE(isEmulatedCard(name)) << name;
    }
    EXPECT_EQ(makeGpuSurface(*window, false), nullptr);
    EXPECT_NE(makeGpuSurface(*window, true), nullptr);
}

} // namespace
} // namespace quobble
