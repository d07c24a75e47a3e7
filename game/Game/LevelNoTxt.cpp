/*
 * Each time it is enabled, writes the localized level label and the current level's index into its
 * Text, or does nothing when either the Text or the level is missing.
 */
#include "game/Game/LevelNoTxt.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/Data/Localization.h"
#include "game/Game/GameLevel.h"

namespace Sparkwell::Game {

void LevelNoTxt::OnEnable() {
    auto* label = GetComponent<engine::Text>();
    GameLevel* level = GameLevel::Current();
    if (label && level)
        label->text = Sparkwell::Data::Localization::Text("Level_Label") + std::to_string(level->levelIdx);
}

}  // namespace Sparkwell::Game
