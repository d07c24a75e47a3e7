#pragma once
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
struct AsyncOperation;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// The first screen: loads the game scene behind an animated "loading" text and lets it take over
// once `duration` seconds have passed and the load is ready.
class Loading : public engine::Behaviour {
public:
    // The label cycles through the "Loading_Text" text followed by one to five dots.
    static constexpr int kDotSteps = 5;
    engine::Ref<engine::Text> loadingText;
    float duration = 2;
    std::shared_ptr<engine::AsyncOperation> asyncLoad;

    void Start() override;
    void Update() override;

private:
    engine::Routine Progress();
    engine::Routine Texts();
};

}  // namespace Sparkwell::UI
