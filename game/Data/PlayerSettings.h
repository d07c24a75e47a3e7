/*
 * Groups the player character's tuning values with their defaults and the pair of methods that
 * reads and writes them as JSON.
 */
#pragma once
#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace Sparkwell::Data {

class JsonFieldReader;

// The player character: jump, gravity, fall-out distance and revive.
struct PlayerSettings {
    engine::Vector2 jumpPower{7.2f, 18};
    float gravityScale = 2.5f;
    float killPlayerY = 10;
    bool reduceGravityWhenHoldingJump = false;
    float reduceGravityScale = 0.5f;
    float maxReviveDistance = 10;
    float reviveInvulnerabilityDuration = 5;
    float blinkSpeed = 0.2f;
    float slowDownTarget = 0.5f;

    // Compares member by member, floats exactly, so a field added later joins the comparison by
    // itself.
    bool operator==(const PlayerSettings&) const = default;

    void Read(JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Data
