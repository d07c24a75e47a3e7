/*
 * Unlocks every level in the player data first, then has the level grid place its elements again.
 */
#include "game/Debug/DebugUnlockAllLevels.h"

#include "engine/core/GameObject.h"
#include "game/Data/GameDataBase.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Levels.h"

namespace Sparkwell::Debug {

void DebugUnlockAllLevels::Click() {
    Data::GameDataBase::PlayerData().UnlockAllLevels();
    // With no grid, or an inactive one, only the data changes.
    if (auto* grid = UI::CanvasController::GetPanel<UI::UI_Levels>();
        grid && grid->gameObject()->activeInHierarchy())
        grid->TryPlaceElements(true);
}

}  // namespace Sparkwell::Debug
