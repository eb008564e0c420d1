#pragma once

#include "app/app.h"
#include "desktop/documents.h"
#include "desktop/window/window_host.h"
#include "figures.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace quobble {

/// A scene that draws lots for its picture shows the same one every time.
struct SeededHost : WindowHost {
    using WindowHost::WindowHost;
    std::uint64_t randomSeed() override { return 1; }
    /// Draws what the last frame drew, on another canvas.
    void drawAgain(Canvas& canvas) const { draw(canvas, blend()); }
};

/// The game as `main` sets it up, on new saves.
struct WindowedGame {
    /// Unless it is told not to, it opens the menu at once, as a player's first tap would. The saves are kept in the
    /// folder, which is new and empty.
    explicit WindowedGame(bool toTheMenu = true,
                          std::unique_ptr<TemporaryDirectory> savesFolder = std::make_unique<TemporaryDirectory>())
        : saves(std::move(savesFolder)) {
        host.attach(app.stage());
        app.launch();
        if (toTheMenu)
            app.open("menu");
    }

    void open(const std::string& scene) {
        // Without its banner, a promotion page would end the game.
        app.game().moreAppFlag = true;
        app.open(scene);
        while (host.alerts().current())
            host.alerts().dismiss();
    }

    Milliseconds timeToShow(const std::string& scene) {
        const auto start = Stopwatch::now();
        open(scene);
        host.show();
        return Stopwatch::now() - start;
    }

    /// Returns the number of frames. Each one's length, from the end of the last, counts towards `longestFrame`.
    int runFor(Stopwatch::duration time) {
        int frames = 0;
        for (const auto end = Stopwatch::now() + time; Stopwatch::now() < end; ++frames) {
            host.runFrame();
            const auto now = Stopwatch::now();
            longestFrame = std::max<Milliseconds>(longestFrame, now - std::exchange(lastFrame, now));
        }
        return frames;
    }

    /// Forgets the frames so far: the next one counts from now.
    void watchFrames() {
        lastFrame = Stopwatch::now();
        longestFrame = {};
    }

    void visitEveryScene() {
        for (const std::string& scene : App::sceneNames()) {
            open(scene);
            host.runFrame();
        }
        // The sounds that the last scenes asked for are decoded one a frame.
        runFor(500ms);
    }

    std::unique_ptr<TemporaryDirectory> saves;
    SeededHost host{saves->path(), false};
    App app{host.platform(), {}};
    Stopwatch::time_point lastFrame = Stopwatch::now();
    Milliseconds longestFrame{};
};

} // namespace quobble
