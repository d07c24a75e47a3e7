/*
 * Describes how the objects of a level are put together. Each method returns a Prefab, a name with
 * a builder function, and the objects come into being when that builder runs with a parent. The
 * builders attach physics, sprites and game components, then fill the components' public fields
 * with references to the parts just made, so a part must exist before it is assigned. AddSprite
 * and AddBurst hold the setup the builders share. ObjectPoolService ties other templates together
 * by storing them in the pool component.
 */
#include "game/Content/LevelTemplates.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Animator.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/Content/BlockPartArt.h"
#include "game/Content/BoosterDecorationArt.h"
#include "game/Content/CharacterArt.h"
#include "game/Content/EffectTemplates.h"
#include "game/Content/FeelArt.h"
#include "game/Content/LayerIndex.h"
#include "game/Content/PortalAnimation.h"
#include "game/Content/ProceduralArt.h"
#include "game/Data/Localization.h"
#include "game/Data/ObjectPool.h"
#include "game/Game/AnimationController.h"
#include "game/Game/BlockController.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/FX/BlockFeel.h"
#include "game/Game/FX/PlayerFeel.h"
#include "game/Game/FX/SquashStretch.h"
#include "game/Game/FX/StarTrail.h"
#include "game/Game/FX/WallFeel.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/Game/PlayerDummy.h"
#include "game/Game/PlayerLitArea.h"
#include "game/Game/ReviveZone.h"
#include "game/Game/TutorialText.h"
#include "game/Game/Wall.h"

namespace Sparkwell::Content {
using namespace engine;

namespace {

// Adds a renderer with its sprite, sorting layer and order, and returns it so the caller can still
// set the draw mode or colour. Within one sorting layer a higher order draws in front.
SpriteRenderer* AddSprite(GameObject* go, std::shared_ptr<Sprite> sprite, const char* sortingLayer,
                          int order) {
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->SetSortingLayerName(sortingLayer);
    sr->sortingOrder = order;
    return sr;
}

// Makes a child particle system that neither loops nor starts by itself. Speed and size vary
// between half and full value, lifetime between 60% and 100%. JumpFX with life 0.45 therefore gets
// particles living 0.27 to 0.45 s.
ParticleSystem* AddBurst(GameObject* parent, const char* name, Color color, float speed, float size,
                         float life) {
    auto* go = GameObject::Create(name, parent->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = false;
    ps->main.playOnAwake = false;
    ps->main.duration = life;
    ps->main.startLifetime = MinMaxCurve(life * 0.6f, life);
    ps->main.startSpeed = MinMaxCurve(speed * 0.5f, speed);
    ps->main.startSize = MinMaxCurve(size * 0.5f, size);
    ps->main.startColor = MinMaxGradient(color);
    // In world space, particles stay where they were born instead of being dragged along by the
    // moving parent.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
    // With no steady rate, playing the system emits nothing unless a burst is added, as Player
    // does for DeathFX and PortalEffect2. The others need code that emits a number of particles.
    ps->emission.rateOverTime = 0;
    ps->shape.shapeType = ParticleSystemShapeType::Circle;
    ps->shape.radius = 0.3f;
    ps->colorOverLifetime.enabled = true;
    // Fades to the same colour at alpha 0, so the tint does not shift while the particles vanish.
    ps->colorOverLifetime.end = color.WithAlpha(0);
    ps->sizeOverLifetime.enabled = true;
    return ps;
}
}  // namespace

// A dynamic body with a sliced sprite and a one-unit box. The layer name matters: the player's
// revive and landing masks look for "Block", and a missing name would quietly put the block on
// layer 0.
Prefab LevelTemplates::Block() {
    return {"Block", [](Transform* parent) {
                auto* go = GameObject::Create("Block", parent);
                go->layer = Layer("Block");
                auto* sr = AddSprite(go, ProceduralArt::BoxSprite(false), "Blocks", 0);
                // Slicing keeps the sprite's border undistorted when a block is given another
                // size.
                sr->drawMode = SpriteDrawMode::Sliced;
                auto* rb = go->AddComponent<Rigidbody2D>();
                // Blocks float: no gravity, damped so a landing only nudges them.
                rb->SetGravityScale(0);
                rb->SetMass(2);
                rb->SetDrag(2);
                rb->SetAngularDrag(2);
                go->AddComponent<BoxCollider2D>()->SetSize({1, 1});
                auto* bc = go->AddComponent<Game::BlockController>();
                bc->sr = sr;
                auto* feel = go->AddComponent<Game::BlockFeel>();
                // BlockFeel gets its block and all its sprites here, so a new effect picture has
                // to be assigned in this list as well.
                feel->block = bc;
                feel->ringSprite = BlockPartArt::ThinRing();
                feel->sparkSprite = BlockPartArt::Sparkle();
                feel->glowSprite = BlockPartArt::Glow();
                feel->bombSprite = FeelArt::BombBadge();
                feel->dashSprite = FeelArt::Dash();
                feel->dashRingSprite = FeelArt::DashRing(16);
                return go;
            }};
}

// Has a collider but no rigidbody, which makes it static: blocks and the player bounce off or rest
// on it without moving it.
Prefab LevelTemplates::Wall() {
    return {"Wall", [](Transform* parent) {
                auto* go = GameObject::Create("Wall", parent);
                go->layer = Layer("Wall");
                // Tiling repeats the texture over a long wall instead of stretching it. Order -1
                // puts walls behind blocks, which use order 0 in the same sorting layer.
                AddSprite(go, ProceduralArt::WallSprite(), "Blocks", -1)->drawMode = SpriteDrawMode::Tiled;
                go->AddComponent<BoxCollider2D>();
                // The Game:: prefix is required, because inside this class plain Wall means the
                // template method.
                auto* wall = go->AddComponent<Game::Wall>();
                auto* feel = go->AddComponent<Game::WallFeel>();
                feel->wall = wall;
                feel->cracksSprite = FeelArt::Cracks();
                return go;
            }};
}

// An empty object without sprite, collider or script; it carries nothing but its name and
// position.
Prefab LevelTemplates::StarDummy() {
    return {"StarDummy", [](Transform* parent) { return GameObject::Create("StarDummy", parent); }};
}

// A trigger area with two helpers inside: a visible spot and a box above it that starts switched
// off. ReviveZone receives all three references, so nothing has to be searched for by name later.
Prefab LevelTemplates::ReviveZone() {
    return {"ReviveZone", [](Transform* parent) {
                auto* go = GameObject::Create("ReviveZone", parent);
                go->layer = Layer("Trigger");
                auto* poly = go->AddComponent<PolygonCollider2D>();
                // As a trigger the area reports overlaps without blocking anything. Its four
                // corners form a 4 by 4 square centred on the object.
                poly->SetIsTrigger(true);
                poly->SetPoints({{-2, -2}, {2, -2}, {2, 2}, {-2, 2}});
                auto* zone = go->AddComponent<Game::ReviveZone>();
                zone->collider = poly;
                auto* spot = GameObject::Create("SafeSpot", go->transform());
                AddSprite(spot, ProceduralArt::Disc(32, Color(0.4f, 1, 0.6f, 0.6f), 0.5f), "Background", 5);
                zone->safeSpot = spot->transform();
                auto* box = GameObject::Create("SafeBox", spot->transform());
                // The box is a child of the spot, so it follows when the spot is moved and stays
                // 1.2 units above it.
                box->transform()->SetLocalPosition({0, 1.2f, 0});
                // On the "Wall" layer the box counts as solid ground for the player's revive and
                // landing masks.
                box->layer = Layer("Wall");
                box->AddComponent<BoxCollider2D>()->SetSize({2, 0.4f});
                box->AddComponent<Game::ReviveBox>();
                AddSprite(box, ProceduralArt::WallSprite(), "Blocks", -1);
                // Inactive objects take no part in collisions or drawing, so the box has no effect
                // until it is activated through zone->safeBox.
                box->SetActive(false);
                zone->safeBox = box;
                return go;
            }};
}

// The star with its sparkle trail. The prefab is called StarCollectible but the object it creates
// is named "Star", which matters to code that looks objects up by name.
Prefab LevelTemplates::StarCollectible() {
    return {"StarCollectible", [](Transform* parent) {
                auto* go = GameObject::Create("Star", parent);
                go->layer = Layer("Collectible");
                auto* sr = AddSprite(go, ProceduralArt::Star(true), "FX", 0);
                sr->drawMode = SpriteDrawMode::Simple;
                auto* rb = go->AddComponent<Rigidbody2D>();
                // A kinematic body is not pulled by gravity or pushed by hits, yet still takes
                // part in trigger detection.
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                auto* c = go->AddComponent<CircleCollider2D>();
                c->SetRadius(0.6f);
                c->SetIsTrigger(true);
                auto* cc = go->AddComponent<Game::CollectibleController>();
                cc->effect = Game::CollectibleEffect::Star;
                auto* trailGo = GameObject::Create("StarTrail", go->transform());
                auto* trail = trailGo->AddComponent<ParticleSystem>();
                // A fixed seed makes the trail's random sizes and speeds come out the same on each
                // run.
                trail->SetRandomSeed(0x57A2u);
                trail->main.loop = false;
                trail->main.playOnAwake = false;
                trail->main.startLifetime = MinMaxCurve(0.25f, 0.5f);
                trail->main.startSpeed = MinMaxCurve(0, 0.4f);
                trail->main.startSize = MinMaxCurve(0.18f, 0.34f);
                trail->main.startColor = MinMaxGradient(Color(1, 0.85f, 0.3f, 1), Color(1, 1, 0.8f, 1));
                trail->main.maxParticles = 60;
                trail->main.simulationSpace = ParticleSystemSimulationSpace::World;
                // Rate 0 and no bursts: the system emits nothing by itself, so StarTrail is given
                // the reference to it below.
                trail->emission.rateOverTime = 0;
                trail->shape.radius = 0.05f;
                trail->colorOverLifetime.enabled = true;
                trail->colorOverLifetime.end = Color(1, 1, 1, 0);
                trail->sizeOverLifetime.enabled = true;
                trail->sizeOverLifetime.end = 0.2f;
                trail->renderer()->sprite = BlockPartArt::Sparkle();
                trail->renderer()->SetSortingLayerName("FX");
                auto* st = go->AddComponent<Game::StarTrail>();
                st->collectible = cc;
                st->trail = trail;
                return go;
            }};
}

// Builds the non-star pick-ups from one recipe, with name and colour chosen by the effect.
// LightWave gives the prefab name "LightWaveCollectible" and an object named "LightWave".
Prefab LevelTemplates::EffectCollectible(Game::CollectibleEffect effect) {
    using E = Game::CollectibleEffect;
    struct Look {
        const char* name;
        Color colour;
    };
    // An effect without its own entry, Star included, falls through to a white orb called
    // "Collectible". Add a line here when a new effect needs its own look.
    const Look look = effect == E::InfiniteJumps ? Look{"InfiniteJumps", Color(0.45f, 1, 0.55f, 1)}
                      : effect == E::HomingJumps ? Look{"HomingJumps", Color(1, 0.6f, 0.25f, 1)}
                      : effect == E::LightWave   ? Look{"LightWave", Color(1, 0.95f, 0.45f, 1)}
                      : effect == E::Taser       ? Look{"Taser", Color(0.4f, 0.85f, 1, 1)}
                                                 : Look{"Collectible", Color::white()};
    // effect and look are captured by value because the builder runs after this method has
    // returned; references to them would dangle. The name pointer stays valid since it points to a
    // string literal.
    return {std::string(look.name) + "Collectible", [effect, look](Transform* parent) {
                auto* go = GameObject::Create(look.name, parent);
                go->layer = Layer("Collectible");
                auto* glow = AddSprite(go, BlockPartArt::Glow(), "FX", 0);
                glow->color = look.colour.WithAlpha(0.8f);
                // The scale on the root multiplies into everything below it: the core ends at 1.4
                // * 0.45 = 0.63, the ring at 1.4 * 0.7 = 0.98, and the pick-up radius at 1.4 *
                // 0.45 = 0.63 units.
                go->transform()->SetLocalScale({1.4f, 1.4f, 1});
                auto* core = GameObject::Create("Core", go->transform());
                core->transform()->SetLocalScale({0.45f, 0.45f, 1});
                AddSprite(core, ProceduralArt::Disc(32, look.colour, 0.15f), "FX", 1);
                auto* ring = GameObject::Create("Ring", go->transform());
                ring->transform()->SetLocalScale({0.7f, 0.7f, 1});
                AddSprite(ring, BlockPartArt::ThinRing(), "FX", 2)->color = Color(1, 1, 1, 0.9f);
                auto* rb = go->AddComponent<Rigidbody2D>();
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                auto* c = go->AddComponent<CircleCollider2D>();
                c->SetRadius(0.45f);
                c->SetIsTrigger(true);
                go->AddComponent<Game::CollectibleController>()->effect = effect;
                return go;
            }};
}

Prefab LevelTemplates::PlayerDummy() {
    return {"PlayerDummy", [](Transform* parent) {
                auto* go = GameObject::Create("PlayerDummy", parent);
                go->layer = Layer("Player");
                auto* rb = go->AddComponent<Rigidbody2D>();
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                // Kinematic bodies normally report no collisions with static or other kinematic
                // bodies. Full contacts turn these on, so walls are noticed too.
                rb->SetUseFullKinematicContacts(true);
                go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
                go->AddComponent<Game::PlayerDummy>();
                return go;
            }};
}

// A level with nothing in it but a start marker at its origin. GameLevel keeps the marker's
// transform, so moving the marker moves the start.
Prefab LevelTemplates::GameLevelClean() {
    return {"GameLevel", [](Transform* parent) {
                auto* go = GameObject::Create("GameLevel", parent);
                auto* start = GameObject::Create("PlayerStart", go->transform());
                go->AddComponent<Game::GameLevel>()->playerStart = start->transform();
                return go;
            }};
}

// Puts the whole player together: body, squash objects and figure, booster decorations, taser
// area, camera focus, portal, effects and the hint label. PlayerController is added early because
// the later steps store their results in its fields, while the AnimationController and PlayerFeel
// need the squash component made in between.
Prefab LevelTemplates::Player() {
    return {"Player", [](Transform* parent) {
                auto* go = GameObject::Create("Player", parent);
                go->layer = Layer("Player");
                auto* rb = go->AddComponent<Rigidbody2D>();
                rb->SetGravityScale(3.75f);
                // Without this the circle would roll along the ground and turn the figure with it.
                rb->SetFreezeRotation(true);
                go->AddComponent<CircleCollider2D>()->SetRadius(0.5f);
                auto* pc = go->AddComponent<Game::PlayerController>();
                // The same four layers are used for landingRayMask below. A new solid layer has to
                // be added in both places, or landing and reviving will disagree about what is
                // ground.
                pc->reviveLayerMask = LayerMask::GetMask({"Block", "Wall", "Spike", "SolidLit"});

                // One material instance goes to both the figure and the AnimationController, so a
                // change made through the controller shows on the figure.
                auto material = std::make_shared<Material>("StickMan");
                // The squash pivots at the feet, on a picture-only object above the figure.
                auto* squashGo = GameObject::Create("FeelSquash", go->transform());
                // The two offsets cancel out. If kFeetY were -0.5, this object would sit at -0.5
                // and the figure at +0.5 inside it, leaving the figure in place while scaling
                // happens around the feet.
                squashGo->transform()->SetLocalPosition({0, CharacterArt::kFeetY, 0});
                // Sits between the squash and the figure, so a rotation given to it changes the
                // figure's angle without turning the axis of the squash.
                auto* unspin = GameObject::Create("FeelUnspin", squashGo->transform());
                auto* squash = squashGo->AddComponent<Game::SquashStretch>();
                auto* character = CharacterArt::Build(unspin->transform(), material);
                character->transform()->SetLocalPosition({0, -CharacterArt::kFeetY, 0});
                squash->unspin = unspin->transform();
                squash->figure = character->transform();
                squash->feet = -CharacterArt::kFeetY;
                auto* animC = character->AddComponent<Game::AnimationController>();
                // Relies on CharacterArt::Build having put an Animator on the returned object
                // itself, not on a child.
                animC->anim = character->GetComponent<Animator>();
                animC->rb2d = rb;
                animC->stickManMaterial = material;
                animC->landingRayMask = LayerMask::GetMask({"Block", "Wall", "Spike", "SolidLit"});
                animC->squash = squash;
                pc->character = character;
                pc->animC = animC;
                using Deco = BoosterDecorationArt::Style;
                // Collects the decorations of one style from the finished figure as Ref handles.
                // It must run after CharacterArt::Build, since it searches the objects made there.
                auto decorations = [character](Deco style) {
                    std::vector<Ref<GameObject>> out;
                    for (GameObject* o : BoosterDecorationArt::Find(character, style)) out.push_back(o);
                    return out;
                };
                pc->visualStyleObjects1 = decorations(Deco::MetalBoots);
                pc->visualStyleObjects2 = decorations(Deco::SpringShoes);
                pc->visualStyleObjects12 = decorations(Deco::Both);

                // The taser's reach: blocks it touches light while it is on.
                auto* area = GameObject::Create("LitArea", go->transform());
                int trigger = LayerMask::NameToLayer("Trigger");
                // If the layer is unknown, the area keeps the layer it was created with, as -1 is
                // not a valid index.
                if (trigger >= 0) area->layer = trigger;
                auto* areaCircle = area->AddComponent<CircleCollider2D>();
                areaCircle->SetIsTrigger(true);
                area->AddComponent<Game::PlayerLitArea>();
                auto* spark = AddSprite(area, BlockPartArt::ThinRing(), "FX", 0);
                spark->color = Color(0.45f, 0.9f, 1, 0.85f);
                area->transform()->SetLocalScale({3, 3, 1});  // 1.5 units round the player
                // The local radius of 0.5 is multiplied by the scale of 3, which gives the 1.5
                // units. The ring and the glow grow by the same scale, so picture and reach change
                // together.
                areaCircle->SetRadius(0.5f);
                auto* zap = GameObject::Create("Glow", area->transform());
                AddSprite(zap, BlockPartArt::Glow(), "FX", -1)->color = Color(0.4f, 0.85f, 1, 0.45f);
                // Off from the start: neither the collider nor the ring works until the object is
                // activated through pc->litArea.
                area->SetActive(false);
                pc->litArea = area;

                auto* focus = GameObject::Create("CamFocus", go->transform());
                pc->camFocus = focus->transform();

                pc->portal = PortalAnimation::Build(go);
                // Added after the squash, whose component it shares with the AnimationController.
                auto* feel = go->AddComponent<Game::PlayerFeel>();
                feel->player = pc;
                feel->squash = squash;
                feel->ringSprite = BlockPartArt::ThinRing();
                feel->sparkSprite = BlockPartArt::Sparkle();

                pc->jumpFX = AddBurst(go, "JumpFX", Color(1, 1, 1, 0.8f), 2.5f, 0.25f, 0.45f);
                pc->jumpShoesFX = AddBurst(go, "JumpShoesFX", Color(0.5f, 1, 0.6f, 0.9f), 4, 0.3f, 0.5f);
                pc->metalBootsFX = AddBurst(go, "MetalBootsFX", Color(0.8f, 0.85f, 1, 0.9f), 3, 0.3f, 0.4f);
                pc->deathFX = AddBurst(go, "DeathFX", Color(1, 0.35f, 0.35f, 1), 8, 0.55f, 0.9f);
                // Unlike the jump effects, this one carries its own burst, so a plain Play throws
                // out 48 particles at time 0.
                pc->deathFX->emission.bursts.push_back({0, 48, 1, 0.01f});
                pc->portalEffect = AddBurst(go, "PortalEffect", Color(0.6f, 0.9f, 1, 1), 5, 0.45f, 0.7f);
                pc->portalEffect2 = AddBurst(go, "PortalEffect2", Color(1, 1, 1, 0.9f), 2, 0.7f, 0.6f);
                pc->portalEffect2->emission.bursts.push_back({0, 18, 1, 0.01f});

                auto* label = GameObject::Create("JumpMaxText", go->transform());
                auto* tm = label->AddComponent<TextMesh>();
                // The text is looked up in the current language at the moment the player is built.
                tm->text = Sparkwell::Data::Localization::Text("Player_NoJumps");
                tm->fontSize = 6;
                tm->characterSize = 1;
                tm->anchor = TextAnchor::MiddleCenter;
                tm->color = Color(1, 0.85f, 0.4f, 1);
                tm->SetSortingLayerName("UI");
                // Hidden after its text and style are set; the controller keeps the TextMesh to
                // reach it later.
                label->SetActive(false);
                pc->jumpMaxText = tm;
                return go;
            }};
}

// A bare world-space text with no content yet. Anchored at the lower left, it grows to the right
// and upwards from its position as the text gets longer.
Prefab LevelTemplates::TutorialText() {
    return {"TutorialText", [](Transform* parent) {
                auto* go = GameObject::Create("TutorialText", parent);
                auto* tm = go->AddComponent<TextMesh>();
                tm->anchor = TextAnchor::LowerLeft;
                tm->color = Color(1, 1, 1, 0.95f);
                tm->SetSortingLayerName("UI");
                go->AddComponent<Game::TutorialText>()->tutorialText = tm;
                return go;
            }};
}

// Hands the pool its templates. Nothing is instantiated at this point, because a Prefab is just a
// recipe that the pool can run when it needs an object.
Prefab LevelTemplates::ObjectPoolService() {
    return {"ObjectPool", [](Transform* parent) {
                auto* go = GameObject::Create("ObjectPool", parent);
                auto* pool = go->AddComponent<Data::ObjectPool>();
                pool->litAreaTemplate = EffectTemplates::LitArea();
                pool->lightUpFXTemplate = EffectTemplates::LightUpFX();
                pool->celebrationFXTemplate = EffectTemplates::CelebrationFX();
                // Calls the method of this class, not the component Game::TutorialText that the
                // resulting object carries.
                pool->tutorialTextTemplate = TutorialText();
                pool->starPickupFXTemplate = EffectTemplates::StarPickupFX();
                return go;
            }};
}

}  // namespace Sparkwell::Content
