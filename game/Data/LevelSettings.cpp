/*
 * Carries two colours and a switch between the struct and JSON; Read() and ToJson() name the same
 * three keys, so a key renamed in one has to be renamed in the other.
 */
#include "game/Data/LevelSettings.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Data {

namespace W = JsonFieldWriter;

void LevelSettings::Read(JsonFieldReader& r) {
    r.Color("safeColor", safeColor);
    r.Color("unsafeColor", unsafeColor);
    r.Bool("drawZonesHighlights", drawZonesHighlights);
}

nlohmann::ordered_json LevelSettings::ToJson() const {
    nlohmann::ordered_json j;
    j["safeColor"] = W::Color(safeColor);
    j["unsafeColor"] = W::Color(unsafeColor);
    j["drawZonesHighlights"] = drawZonesHighlights;
    return j;
}

}  // namespace Sparkwell::Data
