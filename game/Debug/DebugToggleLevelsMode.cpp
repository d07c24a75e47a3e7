/*
 * Each click marks the override as set, flips the level mode, and asks the game manager, if
 * present, to refresh.
 */
#include "game/Debug/DebugToggleLevelsMode.h"

#include "game/Data/GameManager.h"

namespace Sparkwell::Debug {

void DebugToggleLevelsMode::Click() {
    shouldOverrideLevelsMode = true;
    overrideLevelsMode =
        overrideLevelsMode == LevelsMode::Levels_New ? LevelsMode::Levels_Default : LevelsMode::Levels_New;
    if (auto* gm = Data::GameManager::Instance()) gm->RefreshAllLevels();
}

}  // namespace Sparkwell::Debug
