/*
 * Updates the canvases, then walks each active layer depth first while its graphics add to the
 * list. Alpha is passed down by value, so a group fades only its own subtree. Clip rectangles are
 * kept on the list instead, so each push needs its pop.
 */
#include "engine/ui/UiRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"

namespace engine {

namespace {
void DrawTree(Transform* t, const Canvas* layer, UiDrawContext& ctx, float alpha) {
    GameObject* go = t->gameObject();
    if (!go->activeSelf() || go->destroyRequested()) return;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    RectMask2D* mask = nullptr;
    std::vector<Graphic*> graphics;
    for (auto& c : go->components()) {
        Component* k = c.get();
        if (k->destroyRequested()) continue;
        if (auto* v = dynamic_cast<Canvas*>(k); v && v->enabled())
            canvas = v;
        else if (auto* g = dynamic_cast<CanvasGroup*>(k); g && g->enabled())
            group = g;
        else if (auto* m = dynamic_cast<RectMask2D*>(k); m && m->enabled())
            mask = m;
        else if (auto* gr = dynamic_cast<Graphic*>(k); gr && gr->enabled())
            graphics.push_back(gr);
    }
    // The layer's own root has to pass this test, hence the comparison with layer.
    if (canvas && canvas != layer && canvas->overrideSorting) return;  // drawn as its own layer
    if (group) alpha *= Mathf::Clamp01(group->alpha);
    if (alpha <= 0) return;
    // The context is shared by the whole walk, and an earlier sibling's subtree may have left its
    // own alpha here.
    ctx.groupAlpha = alpha;
    for (Graphic* g : graphics) g->Draw(ctx);
    // Pushed after the object's own graphics, so the mask clips only the children.
    if (mask) ctx.list.PushClipRect(mask->clipRect());
    for (Transform* child : t->children()) DrawTree(child, layer, ctx, alpha);
    if (mask) ctx.list.PopClipRect();
}
}  // namespace

void UiRenderer::Draw(DrawList& list) {
    Canvas::ForceUpdateCanvases();
    for (Canvas* c : Canvas::ActiveLayers()) {
        UiDrawContext ctx{list, SortKey{0, c->sortingOrder, 0}, 1};
        // A nested layer keeps the fading of the groups above it.
        float alpha = c->transform()->parent() ? CanvasGroup::GroupAlpha(c->transform()->parent()) : 1.0f;
        // The alpha passed in stops at the parent: DrawTree multiplies in the canvas's own group,
        // which would otherwise count twice.
        DrawTree(c->transform(), c, ctx, alpha);
    }
}

}  // namespace engine
