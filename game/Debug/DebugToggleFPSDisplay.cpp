/*
 * Keeps the frame-rate display in step with the stored switch, at Awake and after each click.
 */
#include "game/Debug/DebugToggleFPSDisplay.h"

#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "game/Debug/FPSCounter.h"

namespace Sparkwell::Debug {

void DebugToggleFPSDisplay::Awake() {
    if (engine::Scene* scene = engine::Scene::current()) _counter = scene->FindObjectOfType<FPSCounter>(true);
    DebugStoredToggle::Awake();
    Apply();
}

void DebugToggleFPSDisplay::Click() {
    // Flips the stored value first, because Apply reads it back through IsOn().
    DebugStoredToggle::Click();
    Apply();
}

void DebugToggleFPSDisplay::Apply() {
    if (_counter && _counter->Display) _counter->Display->SetEnabled(IsOn());
}

}  // namespace Sparkwell::Debug
