/*
 * Carries the block settings to and from JSON, one key per field. Read and ToJson use the same
 * twelve keys in the same order, so a field added to one needs its counterpart in the other.
 */
#include "game/Data/BlockSettings.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Data {

namespace W = JsonFieldWriter;

// Each key repeats its member's name. Renaming a key here alone would stop settings written by
// ToJson from being read back.
void BlockSettings::Read(JsonFieldReader& r) {
    r.Float("lineThickness", lineThickness);
    r.Float("spikeThickness", spikeThickness);
    r.Float("spikeColliderThickness", spikeColliderThickness);
    r.Float("uvScale", uvScale);
    r.Int("circlePartitions", circlePartitions);
    r.Float("polySpikesGraceArea", polySpikesGraceArea);
    r.Float("blockExplodeDelay", blockExplodeDelay);
    r.Int("pointsPlayerLightsUp", pointsPlayerLightsUp);
    r.Int("pointsBlockLightsUp", pointsBlockLightsUp);
    r.Int("pointsExplodingPlayerLightsUp", pointsExplodingPlayerLightsUp);
    r.Int("pointsExplodingBlockLightsUp", pointsExplodingBlockLightsUp);
    r.Int("pointsExplodingExplosion", pointsExplodingExplosion);
}

nlohmann::ordered_json BlockSettings::ToJson() const {
    // An ordered_json keeps keys in the order they are inserted, so the assignments below fix the
    // layout of the output.
    nlohmann::ordered_json j;
    // Floats pass through the writer's Float helper while ints are assigned directly; a new field
    // should follow its type.
    j["lineThickness"] = W::Float(lineThickness);
    j["spikeThickness"] = W::Float(spikeThickness);
    j["spikeColliderThickness"] = W::Float(spikeColliderThickness);
    j["uvScale"] = W::Float(uvScale);
    j["circlePartitions"] = circlePartitions;
    j["polySpikesGraceArea"] = W::Float(polySpikesGraceArea);
    j["blockExplodeDelay"] = W::Float(blockExplodeDelay);
    j["pointsPlayerLightsUp"] = pointsPlayerLightsUp;
    j["pointsBlockLightsUp"] = pointsBlockLightsUp;
    j["pointsExplodingPlayerLightsUp"] = pointsExplodingPlayerLightsUp;
    j["pointsExplodingBlockLightsUp"] = pointsExplodingBlockLightsUp;
    j["pointsExplodingExplosion"] = pointsExplodingExplosion;
    return j;
}

}  // namespace Sparkwell::Data
