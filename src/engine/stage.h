#pragma once

#include "engine/platform.h"
#include "engine/pointer.h"
#include "engine/scene.h"

namespace quobble {

enum class Transition { None, OverFromTop };

enum class KeyPhase { Down, Up };

/// The engine's top: it holds the current scene and pop-up and passes the host's events on to them.
class Stage {
public:
    /// Builds the scene of that name, or throws if there is none.
    using SceneFactory = std::function<std::unique_ptr<Scene>(const std::string& name)>;

    Stage(const Platform& platform, SceneFactory makeScene);
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;
    ~Stage();

    // ---- For the game

    const Platform& platform() const { return platform_; }

    // These three take effect when the current event is done, in the order asked. Leaving a scene closes its pop-up.
    void changeScene(std::string name, Transition transition = Transition::None);
    void openPopUp(std::string name);
    void closePopUp();

    /// Takes the touch focus from whichever node holds it.
    void cancelFocus() { pointer_.cancelFocus(); }
    /// Timers that outlive scenes.
    Timers& timers() { return timers_; }

    // Gravity (m/s²) and whether the physics runs outlive scenes. Pausing it stops no tween or sprite.
    void setGravity(Vec2 gravity) { gravity_ = gravity; }
    Vec2 gravity() const { return gravity_; }
    void startPhysics() { physicsRunning_ = true; }
    void pausePhysics() { physicsRunning_ = false; }
    bool isPhysicsRunning() const { return physicsRunning_; }

    /// Hears of the app's life cycle before the scenes do.
    std::function<void(SystemEvent)> onSystemEvent;
    /// Returns true to consume the key. A release that is not consumed closes the app.
    std::function<bool(KeyPhase)> onBackKey;

    // ---- For the host. Each call is one event; positions are in the frame.

    void tick();
    void fingerDown(Vec2 position);
    void fingerMove(Vec2 position);
    void fingerUp(Vec2 position);
    /// The finger is lost to the game, as when an alert comes up under it.
    void fingerCancel();
    void backKey(KeyPhase phase);
    void systemEvent(SystemEvent event);
    /// Runs `action` as an event of its own: the start of the game, say, or an alert's answer.
    void dispatch(const Action& action);

    /// `blend` is the share of the next tick that has passed. The picture runs that one tick behind the game.
    void draw(Canvas& canvas, float blend = 1) const;

    // Null and empty when there is none.
    Scene* scene() const { return current_.scene.get(); }
    Scene* popUp() const { return popUp_.scene.get(); }
    const std::string& sceneName() const { return current_.name; }
    const std::string& popUpName() const { return popUp_.name; }

private:
    friend class Node;

    struct Slot {
        std::string name;
        std::unique_ptr<Scene> scene;
    };

    /// The pop-up and the scene, as far as they exist, front to back.
    template <class Visitor>
    void forEachScene(Visitor visit);
    std::vector<Group*> touchLayers();
    void finishEvent();
    void replaceScene(const std::string& name, Transition transition);
    static std::unique_ptr<Scene> unload(Slot& slot);

    Platform platform_;
    SceneFactory makeScene_;
    Timers timers_;
    Pointer pointer_;
    Vec2 gravity_;
    bool physicsRunning_ = false;
    std::vector<Action> pendingChanges_;
    /// The unloaded scene that a new one is sliding over. It is only drawn.
    std::unique_ptr<Scene> covered_;
    Slot current_;
    Slot popUp_;
};

} // namespace quobble
