/*
 * Decides whether a skin is available and stores its unlocked flag in the preferences.
 */
#include "game/HyperCasual/Skins/SkinConfig.h"

#include "engine/platform/PreferenceStore.h"
#include "game/HyperCasual/Skins/SkinUnlockToggle.h"

namespace HyperCasual::Skins {

bool SkinConfig::Unlocked() const {
    return engine::PreferenceStore::GetInt(kUnlockedKey + id, 0) == 1 || !condition ||
           SkinUnlockToggle::IsOn || condition->DidComplete();
}

// Passing false clears only the flag; a free skin still counts as unlocked.
void SkinConfig::SetUnlocked(bool unlocked) const {
    engine::PreferenceStore::SetInt(kUnlockedKey + id, unlocked ? 1 : 0);
}

}  // namespace HyperCasual::Skins
