#include "game/UI/UI_BoosterLockedText.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Text.h"
#include "game/Data/Localization.h"
#include "game/UI/UI_BoosterButton.h"

namespace Sparkwell::UI {
using namespace engine;

void UI_BoosterLockedText::Awake() {
    if (!anim) anim = GetComponent<Animator>();
}

void UI_BoosterLockedText::OnEnable() {
    Ref<UI_BoosterLockedText> self(this);
    _subscription = UI_BoosterButton::UI_BoosterButtonLockedAtLevel.Subscribe([self](int level) {
        if (self) self->ShowBoosterLocked(level);
    });
}

void UI_BoosterLockedText::OnDisable() {
    UI_BoosterButton::UI_BoosterButtonLockedAtLevel.Unsubscribe(_subscription);
    _subscription = 0;
    // The routine stops with the object: the hint starts hidden next time.
    if (anim) anim->SetBool(kShowFlag, false);
}

void UI_BoosterLockedText::ShowBoosterLocked(int level) {
    // Players count levels from 1; the unlock level is an index.
    const std::string number = std::to_string(level + 1);
    if (unlockText) {
        auto* loc = Data::Localization::Instance();
        unlockText->text = loc ? loc->GetStringFormatted("Booster_UnlockAt", {number}) : "解锁在 " + number;
    }
    if (!anim || anim->GetBool(kShowFlag)) return;
    anim->SetBool(kShowFlag, true);
    StartCoroutine(HideAfter(kShowSeconds));
}

Routine UI_BoosterLockedText::HideAfter(float seconds) {
    // Real time: the popup is also shown while play is frozen after a level.
    co_await WaitForSecondsRealtime{seconds};
    if (anim) anim->SetBool(kShowFlag, false);
}

}  // namespace Sparkwell::UI
