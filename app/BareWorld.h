#pragma once
#include <box2d/box2d.h>

#include <memory>

namespace app {

// A copy of a Box2D world's bodies and fixtures (types, poses, velocities, masses, materials,
// filters) in a fresh b2World with no listener and no filter of ours: the bare-library anchor the
// benchmarks compare the engine against. Joints are left out.
class BareWorld {
public:
    explicit BareWorld(const b2World& source);
    b2World& world() { return *world_; }
    int bodyCount() const { return world_->GetBodyCount(); }
    // The engine's fixed step: 0.02 s, 8 velocity and 3 position iterations.
    void Step(float dt = 0.02f) { world_->Step(dt, 8, 3); }

private:
    std::unique_ptr<b2World> world_;
};

}  // namespace app
