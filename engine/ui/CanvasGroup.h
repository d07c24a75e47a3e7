#pragma once
#include "engine/core/Behaviour.h"
#include "engine/render/ColorTarget.h"

namespace engine {

class Transform;

// Alpha and input switches for a whole subtree: the alphas of nested groups multiply, and any
// group that is not interactable (or does not block raycasts) turns that off for everything
// below it. An animation's alpha track drives the group's alpha.
class CanvasGroup : public Behaviour, public ColorTarget {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    // The combined effect of the enabled groups on `t` and its parents.
    static float GroupAlpha(const Transform* t);
    static bool GroupsAllowInteraction(const Transform* t);
    static bool GroupsBlockRaycasts(const Transform* t);

    Color animatedColor() const override { return {1, 1, 1, alpha}; }
    void SetAnimatedColor(Color c) override { alpha = c.a; }
};

}  // namespace engine
