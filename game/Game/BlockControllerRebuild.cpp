/*
 * Brings a block's child parts, collider and body into line with its settings. Each step follows
 * the same pattern: keep the part that exists, create it if it is missing, and destroy it if the
 * settings no longer ask for it, so the whole pass can be repeated at will. The steps share the
 * block's fields and some of them correct these, so later steps work on the corrected values.
 * Geometry flows from the shape mesh and the explosion controller into the collider, the outline
 * and the corner dots.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/SpriteAssets.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/BlockControllerParts.h"
#include "game/Game/DestroyPart.h"
#include "game/Game/EffectorController.h"
#include "game/Game/ExplodePartsController.h"
#include "game/Game/LineMesher.h"
#include "game/Game/PivotRotator.h"
#include "game/Game/ShapeMesh.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
const char* const kPolyDotTag = "PolyDot";
}  // namespace

// The order matters. ValidateColor clears flags that the later steps read, and ValidateShape takes
// the polygon outline from the mesh that ValidateShapeMesh provides. The explosion controller is
// created after the shape step, so the first pass of an exploding box still draws a plain outline
// and a later pass adds the inner edges.
void BlockController::ValidateEntireBlock() {
    ValidateColor();
    ValidateShapeMesh();
    ValidateShape();
    ValidateEffector();
    ValidateOverlayArrows();
    ValidateSpikes();
    ValidateExplode();
    ValidatePivotRotate();
    LightToggle(false);
    ToggleEffector(false);
}

// The rebuild comes first because it creates the mesh that takes the points. A box has no mesh, so
// its points are ignored.
void BlockController::SetPolyPoints(const std::vector<Vector3>& points) {
    ValidateEntireBlock();
    if (shapeMesh) shapeMesh->SetPoints(points);
}

void BlockController::ValidateColor() {
    auto* sa = Data::SpriteAssets::Instance();
    int n = sa ? sa->paletteSize() : 0;
    if (n > 0) {
        // With a palette of 5, index 7 becomes 4 and -1 becomes 0. Without a palette, index and
        // colour stay as they are.
        colorIdx = std::clamp(colorIdx, 0, n - 1);
        color = sa->GetColorFromScheme(0, colorIdx);
    }
    // Only boxes can explode, and an exploding box gives up spikes, movement, rotation and
    // effector. These are field changes, so switching useExplode off later does not bring the old
    // settings back.
    if (shape != ShapeType::Box) useExplode = false;
    if (shape == ShapeType::Box && useExplode) {
        topSpikes.useSpikes = botSpikes.useSpikes = leftSpikes.useSpikes = rightSpikes.useSpikes = false;
        useRotation = useMove = useEffector = false;
    }
    if (auto* rb = rb2d()) {
        rb->SetBodyType(isKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        // By default a kinematic body gets no contacts with static or other kinematic bodies; this
        // turns them on.
        rb->SetUseFullKinematicContacts(true);
        rb->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    }
}

void BlockController::ValidateShapeMesh() {
    std::vector<ShapeMesh*> meshes = OwnParts<ShapeMesh>();
    // With several meshes there is no telling which one is current, so all of them go and a circle
    // or polygon gets a new one below.
    if (meshes.size() > 1) {
        for (ShapeMesh* m : meshes) DestroyPart(m->gameObject());
        meshes.clear();
        shapeMesh = nullptr;
    }
    // A box adopts a leftover mesh too, so that the branch below can find and destroy it.
    if (!shapeMesh && !meshes.empty()) shapeMesh = meshes.front();
    if (!sr) sr = GetComponent<SpriteRenderer>();
    if (shape == ShapeType::Box) {
        if (sr) sr->SetEnabled(true);
        if (shapeMesh) DestroyPart(shapeMesh->gameObject());
        shapeMesh = nullptr;
    } else {
        // The mesh draws circles and polygons, so the block's own sprite is hidden.
        if (sr) sr->SetEnabled(false);
        if (FindOrClonePart(shapeMesh, &Data::TemplateAssets::shapeMesh)) {
            shapeMesh->gameObject()->SetActive(true);
            if (shape == ShapeType::Circle) {
                shapeMesh->SetupCircle(circleRadius);
            } else {
                shapeMesh->SetupPolygon();
            }
            shapeMesh->SetColor(colorIdx);
        }
    }
    ValidatePolyDots();
}

// Keeps one dot on each corner: every polygon point, or the four corners of a box plus both ends
// of each explosion edge. An exploding box with 3 edges has 4 + 6 = 10 dots, a circle none.
void BlockController::ValidatePolyDots() {
    std::erase_if(polyDots, [](const Ref<SpriteRenderer>& d) { return !d; });
    // Tagged dots that exist as children but are not in the list are taken over, otherwise they
    // would stay behind as duplicates.
    for (SpriteRenderer* s : OwnParts<SpriteRenderer>())
        if (s->gameObject()->CompareTag(kPolyDotTag) &&
            std::find(polyDots.begin(), polyDots.end(), s) == polyDots.end())
            polyDots.push_back(s);

    std::vector<Vector2> positions;
    if (shape == ShapeType::Polygon && shapeMesh) {
        for (const Vector3& p : shapeMesh->GetPolygonPoints()) positions.push_back(p);
    } else if (shape == ShapeType::Box) {
        // Corners run counterclockwise from the top right: a 2 by 1 box gives (1, 0.5), (-1, 0.5),
        // (-1, -0.5), (1, -0.5).
        float hx = boxSize.x / 2, hy = boxSize.y / 2;
        positions = {{hx, hy}, {-hx, hy}, {-hx, -hy}, {hx, -hy}};
        if (useExplode && explodeController)
            for (const Edge& e : explodeController->GetEdges()) {
                positions.push_back(e.start);
                positions.push_back(e.end);
            }
    }
    if (positions.empty()) {
        for (auto& d : polyDots) DestroyPart(d->gameObject());
        polyDots.clear();
        return;
    }
    auto* sa = Data::SpriteAssets::Instance();
    while (polyDots.size() < positions.size()) {
        GameObject* go = GameObject::Create("PolyDot", transform());
        go->transform()->SetLocalScale({0.35f, 0.35f, 1});
        auto* dot = go->AddComponent<SpriteRenderer>();
        if (sa) dot->SetSprite(sa->polyDot);
        dot->SetSortingLayerName("Blocks");
        dot->sortingOrder = 3;
        polyDots.push_back(dot);
    }
    while (polyDots.size() > positions.size()) {
        DestroyPart(polyDots.back()->gameObject());
        polyDots.pop_back();
    }
    // Reused dots get everything set again, since the corner they stand for or the block's colour
    // may have changed.
    for (size_t i = 0; i < polyDots.size(); ++i) {
        SpriteRenderer* dot = polyDots[i].get();
        dot->gameObject()->tag = kPolyDotTag;
        dot->transform()->SetLocalPosition({positions[i].x, positions[i].y, 0});
        dot->transform()->SetAsLastSibling();
        dot->color = color;
    }
}

// Returns the collider that matches the shape, replacing any other kind. ValidateShape relies on
// this match for its static casts.
Collider2D* BlockController::EnsureColliderType() {
    auto wanted = [this](Collider2D* c) -> bool {
        switch (shape) {
            case ShapeType::Box:
                return dynamic_cast<BoxCollider2D*>(c) != nullptr;
            case ShapeType::Circle:
                return dynamic_cast<CircleCollider2D*>(c) != nullptr;
            case ShapeType::Polygon:
                return dynamic_cast<PolygonCollider2D*>(c) != nullptr;
        }
        return false;
    };
    Collider2D* c = col ? col.get() : GetComponent<Collider2D>();
    if (c && wanted(c)) return col = c, c;
    // Removal is immediate because the new collider is added in this same call, and the old one
    // must not exist beside it.
    for (Collider2D* old : gameObject()->GetComponents<Collider2D>()) DestroyImmediate(old);
    switch (shape) {
        case ShapeType::Box:
            c = gameObject()->AddComponent<BoxCollider2D>();
            break;
        case ShapeType::Circle:
            c = gameObject()->AddComponent<CircleCollider2D>();
            break;
        case ShapeType::Polygon:
            c = gameObject()->AddComponent<PolygonCollider2D>();
            break;
    }
    col = c;
    return c;
}

void BlockController::ValidateShape() {
    if (FindOrClonePart(lineMesher, &Data::TemplateAssets::lineMesher)) {
        lineMesher->transform()->SetLocalPosition({});
        lineMesher->transform()->SetLocalRotation(0);
    }

    Collider2D* c = EnsureColliderType();
    if (!c) return;
    if (shape == ShapeType::Polygon) {
        auto* pc = static_cast<PolygonCollider2D*>(c);
        std::vector<Vector2> outline;
        float size = 0;
        if (shapeMesh) {
            for (const Vector3& p : shapeMesh->GetPolygonPoints()) outline.push_back(p);
            size = shapeMesh->GetSize();
        }
        pc->SetPoints(outline);
        // The mesh size counts as a half extent: a size of 3 gives a 6 by 6 box. A polygon's
        // boxSize is therefore derived, and a value set by hand is overwritten.
        boxSize = {2 * size, 2 * size};
        if (lineMesher && shapeMesh) lineMesher->MakePolygon(shapeMesh->points, colorIdx);
        if (sr) sr->size = boxSize;
    } else if (shape == ShapeType::Circle) {
        auto* cc = static_cast<CircleCollider2D*>(c);
        // A radius below 0.1 counts as not set and is read from the collider instead.
        if (circleRadius < 0.1f) {
            circleRadius = cc->radius();
        } else {
            cc->SetRadius(circleRadius);
        }
        if (lineMesher) {
            // A circle uses topSpikes alone for its spikes. Without them the range passed is
            // empty, from 1 to 1.
            if (topSpikes.useSpikes) {
                lineMesher->MakeCircle(circleRadius, topSpikes.minRange, topSpikes.maxRange, colorIdx);
            } else {
                lineMesher->MakeCircle(circleRadius, 1, 1, colorIdx);
            }
        }
        if (sr) sr->size = {2 * circleRadius, 2 * circleRadius};
    } else {
        auto* bc = static_cast<BoxCollider2D*>(c);
        // The test is on the squared length: 0.2 by 0.2 gives 0.08 and counts as not set, so the
        // collider's size is used, while 0.3 by 0.2 gives 0.13 and is applied.
        if (boxSize.sqrMagnitude() < 0.1f) {
            boxSize = bc->size();
        } else {
            bc->SetSize(boxSize);
        }
        if (lineMesher) {
            if (useExplode && explodeController) {
                lineMesher->MakeExploding(boxSize, explodeController->GetEdges(), colorIdx);
            } else {
                lineMesher->MakeQuad(boxSize, {topSpikes, botSpikes, leftSpikes, rightSpikes}, colorIdx);
            }
        }
        if (sr) sr->size = boxSize;
    }
}

void BlockController::ValidateEffector() {
    std::vector<EffectorController*> found = OwnParts<EffectorController>();
    if (!effector2D && !found.empty()) effector2D = found.front();
    // One effector is kept and the extra ones go, even when the block turns out to need none.
    for (EffectorController* e : found)
        if (e != effector2D.get()) DestroyPart(e->gameObject());
    if (!useEffector) {
        if (effector2D) DestroyPart(effector2D->gameObject());
        effector2D = nullptr;
        return;
    }
    if (FindOrClonePart(effector2D, &Data::TemplateAssets::effector))
        effector2D->Setup(effectorRadius, effectorPower, color, damper);
}

// Power above 0 repels; 0 or less attracts. Move with an effector of power -3 gives MoveAttract.
// With all three flags false the result is still Repel or Attract, so callers must check first
// that one is set.
Data::ArrowType BlockController::GetArrowType(bool move, bool rotate, bool effector, float power) {
    using Data::ArrowType;
    const bool repel = power > 0;
    if (move && rotate && effector) return repel ? ArrowType::MoveRotateRepel : ArrowType::MoveRotateAttract;
    if (move && rotate) return ArrowType::MoveRotate;
    if (move && effector) return repel ? ArrowType::MoveRepel : ArrowType::MoveAttract;
    if (move) return ArrowType::Move;
    if (rotate && effector) return repel ? ArrowType::RotateRepel : ArrowType::RotateAttract;
    if (rotate) return ArrowType::Rotate;
    return repel ? ArrowType::Repel : ArrowType::Attract;
}

void BlockController::ValidateOverlayArrows() {
    if (!useMove && !useRotation && !useEffector) {
        if (arrow) DestroyPart(arrow->gameObject());
        arrow = nullptr;
        return;
    }
    Data::ArrowType wanted = GetArrowType(useMove, useRotation, useEffector, effectorPower);
    // The null test is needed because arrowType has a value even before any arrow exists. It also
    // makes the next pass try again after a missing template.
    if (wanted != arrowType || !arrow) {
        if (arrow) DestroyPart(arrow->gameObject());
        arrow = nullptr;
        arrowType = wanted;
        Data::TemplateAssets* t = Data::TemplateAssets::Instance();
        const Prefab* prefab = t ? t->ArrowToTemplate(wanted) : nullptr;
        if (!prefab || !*prefab) {
            Log::Error("can't find arrow for type: " + std::string(Data::ArrowTypeName(wanted)));
            return;
        }
        GameObject* go = Instantiate(*prefab, transform());
        if (!go) return;
        go->transform()->SetPosition(transform()->position());
        go->transform()->SetRotation(0);
        arrow = go->transform();
    }
    if (useMove) {
        Vector2 d = direction.normalized();
        // The added 90 degrees fit an arrow that points down when unrotated: direction (0, -1)
        // gives -90 + 90 = 0, and (1, 0) gives 90.
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg + 90;
        // A local direction turns with the block, while a world direction ignores the block's own
        // rotation.
        if (localDirection) {
            arrow->SetLocalRotation(angle);
        } else {
            arrow->SetRotation(angle);
        }
    }
    // The arrow is mirrored for a rotateSpeed of 0 or more and left as drawn for a negative one.
    if (useRotation) arrow->SetLocalScale(rotateSpeed < 0 ? Vector3{1, 1, 1} : Vector3{-1, 1, 1});
    if (useEffector) arrow->SetLocalPosition({});
}

void BlockController::ValidateExplode() {
    // ValidateColor has already cleared useExplode for other shapes, so changing a box into a
    // circle also ends up here and removes the controller.
    if (!useExplode) {
        if (explodeController) DestroyPart(explodeController->gameObject());
        explodeController = nullptr;
        return;
    }
    if (!FindOrClonePart(explodeController, &Data::TemplateAssets::explodeParts)) return;
    explodeController->SetSize(boxSize, colorIdx);
    explodeController->SetExplosionParts();
}

// Pivot rotation forces the block to be kinematic, whatever was set. Switching it off makes the
// block dynamic again only if a rotator was there to remove; otherwise isKinematic keeps its
// value.
void BlockController::ValidatePivotRotate() {
    if (usePivotRotation) {
        isKinematic = true;
        FindOrClonePart(pivotRotator, &Data::TemplateAssets::pivotRotator);
    } else if (pivotRotator) {
        DestroyPart(pivotRotator->gameObject());
        pivotRotator = nullptr;
        isKinematic = false;
    }
}

}  // namespace Sparkwell::Game
