/*
 * Passes each host event to the handlers and then settles it in `finishEvent`. Requests to change
 * the scene or pop-up are only queued as actions while handlers run, and carried out there, so a
 * handler's own scene is not destroyed beneath it. The pointer, gravity and the stage's timers
 * belong to the stage and carry over from scene to scene.
 */
#include "engine/stage.h"

#include <utility>

namespace quobble {

Stage::Stage(const Platform& platform, SceneFactory makeScene)
    : platform_(platform), makeScene_(std::move(makeScene)) {}

Stage::~Stage() = default;

template <class Visitor>
void Stage::forEachScene(Visitor visit) {
    for (Scene* shown : {popUp(), scene()}) {
        if (shown)
            visit(*shown);
    }
}

void Stage::changeScene(std::string name, Transition transition) {
    pendingChanges_.emplace_back([this, name = std::move(name), transition] { replaceScene(name, transition); });
}

void Stage::openPopUp(std::string name) {
    pendingChanges_.emplace_back([this, name = std::move(name)] {
        pointer_.abandon();
        // The old pop-up is destroyed here, before the factory runs, so `popUp()` is null while
        // the new one is being built.
        unload(popUp_);
        popUp_ = {name, makeScene_(name)};
    });
}

void Stage::closePopUp() {
    pendingChanges_.emplace_back([this] { unload(popUp_); });
}

void Stage::tick() {
    timers_.tick();
    forEachScene([](Scene& scene) { scene.tick(); });
    finishEvent();
}

void Stage::fingerDown(Vec2 position) {
    dispatch([&] { pointer_.down(position, touchLayers()); });
}

void Stage::fingerMove(Vec2 position) {
    dispatch([&] { pointer_.move(position, touchLayers()); });
}

void Stage::fingerUp(Vec2 position) {
    dispatch([&] { pointer_.up(position, touchLayers()); });
}

void Stage::fingerCancel() {
    dispatch([&] { pointer_.abandon(); });
}

void Stage::backKey(KeyPhase phase) {
    const bool consumed = onBackKey && onBackKey(phase);
    if (!consumed && phase == KeyPhase::Up)
        platform_.device.requestExit();
    finishEvent();
}

void Stage::systemEvent(SystemEvent event) {
    if (event == SystemEvent::Suspend)
        pointer_.abandon();
    if (onSystemEvent)
        onSystemEvent(event);
    forEachScene([event](Scene& scene) { scene.onSystemEvent(event); });
    finishEvent();
}

void Stage::dispatch(const Action& action) {
    action();
    finishEvent();
}

void Stage::draw(Canvas& canvas, float blend) const {
    // The covered scene no longer ticks, so it is drawn at the end of its last tick. Drawing goes
    // from back to front, the reverse of the order for touches.
    if (covered_)
        covered_->root().draw(canvas, {}, 1);
    for (const Scene* shown : {scene(), popUp()}) {
        if (shown)
            shown->root().draw(canvas, {}, blend);
    }
}

std::vector<Group*> Stage::touchLayers() {
    std::vector<Group*> layers;
    forEachScene([&](Scene& scene) { layers.push_back(&scene.root()); });
    return layers;
}

void Stage::finishEvent() {
    // A change can ask for another, and so can a tween that starts in the scene it builds.
    for (;;) {
        forEachScene([](Scene& scene) { scene.finishEvent(); });
        if (pendingChanges_.empty())
            return;
        // The queue is emptied before its actions run, so a change asked for by one of them goes
        // into the next round instead of growing the vector under this loop.
        for (const Action& change : std::exchange(pendingChanges_, {}))
            change();
    }
}

void Stage::replaceScene(const std::string& name, Transition transition) {
    pointer_.abandon();
    unload(popUp_);
    // The old scene has to outlive this line only if the new one slides over it. Otherwise it is
    // destroyed before its successor is built.
    covered_ = unload(current_);
    if (transition == Transition::None)
        covered_.reset();

    current_ = {name, makeScene_(name)};
    if (transition == Transition::OverFromTop) {
        scene()->root().setY(-frameSize.height);
        scene()->root().animate({.y = 0});
        // The picture runs a tick behind, so the old scene shows for that much longer.
        scene()->timers().after(Tween{}.time + Ticks{1}, [this] { covered_.reset(); });
    }
}

std::unique_ptr<Scene> Stage::unload(Slot& slot) {
    if (slot.scene)
        slot.scene->unloadMe();
    // Empties the name along with the scene and leaves it to the caller how long the scene lives
    // on. An empty slot gives null.
    return std::exchange(slot, {}).scene;
}

} // namespace quobble
