#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

// Clips the drawing and the pointer hits of everything below it to its own rectangle (the
// viewport of a scroll view).
class RectMask2D : public Behaviour {
public:
    // Axis-aligned, in screen pixels.
    Rect clipRect() const;
};

}  // namespace engine
