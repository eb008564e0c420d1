#pragma once

#include "engine/group.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/timers.h"
#include "engine/tweens.h"

namespace quobble {

class Stage;

enum class SystemEvent { Suspend, Resume, Exit };

/// One screen or pop-up, built by its constructor. It owns its nodes, bodies, timers and tweens; none outlives it.
class Scene {
public:
    explicit Scene(Stage& stage);
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    virtual ~Scene();

    Stage& stage() const { return stage_; }
    Group& root() { return root_; }
    const Group& root() const { return root_; }
    Timers& timers() { return timers_; }
    /// Timers that stand still while the physics is paused.
    Timers& physicsTimers() { return physicsTimers_; }
    Random& random() { return random_; }
    /// The ticks it has run.
    Ticks age() const { return age_; }

    /// Makes a helper object that lives as long as the scene does, such as the logic behind a panel.
    template <class T, class... Arguments>
    T& make(Arguments&&... arguments) {
        const auto helper = std::make_shared<T>(std::forward<Arguments>(arguments)...);
        helpers_.push_back(helper);
        return *helper;
    }

protected:
    /// Called when the scene is left, before the next is built: the place to undo what it did outside itself.
    virtual void unloadMe() {}
    virtual void onSystemEvent(SystemEvent /*event*/) {}

private:
    friend class Node;
    friend class Stage;

    Physics& physics();
    void tick();
    void finishEvent();

    Stage& stage_;
    Ticks age_{};
    Random random_;
    Timers timers_;
    Timers physicsTimers_;
    Tweens tweens_;
    /// Made with the first body. Declared before the nodes, whose bodies must go first.
    std::unique_ptr<Physics> physics_;
    Group root_;
    /// Kept until the event is done, since handlers further up the stack may still hold them.
    std::vector<std::unique_ptr<Node>> removed_;
    std::vector<std::shared_ptr<void>> helpers_;
};

} // namespace quobble
