/*
 * Orders a scene's work within a tick, and frees removed nodes only after the handlers have run.
 */
#include "engine/scene.h"

#include "engine/stage.h"

namespace quobble {

Scene::Scene(Stage& stage) : stage_(stage), random_(stage.platform().device.randomSeed()), root_(*this) {}

Scene::~Scene() = default;

Physics& Scene::physics() {
    if (!physics_)
        physics_ = std::make_unique<Physics>();
    return *physics_;
}

void Scene::tick() {
    ++age_;
    // The clock moves before the tweens do, so timers set by their callbacks count from this tick.
    timers_.advance();
    tweens_.tick();
    timers_.fireDue();
    if (!stage_.isPhysicsRunning())
        return;
    physicsTimers_.tick();
    removed_.clear();
    if (physics_)
        physics_->step(stage_.gravity());
}

void Scene::finishEvent() {
    tweens_.startDue();
    removed_.clear();
}

} // namespace quobble
