/*
 * Holds the camera framing values with their defaults, so a default-constructed object is usable
 * before anything is read into it. Read overwrites members from a document and ToJson writes them
 * out again.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "game/Data/HermiteCurve.h"

namespace Sparkwell::Data {

class JsonFieldReader;

// Camera framing: borders, blending, damping and zoom-out timing.
struct CameraFocusSettings {
    float playerBorder = 5;
    float playerZoomBorder = 1;
    float blockBorder = 0;
    float blockZoomBorder = 0;
    float blockExplodePartsBorder = 1;
    float blockExplodePartsFocusDuration = 3;
    float blockExplodePartsFocusFadeDuration = 0.5f;
    float wallBorder = 0;
    float wallZoomBorder = 0;
    float blendTime = 1.8f;
    HermiteCurve blendCurve = HermiteCurve::EaseInOut(0, 0, 1, 1);
    float zPosition = -10;
    float minOrthoSize = 10;
    float dampeningX = 0.8f;
    float dampeningY = 0.9f;
    float dampeningOrtho = 0.95f;
    float zoomDirectionChangeSpeed = 20;
    bool sortBlocksByPriority = false;
    float zoomOutGameOverDuration = 1;
    float zoomOutWinDuration = 2;

    // Compares member by member, the curve included, and floats exactly: a value that changed
    // slightly on a round trip makes two settings unequal.
    bool operator==(const CameraFocusSettings&) const = default;

    void Read(JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Data
