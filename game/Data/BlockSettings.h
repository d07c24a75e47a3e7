/*
 * Holds the tunable block values with their defaults, compared as a whole and converted to and
 * from JSON.
 */
#pragma once
#include <nlohmann/json.hpp>

namespace Sparkwell::Data {

class JsonFieldReader;

// Geometry of block outlines and spikes, and the points lighting gives.
struct BlockSettings {
    float lineThickness = 0.8f;
    float spikeThickness = 0.8f;
    float spikeColliderThickness = 0.2f;
    float uvScale = 0.25f;
    int circlePartitions = 32;
    float polySpikesGraceArea = 0.2f;
    float blockExplodeDelay = 1;
    int pointsPlayerLightsUp = 30;
    int pointsBlockLightsUp = 15;
    int pointsExplodingPlayerLightsUp = 30;
    int pointsExplodingBlockLightsUp = 15;
    int pointsExplodingExplosion = 15;

    // Compares all fields exactly, floats included, so the smallest rounding difference makes two
    // settings unequal. New fields are covered automatically.
    bool operator==(const BlockSettings&) const = default;

    void Read(JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Data
