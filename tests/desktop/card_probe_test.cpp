#include "desktop/documents.h"
#include "desktop/window/card_probe.h"
#include "desktop/window/surface.h"
#include "support/process.h"
#include "support/virtual_display.h"

#include <gmock/gmock.h>

#include <chrono>
#include <fstream>

namespace quobble {
namespace {

TEST(CardProbeTest, ACopyOfTheGameNamesTheDriverOfTheDisplaysOpenGl) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    CardProbe probe(builtProgram("quobble"));
    const std::optional<std::string> name = probe.driverName();
    ASSERT_TRUE(name);
    // A virtual display has no card.
    EXPECT_TRUE(isEmulatedCard(*name)) << *name;
}

TEST(CardProbeTest, ThereIsNoAnswerWhereTheCopyCannotOpenOpenGlOrStartOrHangs) {
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":4093", 1);
    EXPECT_EQ(CardProbe(builtProgram("quobble")).driverName(), std::nullopt);
    EXPECT_EQ(CardProbe("/nowhere/quobble").driverName(), std::nullopt);

    // One that never answers is given up on, and ended.
    const TemporaryDirectory directory;
    const std::filesystem::path hanging = directory.path() / "hangs";
    std::ofstream(hanging) << "#!/bin/sh\nexec sleep 60\n";
    std::filesystem::permissions(hanging, std::filesystem::perms::owner_all);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(CardProbe(hanging).driverName(), std::nullopt);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds{5});
}

// The tests would run again in the copy, each window in them starting copies of its own.
TEST(CardProbeTest, AProgramThatDoesNotAnswerIsNotCopied) {
    EXPECT_FALSE(CardProbe::ofThisProgram());
}

TEST(CardProbeTest, AVirtualDisplaySharesNoCardWhileOneThatCannotBeAskedMay) {
    const VirtualDisplay display;
    setenv("DISPLAY", display.name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    EXPECT_FALSE(displayMayShareACard());

    setenv("SDL_VIDEODRIVER", "wayland", 1);
    EXPECT_TRUE(displayMayShareACard());
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("DISPLAY", ":4093", 1);
    EXPECT_TRUE(displayMayShareACard());
}

} // namespace
} // namespace quobble
