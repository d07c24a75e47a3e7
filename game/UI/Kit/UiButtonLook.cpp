/*
 * Polls the selectable's state in LateUpdate and turns it into scale, face offsets and group
 * alpha. Awake fills in missing references first, adding a CanvasGroup if the object has none.
 */
#include "game/UI/Kit/UiButtonLook.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/UI/Kit/UiStyle.h"

namespace Sparkwell::UI {
using namespace engine;

UiButtonLook::UiButtonLook() : pressedScale(UiStyle::PressScale), disabledAlpha(UiStyle::DisabledAlpha) {}

void UiButtonLook::Awake() {
    if (!selectable) selectable = GetComponent<Selectable>();
    if (!group) group = GetComponent<CanvasGroup>();
    if (!group) group = gameObject()->AddComponent<CanvasGroup>();
}

void UiButtonLook::LateUpdate() { Apply(); }

// Without this, an object hidden while pressed would keep its shrunken scale.
void UiButtonLook::OnDisable() { transform()->SetLocalScale({1, 1, 1}); }

void UiButtonLook::Apply() {
    Selectable* s = selectable.get();
    if (!s) return;
    Selectable::State state = s->currentState();
    float k = state == Selectable::State::Pressed ? pressedScale : 1.0f;
    Vector3 want{k, k, 1};
    // Writes only on a change, so an idle button does not touch its transform.
    if (transform()->localScale() != want) transform()->SetLocalScale(want);
    if (RectTransform* f = face.get()) {
        // With depth 8, pressing gives sink 6 and offsets 2 and -6: the face moves down with its
        // height unchanged.
        float sink = state == Selectable::State::Pressed ? depth * 0.75f : 0.0f;
        Vector2 lo{0, depth - sink}, hi{0, -sink};
        if (f->offsetMin() != lo || f->offsetMax() != hi) f->Stretch(lo, hi);
    }
    // The group fades on its own object only; it leaves interaction to the selectable.
    if (group) group->alpha = state == Selectable::State::Disabled ? disabledAlpha : 1.0f;
}

}  // namespace Sparkwell::UI
