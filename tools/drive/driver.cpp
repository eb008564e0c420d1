/*
 * Runs the game on a headless host and turns each command into an action on it. Most commands go
 * through `act`, which insists on a running game, does the action, finishes the writes it caused
 * and quits if the host was told to exit. `launch` and `open` skip `act` and finish the writes
 * themselves. The host outlives each `App`, so its clock and data directory carry over from one
 * launch to the next.
 */
#include "drive/driver.h"

#include "engine/log.h"

namespace quobble {

// `temporary_` is declared before `host_`, so its path is ready when the host needs it, and the
// directory goes only after the host.
Driver::Driver(const std::optional<std::filesystem::path>& dataDirectory)
    : temporary_(dataDirectory ? nullptr : std::make_unique<TemporaryDirectory>()),
      host_(dataDirectory ? *dataDirectory : temporary_->path()) {}

Driver::~Driver() = default;

void Driver::launch() {
    quit();
    // The quit above may have just filled this in for the previous run.
    lostAtQuit_.reset();
    app_ = std::make_unique<App>(host_.platform(), settings);
    // `stage()` throws while `app_` is null, so the app must exist before the host is attached,
    // and only then is it launched.
    host_.attach(stage());
    app_->launch();
    finishWrites();
}

void Driver::quit() {
    if (!app_)
        return;
    stage().systemEvent(SystemEvent::Exit);
    // Copied after the Exit event and before the reset, which destroys the game that holds it.
    lostAtQuit_ = app_->game().lostAtQuit;
    if (lostAtQuit_)
        reportProblem(*lostAtQuit_);
    // Alerts belong to the host, so one left up would still be there at the next launch.
    while (host_.alerts().current())
        host_.alerts().dismiss();
    app_.reset();
}

App& Driver::app() const {
    if (!app_)
        throw std::runtime_error("the game is not running");
    return *app_;
}

void Driver::open(const std::string& scene) {
    // A level's time counts whole seconds, and must not depend on how far into one the clock happened to be.
    host_.setClock(host_.now());
    app().open(scene);
    finishWrites();
}

void Driver::popUp(const std::string& scene) {
    act([&] { app().popUp(scene); });
}

void Driver::wait(Duration time) {
    act([&] { host_.wait(time); });
}

void Driver::down(Vec2 position) {
    act([&] { host_.fingerDown(position); });
}

void Driver::move(Vec2 position) {
    act([&] { host_.fingerMove(position); });
}

void Driver::up(Vec2 position) {
    act([&] { host_.fingerUp(position); });
}

// These are two full commands: if the press makes the game exit, the release throws.
void Driver::tap(Vec2 position) {
    down(position);
    up(position);
}

void Driver::back() {
    act([&] {
        host_.backKey(KeyPhase::Down);
        host_.backKey(KeyPhase::Up);
    });
}

void Driver::suspend() {
    act([&] { host_.suspend(); });
}

void Driver::resume() {
    act([&] { host_.resume(); });
}

void Driver::answer(int button) {
    const Alert* alert = host_.alerts().current();
    if (!alert)
        throw std::runtime_error("no alert is showing");
    if (button < 1 || button > std::ssize(alert->buttons))
        throw std::runtime_error("the alert has no button " + std::to_string(button));
    act([&] { host_.answer(static_cast<std::size_t>(button - 1)); });
}

void Driver::screenshot(const std::filesystem::path& file) {
    act([&] { savePng(host_.screenshot(), file); });
}

std::vector<const Node*> Driver::nodes() const {
    std::vector<const Node*> all;
    for (const Scene* scene : {stage().scene(), stage().popUp()}) {
        if (scene)
            scene->root().forEachLeaf([&](const Node& node) { all.push_back(&node); });
    }
    return all;
}

void Driver::finishWrites() {
    // As the tick's drain, within an event, so that a scene that a reply changes to is there when the command returns.
    if (app_)
        stage().dispatch([this] { app_->game().writer.finishAndDrain(); });
}

void Driver::act(const Action& action) {
    // Called only for its throw when no game runs.
    app();
    action();
    finishWrites();
    // Asked after the drain, to notice an exit that a reply asked for too. Quitting inside the
    // action would destroy the app while its own code was still running.
    if (host_.wantsExit())
        quit();
}

const std::string* pictureOf(const Node& node) {
    const auto* image = dynamic_cast<const Image*>(&node);
    return image ? &image->picture() : nullptr;
}

const std::string* textOf(const Node& node) {
    const auto* text = dynamic_cast<const Text*>(&node);
    return text ? &text->text() : nullptr;
}

Vec2 centreOf(const Node& node) {
    return node.placement().toFrame.origin;
}

bool isVisible(const Node& node) {
    return node.visible && (!node.parent() || isVisible(*node.parent()));
}

} // namespace quobble
