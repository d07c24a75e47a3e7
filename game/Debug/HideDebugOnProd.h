#pragma once
#include "engine/core/Behaviour.h"
#include "game/Singletons/DevelopmentBuild.h"

namespace Sparkwell::Debug {

// Switches its object off at creation in a release build, so no debug object is ever seen there.
class HideDebugOnProd : public engine::Behaviour {
public:
    // The build's setting; tests set it to check both kinds of build.
    static inline bool developmentBuild = Singletons::kDevelopmentBuild;
    void Awake() override;
};

}  // namespace Sparkwell::Debug
