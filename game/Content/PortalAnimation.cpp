/*
 * Builds the portal object under the player and the shared controller that drives it. The ring
 * sits on the portal's root, and the two child sprites carry the names that the clips use as
 * paths, so renaming a child means changing its keys too. The controller loops in its waiting
 * state until the trigger sends it to the start clip, which plays once and leads back to waiting.
 */
#include "game/Content/PortalAnimation.h"

#include "engine/core/GameObject.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Content/FeelArt.h"
#include "game/Content/ProceduralArt.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
// Resting scale of the portal's root. Build and the clips share it, so the size does not jump when
// the animator takes over.
constexpr float kRing = 2.0f;

// The scale is relative to the portal's root: 1.3 under a root scale of 2 comes out as 2.6 in the
// player's space.
SpriteRenderer* PortalPart(GameObject* parent, const char* name, std::shared_ptr<Sprite> sprite, int order,
                           float scale) {
    auto* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->SetSortingLayerName("Player");
    sr->sortingOrder = order;
    return sr;
}
}  // namespace

std::shared_ptr<const AnimatorController> PortalAnimation::Controller() {
    static std::shared_ptr<const AnimatorController> shared = [] {
        using Type = AnimatorControllerParameterType;
        using Mode = AnimatorConditionMode;
        auto c = std::make_shared<AnimatorController>();
        c->name = "Portal";
        auto wait = std::make_shared<AnimationClip>("Waiting", true);
        const float period = 1.6f;
        // The first and last keys hold equal values, so the pulse loops without a jump; the peak
        // is at 0.8 s. `mid` can compare floats exactly because both sides come from the same
        // expression.
        for (float t : {0.0f, period * 0.5f, period}) {
            const bool mid = t == period * 0.5f;
            wait->AddScaleKey("", t, Vector3(1, 1, 1) * (mid ? kRing * 1.12f : kRing));
            wait->AddAlphaKey("Halo", t, mid ? 0.95f : 0.45f);
            wait->AddScaleKey("Halo", t, Vector3(1, 1, 1) * (mid ? 1.25f : 1.05f));
        }
        wait->AddRotationKey("Dashes", 0, 0);
        // Each loop snaps from -90 back to 0, which stays hidden only if the dashes look the same
        // after a quarter turn.
        wait->AddRotationKey("Dashes", period, -90);
        c->AddState("Waiting", wait);
        auto start = std::make_shared<AnimationClip>("Start", false);
        start->AddScaleKey("", 0, Vector3(1, 1, 1) * kRing);
        start->AddScaleKey("", 0.4f, Vector3(1, 1, 1) * (kRing * 1.6f));
        start->AddAlphaKey("Halo", 0, 0.9f);
        start->AddAlphaKey("Halo", 0.4f, 1);
        start->AddScaleKey("Halo", 0, {1.2f, 1.2f, 1});
        start->AddScaleKey("Halo", 0.4f, {1.6f, 1.6f, 1});
        start->AddRotationKey("Dashes", 0, 0);
        // This is 600 degrees per second, against about 56 while waiting.
        start->AddRotationKey("Dashes", 0.4f, -240);
        c->AddState("Start", start);
        c->SetDefaultState("Waiting");
        c->AddParameter("StartPortal", Type::Trigger);
        c->AddAnyStateTransition("Start").When(Mode::If, "StartPortal");
        // A portal shown again (a revive) waits again.
        c->AddTransition("Start", "Waiting").ExitTime(1);
        return std::shared_ptr<const AnimatorController>(c);
    }();
    return shared;
}

GameObject* PortalAnimation::Build(GameObject* player) {
    auto* portal = GameObject::Create("Portal", player->transform());
    auto* ring = portal->AddComponent<SpriteRenderer>();
    ring->SetSprite(ProceduralArt::Ring());
    ring->SetSortingLayerName("Player");
    // Within the layer the halo is at -2, the ring at -1 and the dashes at 0, from back to front.
    ring->sortingOrder = -1;
    portal->transform()->SetLocalScale({kRing, kRing, 1});
    // Both clips key the halo's alpha and scale, so the values set here hold only until the
    // animator writes its own. The dashes' 1.35 is not keyed and stays.
    PortalPart(portal, "Halo", FeelArt::PortalHalo(), -2, 1.3f)->color = Color(1, 1, 1, 0.6f);
    PortalPart(portal, "Dashes", FeelArt::PortalDashes(), 0, 1.35f);
    auto* anim = portal->AddComponent<Animator>();
    anim->SetController(Controller());
    return portal;
}

}  // namespace Sparkwell::Content
