#pragma once
#include <memory>

namespace engine {
class AnimatorController;
}

namespace Sparkwell::Content {

// The animator controllers of the in-game panel. Both drive the canvas group on the animated
// object (its alpha) and its scale, on real time.
class HudAnimations {
public:
    // The tap hands: triggers "AnimateIn", "AnimateInDelayed", "GameStart", "Preload",
    // "HideEverything", "Pressed"; flags "ShowGameTutorial" and "Tutorial" make a shown hand keep
    // tapping (its child "Ripple" rings out).
    static std::shared_ptr<const engine::AnimatorController> Hand();
    // Other panel parts: states "ScaleIn", "ScaleOut", "FadeIn", "FadeOut" from a shown default.
    static std::shared_ptr<const engine::AnimatorController> Element();
    static constexpr float kInSeconds = 0.3f;
    static constexpr float kOutSeconds = 0.25f;
};

}  // namespace Sparkwell::Content
