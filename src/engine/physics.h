#pragma once

#include "engine/geometry.h"

#include <memory>

class b2World;

namespace quobble {

/// The world that one scene's bodies live in. Every scene starts with a new one, so that it plays the same whatever
/// came before it.
class Physics {
public:
    Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;
    ~Physics();

    /// Simulates one tick, moves the nodes, and then tells the bodies' listeners what happened. Gravity is in m/s².
    void step(Vec2 gravity);

private:
    friend class Body;
    class Simulation;

    b2World& world();

    std::unique_ptr<Simulation> simulation_;
};

} // namespace quobble
