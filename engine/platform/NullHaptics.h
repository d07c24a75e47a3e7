#pragma once
#include "engine/platform/Haptics.h"

namespace engine {

// Haptics with no device: every rumble is dropped.
class NullHaptics : public Haptics {
public:
    void Rumble(float, float, int) override {}
};

}  // namespace engine
