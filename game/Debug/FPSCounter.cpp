/*
 * Smooths the unscaled frame time in Update and writes it to the text in LateUpdate.
 */
#include "game/Debug/FPSCounter.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Sparkwell::Debug {

// Each frame closes a tenth of the gap: from 0, a 20 ms frame gives 2 ms.
void FPSCounter::Update() { DeltaTime += (engine::Time::unscaledDeltaTime() - DeltaTime) * 0.1f; }

std::string FPSCounter::Format(float deltaTime) {
    char buffer[64];
    const float fps = deltaTime > 0 ? 1.0f / deltaTime : 0.0f;
    std::snprintf(buffer, sizeof buffer, "%.0ffps\n[%.1fms]", fps, deltaTime * 1000.0f);
    return buffer;
}

void FPSCounter::LateUpdate() {
    if (Display) Display->text = Format(DeltaTime);
}

}  // namespace Sparkwell::Debug
