#pragma once
#include "engine/core/Behaviour.h"

namespace Sparkwell::Game {

// Base of level components that drop every reference they hold when destroyed, so nothing keeps
// lists, children or listeners of a dead object alive. Subclasses clear their own members in
// ReleaseReferences(); OnDestroy calls it.
class ComponentBase : public engine::Behaviour {
public:
    void OnDestroy() override { ReleaseReferences(); }

protected:
    virtual void ReleaseReferences() {}
};

}  // namespace Sparkwell::Game
