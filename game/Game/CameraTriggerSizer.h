#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace Sparkwell::Game {

// Keeps a camera trigger unrotated and reshapes it on request.
class CameraTriggerSizer : public engine::Behaviour {
public:
    engine::Ref<engine::Collider2D> col;

    void SetBox(engine::Vector2 size);
    void SetCircle(float radius);

    void Awake() override;
    void LateUpdate() override;

private:
    template <class C>
    C* Ensure();
};

}  // namespace Sparkwell::Game
