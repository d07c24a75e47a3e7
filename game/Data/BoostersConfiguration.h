#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/Data/BoosterConfiguration.h"
#include "game/Singletons/SingletonAsset.h"

namespace Sparkwell::Data {

// The configured boosters, loaded from the asset "BoostersConfiguration" on first use. List
// order is the order in which boosters are considered.
class BoostersConfiguration : public Singletons::SingletonAsset<BoostersConfiguration> {
public:
    std::vector<BoosterConfiguration> boosters;
    // Kept for the asset's shape; the spring shoes always give three jumps.
    int springShoesJumpCount = 0;
    // Kept for the asset's shape; the aura's radius is fixed by the player.
    float magicHatRadius = 0;
    int initialBoosterUnlockCharges = 3;

    // The first configuration of that type; null when there is none.
    const BoosterConfiguration* GetSpecificBoosterConfigByType(BoosterType type) const;

    // Every good value of the document; a bad entry is logged and left out, a bad field keeps its
    // default. Null (logged) only when the document is not an object.
    static std::unique_ptr<BoostersConfiguration> FromJson(const nlohmann::json& doc);
    static std::unique_ptr<BoostersConfiguration> LoadAsset(const std::string& name);
};

}  // namespace Sparkwell::Data
