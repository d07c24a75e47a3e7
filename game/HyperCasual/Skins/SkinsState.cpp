/*
 * Turns completed conditions into unlocked skins and keeps a stored flag that new skins are
 * waiting. The check polls the conditions manager, adds the completions to the unlock statistic,
 * polls once more and unlocks the skins tied to what completed. Nothing here clears the flag after
 * the check; that is left to a caller of the setter.
 */
#include "game/HyperCasual/Skins/SkinsState.h"

#include "engine/platform/PreferenceStore.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/HyperCasual/ConditionsManager.h"
#include "game/HyperCasual/GameStats.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/StatisticsService.h"

namespace HyperCasual::Skins {

bool SkinsState::HasNewSkins() { return engine::PreferenceStore::GetInt(kHasNewSkinsKey, 0) == 1; }
void SkinsState::SetHasNewSkins(bool value) {
    engine::PreferenceStore::SetInt(kHasNewSkinsKey, value ? 1 : 0);
}

std::optional<std::vector<const SkinConfig*>> SkinsState::CheckConditionsForNewSkins() {
    ConditionsManager* conditions = ConditionsManager::Instance();
    if (!conditions) return std::nullopt;
    std::vector<const ConditionData*> changed = conditions->UpdateConditions();
    if (changed.empty()) return std::nullopt;
    int completed = 0;
    for (const ConditionData* c : changed) completed += c->DidComplete() ? 1 : 0;
    if (completed == 0) return std::nullopt;
    // Must come before the second poll, which then sees the raised count. Completions found by
    // that second poll unlock skins too but are not added to the statistic here.
    StatisticsService::CountStat(GameStats::unlock_skin, completed);
    // Counting the unlocks can complete conditions on the unlock count itself.
    for (const ConditionData* c : conditions->UpdateConditions()) changed.push_back(c);
    std::vector<const ConditionData*> done;
    for (const ConditionData* c : changed)
        if (c->DidComplete()) done.push_back(c);
    std::vector<const SkinConfig*> skins;
    // Without skins data the list stays empty, and the caller gets an empty list rather than none.
    if (SkinsData* data = SkinsData::Instance()) skins = data->SkinsWithConditions(done);
    for (const SkinConfig* s : skins) {
        Sparkwell::Analytics::SendDeltaEvent::UnlockConditionUpdated(s->id);
        s->SetUnlocked(true);
    }
    SetHasNewSkins(true);
    engine::PreferenceStore::Save();
    return skins;
}

}  // namespace HyperCasual::Skins
