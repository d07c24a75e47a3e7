/*
 * Writes the current time scale, to two decimals, into the Text on its own object each LateUpdate,
 * and does nothing without one.
 */
#include "game/Debug/DebugTimeScale.h"

#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Sparkwell::Debug {

void DebugTimeScale::LateUpdate() {
    if (auto* label = gameObject()->GetComponent<engine::Text>()) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "Time scale: %.2f", engine::Time::timeScale());
        label->text = buffer;
    }
}

}  // namespace Sparkwell::Debug
