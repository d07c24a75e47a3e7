#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

// Sets the scale factor of the root canvas on the same object. ScaleWithScreenSize blends the
// width and height ratios to the reference resolution geometrically: match 0 follows the width,
// 1 the height.
class CanvasScaler : public Behaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    // With ScaleWithScreenSize: blend the two ratios by matchWidthOrHeight, or Expand: take the
    // smaller, so the whole reference rectangle fits the screen whatever its shape.
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    Vector2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0;
    float scaleFactor = 1;  // ConstantPixelSize only

    float ComputeScaleFactor(Vector2 screenSize) const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
