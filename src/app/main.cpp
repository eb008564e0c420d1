#include "app/app.h"
#include "core/start_up.h"
#include "desktop/documents.h"
#include "desktop/process_start.h"
#include "desktop/window/card_probe.h"
#include "desktop/window/last_word.h"
#include "desktop/window/polite_end.h"
#include "desktop/window/window_host.h"
#include "engine/log.h"

#include <CLI/CLI.hpp>

#include <csignal>

int main(int argc, char** argv) try {
    using namespace quobble;

    std::optional<std::string> dataDirectory;
    bool fullscreen = false;
    CLI::App commandLine("Quobble: fire the cannon and knock the devil down to the floor.");
    commandLine.add_option("--data-dir", dataDirectory, "Keep the saves here, not in $XDG_DATA_HOME/quobble");
    commandLine.add_flag("--fullscreen", fullscreen, "Fill the screen; F11 switches while playing");
    commandLine.set_version_flag("--version", "Quobble " QUOBBLE_VERSION);
    CLI11_PARSE(commandLine, argc, argv);

    // A script that starts the game in the background has it ignore SIGINT, and the window would leave it so.
    std::signal(SIGINT, SIG_DFL);

    // Before the host starts the first thread, which decodes the first picture.
    prepareProcessForWindow();
    answerCardProbe();
    // Before the window, whose library would hear only SIGINT and SIGTERM, and only between frames. It ends after the
    // window, whose end may also be held up.
    const std::filesystem::path saves =
        dataDirectory ? std::filesystem::path(*dataDirectory) : defaultDocumentsDirectory();
    const PoliteEnd politeEnd(saves);
    WindowHost host(saves, fullscreen, firstPicture);
    App app(host.platform(), Settings::fromEnvironment());
    host.attach(app.stage());
    app.launch();
    host.run();
    const std::optional<std::string>& lost = app.game().lostAtQuit;
    PoliteEnd::quitHasWritten(!lost);
    if (!lost)
        return EXIT_SUCCESS;
    // A player who closed the window reads it while the window still stands; a signal's sender reads stderr.
    if (PoliteEnd::isAsked())
        reportProblem(*lost);
    else
        sayWhyTheGameEnds(*lost);
    return EXIT_FAILURE;
} catch (const std::exception& error) {
    quobble::sayWhyTheGameEnds(error.what());
    return EXIT_FAILURE;
}
