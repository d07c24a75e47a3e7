/*
 * Declares a stored switch that enables or disables the display of the counter found at Awake.
 */
#pragma once
#include "engine/core/Ref.h"
#include "game/Debug/DebugToggle.h"

namespace Sparkwell::Debug {

class FPSCounter;

// "Show FPS": the frame-rate readout, remembered across runs.
class DebugToggleFPSDisplay : public DebugStoredToggle {
public:
    static constexpr const char* kKey = "debug_display_fps";
    void Awake() override;

protected:
    const char* Key() const override { return kKey; }
    void Click() override;
    std::string Label() const override { return "Show FPS: " + Bool(IsOn()); }

private:
    void Apply();
    // Stays null when there is no current scene or it has no counter; Apply then does nothing.
    engine::Ref<FPSCounter> _counter;
};

}  // namespace Sparkwell::Debug
