#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// The hint that names the level where a tapped locked booster becomes available.
class UI_BoosterLockedText : public engine::Behaviour {
public:
    static constexpr const char* kShowFlag = "ShowExpl";
    static constexpr float kShowSeconds = 2.5f;

    engine::Ref<engine::Text> unlockText;
    engine::Ref<engine::Animator> anim;

    // `level` is the booster's unlock level (zero-based index).
    void ShowBoosterLocked(int level);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine HideAfter(float seconds);
    int _subscription = 0;
};

}  // namespace Sparkwell::UI
