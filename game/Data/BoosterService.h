#pragma once
#include <string>
#include <vector>

#include "game/Data/BoosterType.h"
#include "game/Data/BoostersConfiguration.h"
#include "game/Singletons/SingletonCreate.h"

namespace Sparkwell::Data {

// The booster rules: when each booster is offered, its charges (kept in the player data), and
// the boosters bought for the next level start.
class BoosterService : public Singletons::SingletonCreate<BoosterService> {
public:
    // The configuration in use: the asset's at creation (empty without it).
    BoostersConfiguration boosterConfig;
    std::vector<BoosterType> currentActiveBoosters;

    // The service if one exists; never creates it (no service: nothing was bought).
    static BoosterService* Existing() { return instance.get(); }

    int GetBoosterUnlockLevel(BoosterType type) const;
    std::string GetBoosterNameByType(BoosterType type) const;
    std::string GetBoosterDescriptionByType(BoosterType type) const;
    // Not unlocked yet, and the level has reached the booster's unlock level.
    bool IsBoosterUnlockLevel(BoosterType type, int level) const;
    bool IsLevelReachedForBooster(BoosterType type, int level) const;
    bool ShouldShowBoosterUnlockedPopup(int level) const;
    // The first configured booster unlocked at that level; MagicHat when none is.
    BoosterType GetCurrentUnlockedBooster(int level) const;
    void UnlockBooster(BoosterType type);
    // The booster may be used: the player holds a record of it (unlocked, or earned early).
    bool IsBoosterUnlocked(BoosterType type) const;
    void AddMandatoryBoosterCharges(BoosterType type, int n);
    void AddRegularBoosterCharges(BoosterType type, int n);
    int GetTotalBoosterAmmount(BoosterType type) const;
    int GetMandatoryBoosterAmmount(BoosterType type) const;
    int GetRegularBoosterAmmount(BoosterType type) const;
    bool ConsumeBooster(BoosterType type, int amount);
    bool AreBoostersActive() const { return true; }
    // Some booster has been unlocked.
    bool ShouldShowBoosterPopup() const;
    // Spends one charge and takes the booster into the next level start; false without a charge.
    bool PurchaseBooster(BoosterType type);
    const std::vector<BoosterType>& GetCurrentActiveBoosters() const { return currentActiveBoosters; }
    void ConsumeCurrentActiveBoostres() { currentActiveBoosters = {}; }

    void Awake() override;

private:
    const BoosterConfiguration* Config(BoosterType type) const {
        return boosterConfig.GetSpecificBoosterConfigByType(type);
    }
};

}  // namespace Sparkwell::Data
