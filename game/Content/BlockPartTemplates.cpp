/*
 * Describes the child objects a block is assembled from, each as a prefab: a name and a builder
 * that creates the object under a given parent. Nothing is created until a builder runs, and each
 * run makes new objects. The builders add the engine components and store pointers to them in the
 * part's controller, so the controller need not search for them. Sorting orders are shared between
 * the parts: on "Blocks" the pivot line is at -1, the fill at 0, the outline at 1 and the icons at
 * 3 to 5, and on "Background" the field's disc is at 5 with its particles at 6.
 */
#include "game/Content/BlockPartTemplates.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PointEffector2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Content/BlockPartArt.h"
#include "game/Content/LayerIndex.h"
#include "game/Content/ProceduralArt.h"
#include "game/Game/EffectorController.h"
#include "game/Game/ExplodePartsController.h"
#include "game/Game/LineMesher.h"
#include "game/Game/PivotRotator.h"
#include "game/Game/ShapeMesh.h"
#include "game/Game/SpikeController.h"
#include "game/Game/SpikeRoundController.h"

namespace Sparkwell::Content {
using namespace engine;
using Data::ArrowType;

namespace {

// Puts the picture on a child of its own, so the scale touches nothing else. The arrow pictures
// are one unit across, which makes `scale` their size in the parent's units. The renderer is
// returned so that a caller can replace the default tint.
SpriteRenderer* Glyph(GameObject* parent, const char* name, std::shared_ptr<Sprite> sprite, float scale,
                      int order) {
    auto* go = GameObject::Create(name, parent->transform());
    go->transform()->SetLocalScale({scale, scale, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->SetSortingLayerName("Blocks");
    sr->sortingOrder = order;
    sr->color = Color(1, 1, 1, 0.85f);
    return sr;
}

// Attracting fields draw dots streaming in from their rim; repelling ones rings spreading out.
ParticleSystem* FieldParticles(GameObject* parent, const char* name, bool inwards) {
    auto* go = GameObject::Create(name, parent->transform());
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->main.loop = true;
    ps->main.duration = 2;
    // Local space makes particles already in flight travel with the block instead of trailing
    // behind it.
    ps->main.simulationSpace = ParticleSystemSimulationSpace::Local;
    ps->shape.shapeType = ParticleSystemShapeType::Circle;
    ps->colorOverLifetime.enabled = true;
    ps->sizeOverLifetime.enabled = true;
    auto* r = ps->renderer();
    r->SetSortingLayerName("Background");
    r->sortingOrder = 6;
    // The start size is the field's radius; these scale it down to the particle's own size.
    if (inwards) {
        ps->main.startLifetime = 1.2f;
        // A negative speed sends particles from the rim towards the centre, about 2.6 units in a
        // lifetime of 1.2. At 24 a second some 29 are alive at once, well under the cap of 60.
        ps->main.startSpeed = -2.2f;
        ps->main.maxParticles = 60;
        ps->emission.rateOverTime = 24;
        // Zero thickness emits from the edge of the circle alone, not from its area.
        ps->shape.radiusThickness = 0;
        ps->colorOverLifetime.start = Color(1, 1, 1, 0.2f);
        ps->colorOverLifetime.end = Color(1, 1, 1, 0.9f);
        // For a field of radius 4 a dot shrinks from 0.4 to 0.12 on its way in, while its alpha
        // rises.
        ps->sizeOverLifetime.start = 0.1f;
        ps->sizeOverLifetime.end = 0.03f;
        r->sprite = BlockPartArt::Glow();
    } else {
        ps->main.startLifetime = 1.6f;
        // The rings do not move: they appear practically at the centre and spread only by growing.
        ps->main.startSpeed = 0;
        ps->main.maxParticles = 20;
        ps->emission.rateOverTime = 2.5f;
        ps->shape.radius = 0.01f;
        ps->colorOverLifetime.start = Color(1, 1, 1, 0.55f);
        ps->colorOverLifetime.end = Color(1, 1, 1, 0);
        ps->sizeOverLifetime.start = 0.1f;
        // The ring picture is one unit across, so twice the radius is the field's full width: with
        // radius 4 a ring grows from 0.4 to 8 and has faded out when it gets there.
        ps->sizeOverLifetime.end = 2;
        r->sprite = BlockPartArt::ThinRing();
    }
    return ps;
}
}  // namespace

Prefab BlockPartTemplates::ShapeMesh() {
    return {"ShapeMesh", [](Transform* parent) {
                auto* go = GameObject::Create("ShapeMesh", parent);
                auto* mf = go->AddComponent<MeshFilter>();
                auto* mr = go->AddComponent<MeshRenderer>();
                mr->SetSortingLayerName("Blocks");
                mr->sortingOrder = 0;
                // Each build makes its own material, so changing the fill of one block leaves the
                // others as they are.
                mr->SetSharedMaterial(std::make_shared<Material>("Fill"));
                // The Game:: prefix is needed, because inside this function the plain name means
                // the function itself.
                auto* sm = go->AddComponent<Game::ShapeMesh>();
                sm->mf = mf;
                sm->mr = mr;
                return go;
            }};
}

Prefab BlockPartTemplates::LineMesher() {
    return {"LineMesher", [](Transform* parent) {
                auto* go = GameObject::Create("LineMesher", parent);
                auto* mf = go->AddComponent<MeshFilter>();
                auto* mr = go->AddComponent<MeshRenderer>();
                mr->SetSortingLayerName("Blocks");
                // One above the fill's order of 0, so the outline covers the edge of the fill.
                mr->sortingOrder = 1;
                mr->SetSharedMaterial(std::make_shared<Material>("Outline", Color::white(),
                                                                 ProceduralArt::OutlineTexture(false)));
                auto* lm = go->AddComponent<Game::LineMesher>();
                lm->mf = mf;
                lm->mr = mr;
                return go;
            }};
}

Prefab BlockPartTemplates::Spikes() {
    return {"Spikes", [](Transform* parent) {
                auto* go = GameObject::Create("Spikes", parent);
                go->layer = Layer("Spike");
                // A quarter turn: the strip's own x runs across the side it guards.
                go->transform()->SetLocalRotation(90);
                auto* sr = go->AddComponent<SpriteRenderer>();
                // Sliced drawing lets the strip be resized through the renderer without stretching
                // its ends.
                sr->drawMode = SpriteDrawMode::Sliced;
                // The renderer starts switched off and without a sprite, but the collider exists
                // from the start.
                sr->SetEnabled(false);
                auto* box = go->AddComponent<BoxCollider2D>();
                auto* sc = go->AddComponent<Game::SpikeController>();
                sc->sr = sr;
                sc->col = box;
                return go;
            }};
}

Prefab BlockPartTemplates::SpikesRound() {
    return {"SpikesRound", [](Transform* parent) {
                auto* go = GameObject::Create("SpikesRound", parent);
                go->layer = Layer("Spike");
                // This part has a collider and no renderer of its own; the controller receives the
                // polygon to work with.
                auto* poly = go->AddComponent<PolygonCollider2D>();
                go->AddComponent<Game::SpikeRoundController>()->p = poly;
                return go;
            }};
}

Prefab BlockPartTemplates::Effector() {
    return {"Effector", [](Transform* parent) {
                auto* go = GameObject::Create("Effector", parent);
                go->layer = Layer("Trigger");
                // Its own body, so the field never becomes part of the block's body.
                auto* rb = go->AddComponent<Rigidbody2D>();
                // A kinematic body is not moved by forces, so the field cannot be pushed off its
                // block.
                rb->SetBodyType(RigidbodyType2D::Kinematic);
                auto* circle = go->AddComponent<CircleCollider2D>();
                // Both flags are needed: as a trigger the circle lets bodies pass through, and
                // only colliders marked for effector use pass the effector's force on.
                circle->SetIsTrigger(true);
                circle->SetUsedByEffector(true);
                auto* pe = go->AddComponent<PointEffector2D>();
                // The force stays the same across the field instead of weakening with distance.
                pe->SetForceMode(EffectorForceMode2D::Constant);
                auto* sr = go->AddComponent<SpriteRenderer>();
                sr->SetSprite(BlockPartArt::FieldDisc());
                // Lets the disc be resized through the renderer, without scaling the transform
                // that also carries the particle children.
                sr->drawMode = SpriteDrawMode::Sliced;
                sr->SetSortingLayerName("Background");
                sr->sortingOrder = 5;
                sr->color = Color(1, 1, 1, 0.8f);
                auto* ec = go->AddComponent<Game::EffectorController>();
                ec->col = circle;
                ec->effector = pe;
                ec->sr = sr;
                // Both particle systems are always built, since the template does not know which
                // way the field will act; the controller holds one for each direction.
                ec->attractParticles = FieldParticles(go, "AttractParticles", true);
                ec->deflectParticles = FieldParticles(go, "DeflectParticles", false);
                return go;
            }};
}

Prefab BlockPartTemplates::PivotRotator() {
    return {"Pivot Rotator", [](Transform* parent) {
                auto* go = GameObject::Create("Pivot Rotator", parent);
                auto* line = go->AddComponent<LineRenderer>();
                // Points are read in the object's own space, so the line turns and moves with it.
                line->useWorldSpace = false;
                line->SetWidth(0.12f);
                line->startColor = line->endColor = Color(1, 1, 1, 0.45f);
                line->SetSortingLayerName("Blocks");
                line->sortingOrder = -1;
                auto* pivot = GameObject::Create("Pivot", go->transform());
                // The marker's scale sits on this child, which leaves the line on the parent
                // unscaled.
                pivot->transform()->SetLocalScale({0.6f, 0.6f, 1});
                auto* marker = pivot->AddComponent<SpriteRenderer>();
                marker->SetSprite(BlockPartArt::PivotMarker());
                marker->SetSortingLayerName("Blocks");
                marker->sortingOrder = 5;
                marker->color = Color(1, 1, 1, 0.7f);
                auto* pr = go->AddComponent<Game::PivotRotator>();
                pr->pivot = pivot->transform();
                pr->line = line;
                return go;
            }};
}

Prefab BlockPartTemplates::ExplodeParts() {
    return {"ExplodeParts", [](Transform* parent) {
                auto* go = GameObject::Create("ExplodeParts", parent);
                // The fragments wait here, hidden and out of the physics world, until the explosion.
                auto* pivot = GameObject::Create("PartsPivot", go->transform());
                pivot->SetActive(false);
                // The controller sits on the outer object, which stays active, so it can still run
                // while everything under the pivot is switched off.
                go->AddComponent<Game::ExplodePartsController>()->partsPivot = pivot->transform();
                return go;
            }};
}

// The icons follow from words found in the type's name, so a name with both "Move" and "Rotate"
// gets both, and one with none of the four words gives an empty object. Changing the text of a
// type name therefore changes what is drawn.
Prefab BlockPartTemplates::Arrow(ArrowType type) {
    const std::string name = "Arrow" + std::string(Data::ArrowTypeName(type));
    return {
        name, [type, name](Transform* parent) {
            auto* go = GameObject::Create(name, parent);
            const std::string n(Data::ArrowTypeName(type));
            bool move = n.find("Move") != std::string::npos;
            bool rotate = n.find("Rotate") != std::string::npos;
            bool attract = n.find("Attract") != std::string::npos;
            bool repel = n.find("Repel") != std::string::npos;
            // Around a move arrow the ring grows so that the arrow fits inside: at 1.5 its inner
            // edge lies about 0.40 from the centre, while the 0.8 arrow reaches 0.34. At 1.1 the
            // inner edge would be at only 0.29.
            if (rotate) Glyph(go, "Rotate", BlockPartArt::RotateArrow(), move ? 1.5f : 1.1f, 4);
            if (attract || repel) {
                // The field itself stays hidden until the block is touched, so its icon has to
                // say what it is from afar: large, on a dark disc that reads on every colour.
                const float size = move || rotate ? 1.25f : 1.7f;
                // The glow is white, so tinting it black makes the dark disc. At 1.25 times the
                // icon's size, 2.125 for an icon of 1.7, it shows around the chevrons, and order 3
                // keeps it beneath them.
                Glyph(go, "FieldBacking", BlockPartArt::Glow(), size * 1.25f, 3)->color =
                    Color(0, 0, 0, 0.55f);
                // Should a name contain both words, the attracting icon is the one drawn.
                Glyph(go, attract ? "Attract" : "Repel", BlockPartArt::FieldArrows(attract), size, 4)->color =
                    Color(1, 1, 1, 0.95f);
            }
            if (move) Glyph(go, "Move", BlockPartArt::MoveArrow(), 0.8f, 5);
            return go;
        }};
}

}  // namespace Sparkwell::Content
