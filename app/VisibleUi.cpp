/*
 * Judges the UI from the live scene objects. Clickable rests on OnScreen, so a control whose
 * graphic cannot be seen does not count. ForEachObject updates the canvases before its walk, which
 * OnScreen does not do by itself, so rectangles are best read from within a visit.
 */
#include "app/VisibleUi.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/UI/CanvasController.h"

namespace app::VisibleUi {

bool OnScreen(const engine::Graphic* g) {
    if (!g || !g->isActiveAndEnabled() || !g->canvas()) return false;
    if (g->color.a <= 0.01f || engine::CanvasGroup::GroupAlpha(g->transform()) <= 0.01f) return false;
    const engine::RectTransform* rt = g->rectTransform();
    if (!rt) return false;
    const engine::Rect r = rt->worldRect();
    // Being partly inside is enough: on a 540 pixel wide screen, a graphic from 530 to 600 passes
    // and one starting at 540 does not.
    return r.width > 0.5f && r.height > 0.5f && r.xMax() > 0 && r.yMax() > 0 &&
           r.xMin() < engine::Screen::width() && r.yMin() < engine::Screen::height();
}

bool Clickable(const engine::Selectable* s) {
    if (!s || !s->isActiveAndEnabled() || !s->IsInteractable()) return false;
    // Being selectable does not imply handling clicks, so the handler interface is tested
    // separately.
    if (!dynamic_cast<const engine::IPointerClickHandler*>(s)) return false;
    const engine::Graphic* g = s->targetGraphic.get();
    if (!g) g = s->gameObject()->GetComponent<engine::Graphic>();
    return OnScreen(g);
}

namespace {
void Walk(engine::Transform* t, const std::function<void(engine::GameObject*)>& visit) {
    engine::GameObject* go = t->gameObject();
    // Skips the whole subtree, so children of an inactive or dying object are not visited.
    if (!go->activeSelf() || go->destroyRequested()) return;
    visit(go);
    for (engine::Transform* c : t->children()) Walk(c, visit);
}
}  // namespace

void ForEachObject(const std::function<void(engine::GameObject*)>& visit) {
    engine::Canvas::ForceUpdateCanvases();
    for (engine::Canvas* c : engine::Canvas::ActiveLayers())
        if (c->isRootCanvas()) Walk(c->transform(), visit);
}

Screens Shown() {
    Screens s;
    engine::Scene* scene = engine::Scene::current();
    auto* cc = scene ? scene->FindObjectOfType<Sparkwell::UI::CanvasController>(true) : nullptr;
    if (!cc) return s;
    // The first active panel in list order wins, and likewise for the popups.
    for (auto& p : cc->panels)
        if (p && p->activeSelf()) {
            s.panel = p->name;
            break;
        }
    for (auto& p : cc->popups)
        if (p && p->activeSelf()) {
            s.popup = p->name;
            break;
        }
    // The shared alert opens over a popup without closing it; it is what the player faces.
    if (cc->alert && cc->alert->activeInHierarchy()) s.popup = cc->alert->name;
    return s;
}

}  // namespace app::VisibleUi
