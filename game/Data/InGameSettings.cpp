/*
 * Maps the play settings to and from JSON, one key per field. Read and ToJson must use the same
 * key names, or an exported value would not be found on reading and the field would keep its
 * earlier value.
 */
#include "game/Data/InGameSettings.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Data {

namespace W = JsonFieldWriter;

void InGameSettings::Read(JsonFieldReader& r) {
    r.Int("reviveCheckMask", reviveCheckMask);
    r.Float("reviveYDistance", reviveYDistance);
    r.Int("levelsPrPage", levelsPrPage);
    // A vector that is present replaces both components, and a missing one becomes 0: {"x": 3}
    // turns the default offset (2, 2) into (3, 0).
    r.Vector2("tutorialDoubleJumpTextOffset", tutorialDoubleJumpTextOffset);
    r.Vector2("tutorialDoubleJumpTextPivot", tutorialDoubleJumpTextPivot);
    // Null is accepted for the text and reads as empty, whereas the numeric fields report null as
    // a bad value.
    r.String("tutorialDoubleJumpText", tutorialDoubleJumpText);
    r.Float("tutorialDoubleJumpFontSize", tutorialDoubleJumpFontSize);
    // Enumerations are stored as integers and checked before the cast, so a rejected number never
    // reaches the field.
    r.Enum("hapticFeedbackPlayerDead", hapticFeedbackPlayerDead, IsValidUIFeedbackType, "UIFeedbackType");
    r.Enum("hapticFeedbackCompleteLevel", hapticFeedbackCompleteLevel, IsValidUIFeedbackType,
           "UIFeedbackType");
    r.Enum("hapticFeedbackLightUpBlock", hapticFeedbackLightUpBlock, IsValidUIFeedbackType, "UIFeedbackType");
    r.Enum("hapticFeedbackChangedSetting", hapticFeedbackChangedSetting, IsValidUIFeedbackType,
           "UIFeedbackType");
}

nlohmann::ordered_json InGameSettings::ToJson() const {
    // The ordered type keeps keys in insertion order, so the order of these lines is the order in
    // the document.
    nlohmann::ordered_json j;
    j["reviveCheckMask"] = reviveCheckMask;
    j["reviveYDistance"] = W::Float(reviveYDistance);
    j["levelsPrPage"] = levelsPrPage;
    j["tutorialDoubleJumpTextOffset"] = W::Vector2(tutorialDoubleJumpTextOffset);
    j["tutorialDoubleJumpTextPivot"] = W::Vector2(tutorialDoubleJumpTextPivot);
    j["tutorialDoubleJumpText"] = tutorialDoubleJumpText;
    j["tutorialDoubleJumpFontSize"] = W::Float(tutorialDoubleJumpFontSize);
    j["hapticFeedbackPlayerDead"] = static_cast<int>(hapticFeedbackPlayerDead);
    j["hapticFeedbackCompleteLevel"] = static_cast<int>(hapticFeedbackCompleteLevel);
    j["hapticFeedbackLightUpBlock"] = static_cast<int>(hapticFeedbackLightUpBlock);
    j["hapticFeedbackChangedSetting"] = static_cast<int>(hapticFeedbackChangedSetting);
    return j;
}

}  // namespace Sparkwell::Data
