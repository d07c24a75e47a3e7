/*
 * Combines the groups on a transform and its ancestors by climbing the parent chain, with a
 * callback that can end the climb early.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"

namespace engine {

namespace {
template <class F>
void ForEachGroup(const Transform* t, F f) {
    for (; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled() && !g->destroyRequested())
                if (!f(*g)) return;
}
}  // namespace

float CanvasGroup::GroupAlpha(const Transform* t) {
    float a = 1;
    ForEachGroup(t, [&](CanvasGroup& g) {
        // Clamped before multiplying, so an alpha of 2 cannot cancel a nested 0.5.
        a *= Mathf::Clamp01(g.alpha);
        return true;
    });
    return a;
}

bool CanvasGroup::GroupsAllowInteraction(const Transform* t) {
    bool ok = true;
    // Returns the value just assigned, so the first refusing group stops the climb; with no groups
    // the answer stays true.
    ForEachGroup(t, [&](CanvasGroup& g) { return ok = g.interactable; });
    return ok;
}

bool CanvasGroup::GroupsBlockRaycasts(const Transform* t) {
    bool ok = true;
    ForEachGroup(t, [&](CanvasGroup& g) { return ok = g.blocksRaycasts; });
    return ok;
}

}  // namespace engine
