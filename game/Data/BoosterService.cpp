/*
 * Answers questions about boosters from two sources: the configuration copied in Awake gives
 * unlock levels and texts, and the player data gives charges and unlock flags. Changes to charges
 * and flags go straight to the player data; the service itself keeps just the configuration and
 * the list of active boosters. Awake has to run before the level and text queries can see the
 * asset's configuration.
 */
#include "game/Data/BoosterService.h"

#include "game/Data/GameDataBase.h"
#include "game/Data/Localization.h"

namespace Sparkwell::Data {

void BoosterService::Awake() {
    SingletonCreate::Awake();
    // A duplicate that did not become the singleton stops here and loads nothing.
    if (instance.get() != this) return;
    // The asset is copied, so later changes to it do not reach the service. Without an asset
    // boosterConfig stays as it was.
    if (const BoostersConfiguration* asset = BoostersConfiguration::Instance()) boosterConfig = *asset;
}

int BoosterService::GetBoosterUnlockLevel(BoosterType type) const {
    const BoosterConfiguration* c = Config(type);
    return c ? c->BoosterUnlockLevel : -1;
}

std::string BoosterService::GetBoosterNameByType(BoosterType type) const {
    const BoosterConfiguration* c = Config(type);
    return c ? Localization::ContentText(c->BoosterName) : std::string();
}

std::string BoosterService::GetBoosterDescriptionByType(BoosterType type) const {
    const BoosterConfiguration* c = Config(type);
    return c ? Localization::ContentText(c->BoosterDescription) : std::string();
}

bool BoosterService::IsLevelReachedForBooster(BoosterType type, int level) const {
    // A booster without a configuration is never reached (its unlock level reads -1).
    return Config(type) && level >= GetBoosterUnlockLevel(type);
}

// Holds from the unlock level upwards until the flag is set, not just on that one level: with
// unlock level 5, level 7 still counts while the booster is locked.
bool BoosterService::IsBoosterUnlockLevel(BoosterType type, int level) const {
    return !GameDataBase::PlayerData().IsBoosterUnlocked(type) && IsLevelReachedForBooster(type, level);
}

bool BoosterService::ShouldShowBoosterUnlockedPopup(int level) const {
    for (const auto& b : boosterConfig.boosters)
        if (IsBoosterUnlockLevel(b.boosterType, level)) return true;
    return false;
}

// The first match in configuration order wins, so several waiting boosters come up one at a time
// as each is unlocked. MagicHat is also the answer when nothing matches; check
// ShouldShowBoosterUnlockedPopup with the same level first.
BoosterType BoosterService::GetCurrentUnlockedBooster(int level) const {
    for (const auto& b : boosterConfig.boosters)
        if (IsBoosterUnlockLevel(b.boosterType, level)) return b.boosterType;
    return BoosterType::MagicHat;
}

void BoosterService::UnlockBooster(BoosterType type) {
    GameDataBase::PlayerData().SetBoosterUnlock(type, true);
}

bool BoosterService::IsBoosterUnlocked(BoosterType type) const {
    return GameDataBase::PlayerData().IsBoosterAllowed(type);
}

void BoosterService::AddMandatoryBoosterCharges(BoosterType type, int n) {
    GameDataBase::PlayerData().AddMandatoryBoosterCharges(type, n);
}

void BoosterService::AddRegularBoosterCharges(BoosterType type, int n) {
    GameDataBase::PlayerData().AddRegularBoosterCharges(type, n);
}

int BoosterService::GetTotalBoosterAmmount(BoosterType type) const {
    return GameDataBase::PlayerData().GetTotalBoosterAmmount(type);
}

int BoosterService::GetMandatoryBoosterAmmount(BoosterType type) const {
    return GameDataBase::PlayerData().GetMandatoryBoosterAmmount(type);
}

int BoosterService::GetRegularBoosterAmmount(BoosterType type) const {
    return GameDataBase::PlayerData().GetRegularBoosterAmmount(type);
}

bool BoosterService::ConsumeBooster(BoosterType type, int amount) {
    return GameDataBase::PlayerData().ConsumeBooster(type, amount);
}

bool BoosterService::ShouldShowBoosterPopup() const {
    for (BoosterType t : kAllBoosterTypes)
        if (GameDataBase::PlayerData().IsBoosterUnlocked(t)) return true;
    return false;
}

// The charge is spent before the booster is listed, so a failed spend leaves the list untouched.
// Each success appends, and buying the same type twice lists it twice.
bool BoosterService::PurchaseBooster(BoosterType type) {
    if (!ConsumeBooster(type, 1)) return false;
    currentActiveBoosters.push_back(type);
    return true;
}

}  // namespace Sparkwell::Data
