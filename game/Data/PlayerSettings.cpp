/*
 * Moves the settings between their fields and JSON. Read hands each field to the reader under its
 * key, and ToJson builds an object with the same nine keys. A field added to one function must be
 * added to the other under the same key, or it is lost on a round trip.
 */
#include "game/Data/PlayerSettings.h"

#include "game/Data/JsonFieldReader.h"
#include "game/Data/JsonFieldWriter.h"

namespace Sparkwell::Data {

namespace W = JsonFieldWriter;

void PlayerSettings::Read(JsonFieldReader& r) {
    r.Vector2("jumpPower", jumpPower);
    r.Float("gravityScale", gravityScale);
    r.Float("killPlayerY", killPlayerY);
    r.Bool("reduceGravityWhenHoldingJump", reduceGravityWhenHoldingJump);
    r.Float("reduceGravityScale", reduceGravityScale);
    r.Float("maxReviveDistance", maxReviveDistance);
    r.Float("reviveInvulnerabilityDuration", reviveInvulnerabilityDuration);
    r.Float("blinkSpeed", blinkSpeed);
    r.Float("slowDownTarget", slowDownTarget);
}

nlohmann::ordered_json PlayerSettings::ToJson() const {
    // ordered_json keeps insertion order, so the order of these statements is the key order in the
    // document.
    nlohmann::ordered_json j;
    j["jumpPower"] = W::Vector2(jumpPower);
    j["gravityScale"] = W::Float(gravityScale);
    j["killPlayerY"] = W::Float(killPlayerY);
    j["reduceGravityWhenHoldingJump"] = reduceGravityWhenHoldingJump;
    j["reduceGravityScale"] = W::Float(reduceGravityScale);
    j["maxReviveDistance"] = W::Float(maxReviveDistance);
    j["reviveInvulnerabilityDuration"] = W::Float(reviveInvulnerabilityDuration);
    j["blinkSpeed"] = W::Float(blinkSpeed);
    j["slowDownTarget"] = W::Float(slowDownTarget);
    return j;
}

}  // namespace Sparkwell::Data
