#pragma once
#include "engine/core/Math.h"

namespace engine {

// A component whose colour an Animator clip can key (colour and alpha tracks). Renderers implement it;
// other toolkits (UI graphics) can too.
class ColorTarget {
public:
    virtual ~ColorTarget() = default;
    virtual Color animatedColor() const = 0;
    virtual void SetAnimatedColor(Color c) = 0;
};

}  // namespace engine
