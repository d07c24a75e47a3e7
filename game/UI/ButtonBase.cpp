/*
 * Finds the button on first request, keeps the reference and ties its click to OnClick.
 */
#include "game/UI/ButtonBase.h"

#include "engine/core/GameObject.h"

namespace Sparkwell::UI {

engine::Button* ButtonBase::button() {
    if (!_button) _button = gameObject()->GetComponent<engine::Button>();
    return _button.get();
}

void ButtonBase::Awake() {
    if (engine::Button* b = button()) {
        // Listeners added before Awake are dropped here.
        b->onClick = engine::Event<>{};
        b->onClick.Subscribe([this] { OnClick(); });
    }
}

}  // namespace Sparkwell::UI
