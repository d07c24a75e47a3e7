#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Sparkwell::Debug {

// A smoothed frame-rate readout: "60fps" over "[16.7ms]".
class FPSCounter : public engine::Behaviour {
public:
    engine::Ref<engine::Text> Display;
    float DeltaTime = 0;

    void Update() override;
    void LateUpdate() override;
    static std::string Format(float deltaTime);
};

}  // namespace Sparkwell::Debug
