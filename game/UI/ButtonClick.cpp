/*
 * Plays the object's own clip name, or the default when none is set.
 */
#include "game/UI/ButtonClick.h"

#include "engine/core/GameObject.h"
#include "game/Sound/SoundManager.h"

namespace Sparkwell::UI {

void ButtonClick::OnPointerClick(engine::PointerEventData&) {
    // The search is done once even if it finds nothing; without a button the sound still plays.
    if (!_looked) {
        _looked = true;
        _button = gameObject()->GetComponent<engine::Button>();
    }
    if (_button && !_button->IsInteractable()) return;
    Sound::SoundManager::PlaySound(clipName.empty() ? defaultClip : clipName);
}

}  // namespace Sparkwell::UI
