/*
 * Moves the camera settings between memory and JSON. Read fills the members from a reader and
 * ToJson builds a document from them, using the same key for a member in both directions. The two
 * lists are kept in step by hand: a setting added to one alone would be lost on a save and reload.
 * The curve handles its own part of the document through its own Read and ToJson.
 */
#include "game/Data/CameraFocusSettings.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Data {

namespace W = JsonFieldWriter;

// Works on the existing members rather than on a fresh object, so values set beforehand are what
// the reader starts from.
void CameraFocusSettings::Read(JsonFieldReader& r) {
    r.Float("playerBorder", playerBorder);
    r.Float("playerZoomBorder", playerZoomBorder);
    r.Float("blockBorder", blockBorder);
    r.Float("blockZoomBorder", blockZoomBorder);
    r.Float("blockExplodePartsBorder", blockExplodePartsBorder);
    r.Float("blockExplodePartsFocusDuration", blockExplodePartsFocusDuration);
    r.Float("blockExplodePartsFocusFadeDuration", blockExplodePartsFocusFadeDuration);
    r.Float("wallBorder", wallBorder);
    r.Float("wallZoomBorder", wallZoomBorder);
    r.Float("blendTime", blendTime);
    // The curve is a nested object; without one from the reader, the current curve stays as it is.
    if (auto curve = r.Object("blendCurve")) blendCurve.Read(*curve);
    r.Float("zPosition", zPosition);
    r.Float("minOrthoSize", minOrthoSize);
    r.Float("dampeningX", dampeningX);
    r.Float("dampeningY", dampeningY);
    r.Float("dampeningOrtho", dampeningOrtho);
    r.Float("zoomDirectionChangeSpeed", zoomDirectionChangeSpeed);
    r.Bool("sortBlocksByPriority", sortBlocksByPriority);
    r.Float("zoomOutGameOverDuration", zoomOutGameOverDuration);
    r.Float("zoomOutWinDuration", zoomOutWinDuration);
}

// The ordered JSON type keeps keys in insertion order, so the order of these lines is the order in
// the written document.
nlohmann::ordered_json CameraFocusSettings::ToJson() const {
    nlohmann::ordered_json j;
    j["playerBorder"] = W::Float(playerBorder);
    j["playerZoomBorder"] = W::Float(playerZoomBorder);
    j["blockBorder"] = W::Float(blockBorder);
    j["blockZoomBorder"] = W::Float(blockZoomBorder);
    j["blockExplodePartsBorder"] = W::Float(blockExplodePartsBorder);
    j["blockExplodePartsFocusDuration"] = W::Float(blockExplodePartsFocusDuration);
    j["blockExplodePartsFocusFadeDuration"] = W::Float(blockExplodePartsFocusFadeDuration);
    j["wallBorder"] = W::Float(wallBorder);
    j["wallZoomBorder"] = W::Float(wallZoomBorder);
    j["blendTime"] = W::Float(blendTime);
    j["blendCurve"] = blendCurve.ToJson();
    j["zPosition"] = W::Float(zPosition);
    j["minOrthoSize"] = W::Float(minOrthoSize);
    j["dampeningX"] = W::Float(dampeningX);
    j["dampeningY"] = W::Float(dampeningY);
    j["dampeningOrtho"] = W::Float(dampeningOrtho);
    j["zoomDirectionChangeSpeed"] = W::Float(zoomDirectionChangeSpeed);
    j["sortBlocksByPriority"] = sortBlocksByPriority;
    j["zoomOutGameOverDuration"] = W::Float(zoomOutGameOverDuration);
    j["zoomOutWinDuration"] = W::Float(zoomOutWinDuration);
    return j;
}

}  // namespace Sparkwell::Data
