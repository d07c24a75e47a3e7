/*
 * Builds, in code, the prefabs of the game's short light effects and of a looping aura. Each
 * method returns a name and a lambda, and nothing is created until that lambda runs with the
 * parent to build under. Three of the effects take a shared one-shot setup from Burst and then
 * overwrite the settings in which they differ, so those assignments must stay after the Burst
 * call. The lit area uses an animated ring with a trigger circle instead of particles, and the
 * aura sets up its own endless system. The particle effects that carry a game component hand it
 * their systems and leave it disabled.
 */
#include "game/Content/EffectTemplates.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/AnimationClip.h"
#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Content/BlockPartArt.h"
#include "game/Game/FX/CelebrationFX.h"
#include "game/Game/FX/LightUpFX.h"
#include "game/Game/FX/LitArea.h"
#include "game/Game/FX/ParticleFXBasic.h"
#include "game/Game/PlayerLitArea.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {
// Filled by position from braces, so the order of the fields matters to every caller below. Fields
// left off the end keep their defaults: the Glow child stops after maxParticles = 4 and so gets no
// gravity and no drag.
struct BurstLook {
    // A braced pair is a range from which each particle draws its own value; a bare number, such
    // as Glow's 0.45, is the same for all of them.
    MinMaxCurve lifetime, speed, size;
    std::shared_ptr<Sprite> sprite;
    int maxParticles = 200;
    float gravity = 0;
    float drag = 0;
};

// A one-shot system that emits only when told to; it plays on while the game is frozen at a level's end.
ParticleSystem* Burst(GameObject* go, const BurstLook& look, int order) {
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    // One cycle lasts as long as the longest-lived particle, for example 0.9 s for a lifetime of
    // 0.45 to 0.9.
    ps->main.duration = look.lifetime.max;
    ps->main.startLifetime = look.lifetime;
    ps->main.startSpeed = look.speed;
    ps->main.startSize = look.size;
    ps->main.startRotation = MinMaxCurve(0, 360);
    ps->main.gravityModifier = look.gravity;
    ps->main.maxParticles = look.maxParticles;
    // In world space, particles already in flight keep their own paths when the effect's object
    // moves.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    ps->main.useUnscaledTime = true;
    // With no steady rate, particles come only from bursts added by the caller or from explicit
    // emission by the game component.
    ps->emission.rateOverTime = 0;
    ps->shape.randomDirectionAmount = 0.3f;
    ps->colorOverLifetime.enabled = true;
    // White to clear white changes only the alpha, so a tint set in startColor survives the fade.
    ps->colorOverLifetime.start = Color::white();
    ps->colorOverLifetime.end = Color(1, 1, 1, 0);
    ps->sizeOverLifetime.enabled = true;
    ps->sizeOverLifetime.start = 1;
    ps->sizeOverLifetime.end = 0.2f;
    // Zero drag leaves the velocity module off altogether; LightUpFX's trail relies on that
    // default.
    if (look.drag > 0) {
        ps->limitVelocityOverLifetime.enabled = true;
        ps->limitVelocityOverLifetime.drag = look.drag;
    }
    auto* r = ps->renderer();
    r->sprite = look.sprite;
    r->SetSortingLayerName("FX");
    r->sortingOrder = order;
    return ps;
}

// A second system needs an object of its own; parented here, it moves and is destroyed together
// with the main one.
ParticleSystem* Child(GameObject* parent, const char* name, const BurstLook& look, int order) {
    return Burst(GameObject::Create(name, parent->transform()), look, order);
}
}  // namespace

Prefab EffectTemplates::LightUpFX() {
    return {"LightUpFX", [](Transform* parent) {
                auto* go = GameObject::Create("LightUpFX", parent);
                auto* ps = Burst(
                    go, {{0.45f, 0.9f}, {0.6f, 2.6f}, {0.14f, 0.32f}, BlockPartArt::Sparkle(), 120, 0, 2.5f},
                    2);
                // A still flash: zero speed and zero radius keep its particles at the centre. The
                // overrides below turn Burst's shrinking into growth, from 3.2 * 0.6 = 1.92 units
                // to 3.2 * 1.2 = 3.84.
                auto* glow = Child(go, "Glow", {0.45f, {0, 0}, 3.2f, BlockPartArt::Glow(), 4}, 0);
                glow->shape.radius = 0;
                glow->sizeOverLifetime.start = 0.6f;
                glow->sizeOverLifetime.end = 1.2f;
                glow->colorOverLifetime.start = Color(1, 1, 1, 0.6f);
                // The small negative gravity makes these motes drift upwards slowly instead of
                // falling.
                auto* trail =
                    Child(go, "Trail",
                          {{0.8f, 1.4f}, {0.1f, 0.6f}, {0.07f, 0.16f}, BlockPartArt::Glow(), 60, -0.04f}, 1);
                auto* fx = go->AddComponent<Game::LightUpFX>();
                fx->ps = ps;
                fx->glow = glow;
                fx->trail = trail;
                // Disabled only after its fields are filled. Nothing in this builder enables it
                // again, so that is left to the code that plays the effect.
                fx->SetEnabled(false);
                return go;
            }};
}

Prefab EffectTemplates::CelebrationFX() {
    return {
        "CelebrationFX", [](Transform* parent) {
            auto* go = GameObject::Create("CelebrationFX", parent);
            auto* ps = Burst(
                go, {{0.9f, 1.7f}, {3, 7.5f}, {0.2f, 0.45f}, BlockPartArt::Sparkle(), 200, 0.15f, 1.8f}, 3);
            ps->main.startColor = MinMaxGradient(Color(1, 0.86f, 0.35f), Color::white());
            auto* trail =
                Child(go, "Trail",
                      {{1.2f, 2.2f}, {0.5f, 2}, {0.1f, 0.22f}, BlockPartArt::Glow(), 60, -0.05f, 0.8f}, 2);
            // Hangs under the trail, not the root, so it follows the trail's object wherever that
            // goes.
            auto* sparks = Child(trail->gameObject(), "Sparks",
                                 {{0.3f, 0.6f}, {1, 3}, {0.05f, 0.1f}, BlockPartArt::Sparkle(), 40}, 2);
            // Twenty sparks 0.1 s after the start. The time has to lie inside the system's
            // duration, here 0.6 s from the longest lifetime, and the count under its cap of 40.
            sparks->emission.bursts.push_back({0.1f, 20, 1, 0.01f});
            auto* fx = go->AddComponent<Game::CelebrationFX>();
            fx->ps = ps;
            fx->trail = trail;
            fx->SetEnabled(false);
            return go;
        }};
}

Prefab EffectTemplates::LitArea() {
    return {"LitArea", [](Transform* parent) {
                // One string serves as clip name, state name and the clipName given to the
                // component, so the three cannot drift apart.
                static const char* kClip = "LitAreaWave";
                // Made once, on the first instantiation, and shared by all later ones; a change to
                // it at run time would show in every lit area.
                static std::shared_ptr<AnimatorController> controller = [] {
                    auto clip = std::make_shared<AnimationClip>(kClip, false);
                    // The keys find their target by the child's name, so "Area" here must match
                    // the object created below. In 0.9 s the ring grows from 0.5 to 12 and fades
                    // out.
                    clip->AddScaleKey("Area", 0, {0.5f, 0.5f, 1});
                    clip->AddScaleKey("Area", 0.9f, {12, 12, 1});
                    clip->AddAlphaKey("Area", 0, 0.9f);
                    clip->AddAlphaKey("Area", 0.9f, 0);
                    clip->AddEndEvent("AnimationComplete");
                    auto c = std::make_shared<AnimatorController>();
                    c->name = "LitArea";
                    // Idle has no clip, so an instance resting in it leaves scale and alpha alone.
                    c->AddState("Idle", nullptr);
                    c->AddState(kClip, clip);
                    return c;
                }();
                auto* go = GameObject::Create("LitArea", parent);
                auto* area = GameObject::Create("Area", go->transform());
                // Equal to the clip's first scale key, so the ring does not jump when the wave
                // starts.
                area->transform()->SetLocalScale({0.5f, 0.5f, 1});
                int trigger = LayerMask::NameToLayer("Trigger");
                // NameToLayer gives -1 for an unknown layer; the object then stays on its default
                // one.
                if (trigger >= 0) area->layer = trigger;
                auto* rb = area->AddComponent<Rigidbody2D>();
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                // Without this a kinematic body passes over kinematic and static bodies and
                // reports contacts with dynamic ones only.
                rb->SetUseFullKinematicContacts(true);
                auto* circle = area->AddComponent<CircleCollider2D>();
                circle->SetIsTrigger(true);
                // The collider scales with the ring: a radius of 0.5 reaches 0.25 units at the
                // start of the wave and 6 at its end.
                circle->SetRadius(0.5f);
                area->AddComponent<Game::PlayerLitArea>();
                auto* sr = area->AddComponent<SpriteRenderer>();
                sr->SetSprite(BlockPartArt::ThinRing());
                sr->SetSortingLayerName("FX");
                auto* anim = go->AddComponent<Animator>();
                anim->SetController(controller);
                auto* lit = go->AddComponent<Game::LitArea>();
                lit->clipName = kClip;
                lit->anim = anim;
                return go;
            }};
}

Prefab EffectTemplates::StarPickupFX() {
    return {"StarPickupFX", [](Transform* parent) {
                auto* go = GameObject::Create("StarPickupFX", parent);
                auto* ps = Burst(
                    go, {{0.35f, 0.7f}, {1.5f, 4}, {0.15f, 0.3f}, BlockPartArt::Sparkle(), 40, 0, 3}, 4);
                ps->main.startColor = MinMaxGradient(Color(1, 0.85f, 0.3f), Color(1, 1, 0.8f));
                // Back to scaled time, unlike the other bursts: a pickup's sparkle stops while the
                // game is frozen.
                ps->main.useUnscaledTime = false;
                ps->emission.bursts.push_back({0, 18, 1, 0.01f});
                auto* fx = go->AddComponent<Game::ParticleFXBasic>();
                fx->ps = ps;
                fx->SetEnabled(false);
                return go;
            }};
}

Prefab EffectTemplates::AuraParticles() {
    return {"AuraParticles", [](Transform* parent) {
                auto* go = GameObject::Create("AuraParticles", parent);
                auto* ps = go->AddComponent<ParticleSystem>();
                ps->main.loop = true;
                ps->main.startLifetime = MinMaxCurve(0.8f, 1.4f);
                // Negative speed sends particles from the rim towards the centre. The farthest go
                // 1.5 * 1.4 = 2.1 units of the 3.6 radius, so the middle stays clear.
                ps->main.startSpeed = MinMaxCurve(-1.5f, -0.6f);
                ps->main.startSize = MinMaxCurve(0.1f, 0.25f);
                ps->main.maxParticles = 80;
                ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
                // At most about 30 * 1.4 = 42 particles live at once, well within the cap of 80.
                ps->emission.rateOverTime = 30;
                ps->shape.shapeType = ParticleSystemShapeType::Circle;
                ps->shape.radius = 3.6f;
                // Zero thickness emits from the circle's edge alone, not from its inside.
                ps->shape.radiusThickness = 0;
                ps->colorOverLifetime.enabled = true;
                // The reverse of Burst's fade: particles appear out of nothing at the rim and are
                // brightest when they end.
                ps->colorOverLifetime.start = Color(1, 1, 1, 0);
                ps->colorOverLifetime.end = Color(1, 1, 1, 0.9f);
                auto* r = ps->renderer();
                r->sprite = BlockPartArt::Glow();
                r->SetSortingLayerName("FX");
                return go;
            }};
}

}  // namespace Sparkwell::Content
