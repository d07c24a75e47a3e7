/*
 * Holds play tuning values whose initialisers double as the fallback when a key is absent from the
 * JSON. Changing one therefore changes what incomplete documents load as.
 */
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/Math.h"
#include "game/Data/UIFeedbackType.h"

namespace Sparkwell::Data {

class JsonFieldReader;

// Play tuning: tutorial text placement and the haptic pulse of each game event.
struct InGameSettings {
    int reviveCheckMask = 0;  // layer bits
    float reviveYDistance = 2;
    // Read checks only that this is a 32-bit integer, so zero and negative values are accepted
    // too.
    int levelsPrPage = 10;
    engine::Vector2 tutorialDoubleJumpTextOffset{2, 2};
    engine::Vector2 tutorialDoubleJumpTextPivot{0, 0};
    std::string tutorialDoubleJumpText;
    float tutorialDoubleJumpFontSize = 5;
    UIFeedbackType hapticFeedbackPlayerDead = UIFeedbackType::ImpactLight;
    UIFeedbackType hapticFeedbackCompleteLevel = UIFeedbackType::ImpactLight;
    UIFeedbackType hapticFeedbackLightUpBlock = UIFeedbackType::ImpactLight;
    UIFeedbackType hapticFeedbackChangedSetting = UIFeedbackType::ImpactLight;

    // Compares every field, floats exactly.
    bool operator==(const InGameSettings&) const = default;

    void Read(JsonFieldReader& r);
    nlohmann::ordered_json ToJson() const;
};

}  // namespace Sparkwell::Data
