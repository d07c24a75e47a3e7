#pragma once
#include <cstddef>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// The behaviours of one object that may want physics callbacks (the physics components themselves
// are left out), cached until the object's component list changes. Internal to engine/physics.
class CallbackReceivers {
public:
    const std::vector<Ref<Behaviour>>& Of(const GameObject* go);

private:
    const GameObject* object_ = nullptr;
    size_t componentCount_ = static_cast<size_t>(-1);
    std::vector<Ref<Behaviour>> list_;
};

}  // namespace engine
