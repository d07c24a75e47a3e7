/*
 * Switches a text component on or off by a stored preference each time the object is enabled.
 */
#include "game/Game/LevelIdDisplay.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Text.h"
#include "game/Game/GameLevel.h"

namespace Sparkwell::Game {

void LevelIdDisplay::OnEnable() {
    auto* label = GetComponent<engine::Text>();
    if (!label) return;
    bool show = engine::PreferenceStore::GetInt(kDebugKey, 0) == 1;
    label->SetEnabled(show);
    GameLevel* level = GameLevel::Current();
    // Without a current level the label keeps its previous text.
    if (show && level) label->text = level->uid;
}

}  // namespace Sparkwell::Game
