/*
 * Binds a reusable level button to one level index, drawing its number, lock and stars from the
 * player data.
 */
#include "game/UI/UI_LevelElement.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/GameDataBase.h"

namespace Sparkwell::UI {

void UI_LevelElement::Setup(int levelIdx, std::function<void()> onClicked) {
    auto& pd = Data::GameDataBase::PlayerData();
    const bool unlocked = pd.unlockedLevelIdx() >= levelIdx;
    if (button) {
        // The level grid binds the same element again while scrolling, so the old level's handler
        // has to be dropped first.
        button->onClick = engine::Event<>{};
        button->onClick.Subscribe(std::move(onClicked));
        button->interactable = unlocked;
        button->gameObject()->SetActive(unlocked);
    }
    if (text) text->text = std::to_string(levelIdx + 1);
    if (lockObject) lockObject->SetActive(!button || !button->interactable);
    auto record = pd.GetLevelHighscore(levelIdx);
    for (size_t j = 0; j < stars.size(); ++j) {
        if (!stars[j]) continue;
        // A record of 2 stars fills images 0 and 1; a locked level shows empty stars whatever its
        // record.
        const bool earned = unlocked && record && static_cast<int>(j) < record->stars;
        stars[j]->sprite = earned ? starFilled : starEmpty;
    }
}

}  // namespace Sparkwell::UI
