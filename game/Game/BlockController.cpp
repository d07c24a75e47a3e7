#include "game/Game/BlockController.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/SpriteAssets.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlackHoleController.h"
#include "game/Game/CameraFocus.h"
#include "game/Game/DestroyPart.h"
#include "game/Game/EffectorController.h"
#include "game/Game/ExplodePartsController.h"
#include "game/Game/FX/CelebrationFX.h"
#include "game/Game/FX/LightUpFX.h"
#include "game/Game/GameLevel.h"
#include "game/Game/LineMesher.h"
#include "game/Game/PivotRotator.h"
#include "game/Game/PlayerController.h"
#include "game/Game/PlayerDummy.h"
#include "game/Game/PlayerLitArea.h"
#include "game/Game/ShapeMesh.h"
#include "game/Game/SpikeController.h"
#include "game/Game/SpikeRoundController.h"
#include "game/Game/VirtualCameraController.h"
#include "game/Game/WinConditionChecker.h"
#include "game/HyperCasual/GameStats.h"
#include "game/HyperCasual/HapticFeedback.h"
#include "game/HyperCasual/StatisticsService.h"
#include "game/Sound/ArpeggioPlayer.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
const char* const kPolyDotTag = "PolyDot";

GameObject* Clone(const Prefab& prefab, Transform* parent) {
    GameObject* go = prefab ? Instantiate(prefab, parent) : nullptr;
    if (go) {
        go->transform()->SetLocalPosition({});
        go->transform()->SetLocalRotation(0);
    }
    return go;
}

Data::TemplateAssets* Templates() { return Data::TemplateAssets::Instance(); }
}  // namespace

template <class T>
std::vector<T*> BlockController::OwnParts() const {
    std::vector<T*> out;
    for (T* t : gameObject()->GetComponentsInChildren<T>(true))
        if (!t->gameObject()->destroyRequested() &&
            t->gameObject()->template GetComponentInParent<BlockController>() == this)
            out.push_back(t);
    return out;
}

Rigidbody2D* BlockController::rb2d() {
    if (!_rb2d) _rb2d = GetComponent<Rigidbody2D>();
    return _rb2d.get();
}

Rect BlockController::worldRect() const {
    Vector3 p = transform()->position();
    Vector2 size;
    if (sr) {
        Vector3 s = sr->bounds().size();
        size = {s.x, s.y};
    } else if (col) {
        size = col->bounds().size();
    }
    return Rect(p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y);
}

bool BlockController::IsBomb() const {
    return explodeController &&
           std::any_of(explodeController->parts.begin(), explodeController->parts.end(),
                       [](const Ref<BlockController>& b) { return static_cast<bool>(b); });
}

std::vector<BlockController*> BlockController::ExplosionParts() const {
    std::vector<BlockController*> out;
    if (explodeController)
        for (auto& p : explodeController->parts)
            if (p) out.push_back(p.get());
    return out;
}

bool BlockController::HasSpikes() const {
    auto active = [](const Behaviour* b) { return b->isActiveAndEnabled(); };
    auto strips = OwnParts<SpikeController>();
    auto arcs = OwnParts<SpikeRoundController>();
    return std::any_of(strips.begin(), strips.end(), active) || std::any_of(arcs.begin(), arcs.end(), active);
}

void BlockController::Awake() {
    col = GetComponent<Collider2D>();
    joints = gameObject()->GetComponents<Joint2D>();
    connectedBlocks.clear();
    SetLit(false);
    ValidateEntireBlock();
    ToggleEffector(false);
    if (auto* rb = rb2d()) rb->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
}

void BlockController::Start() {
    for (Joint2D* j : joints) {
        if (!j || !j->connectedBody()) continue;
        auto* other = j->connectedBody()->GetComponent<BlockController>();
        if (!other || other == this) continue;
        connectedBlocks.push_back(other);
        _subscribedTo.push_back(other);
        _jointSubscriptions.push_back(
            other->OnLitStateChanged.Subscribe([this] { ConnectedBlockLitStateChanged(); }));
    }
    WinConditionChecker::Add(this);
    ToggleEffector(false);
}

void BlockController::OnDestroy() {
    // The field lives under the level once the block moves; it goes with its block.
    if (effector2D && !effector2D->transform()->IsChildOf(transform())) Destroy(effector2D->gameObject());
    ComponentBase::OnDestroy();
}

void BlockController::ReleaseReferences() {
    for (size_t i = 0; i < _subscribedTo.size(); ++i)
        if (_subscribedTo[i]) _subscribedTo[i]->OnLitStateChanged.Unsubscribe(_jointSubscriptions[i]);
    _subscribedTo.clear();
    _jointSubscriptions.clear();
    connectedBlocks.clear();
    collisionStayBlocks.clear();
    polyDots.clear();
    polySpikes.clear();
    OnLitStateChanged.Clear();
    joints.clear();
    col = nullptr;
    sr = nullptr;
    _rb2d = nullptr;
    arrow = nullptr;
    explodeController = nullptr;
    pivotRotator = nullptr;
    shapeMesh = nullptr;
    effector2D = nullptr;
    lineMesher = nullptr;
    spikesRound = nullptr;
    topSpikes.spikes = botSpikes.spikes = leftSpikes.spikes = rightSpikes.spikes = nullptr;
}

void BlockController::SetLit(bool lit) {
    if (_isLit == lit) return;
    _isLit = lit;
    OnLitStateChanged.Invoke();
}

void BlockController::Load(const BlockData& b) {
    gameObject()->name = b.ObjectName();
    transform()->SetLocalPosition({b.position.x, b.position.y, 0});
    transform()->SetLocalRotation(b.rotation.ZDegrees());
    colorIdx = b.colorIdx;
    mustBeListToWin = b.mustBeListToWin;
    isKinematic = b.isKinematic;
    shape = b.shape;
    circleRadius = b.circleRadius;
    boxSize = b.boxSize;
    useEffector = b.useEffector;
    effectorRadius = b.effectorRadius;
    effectorPower = b.effectorPower;
    useMove = b.useMove;
    direction = b.direction;
    localDirection = b.localDirection;
    useRotation = b.useRotation;
    rotateSpeed = b.rotateSpeed;
    usePivotRotation = b.usePivotRotation;
    pivotRotationSpeed = b.pivotRotateSpeed;
    ClearSpikes(topSpikes);
    ClearSpikes(botSpikes);
    ClearSpikes(leftSpikes);
    ClearSpikes(rightSpikes);
    topSpikes = b.topSpikes.GetCopy();
    botSpikes = b.botSpikes.GetCopy();
    leftSpikes = b.leftSpikes.GetCopy();
    rightSpikes = b.rightSpikes.GetCopy();
    useExplode = b.useExplode;
    showTutorialText = b.showTutorialtext;
    tutorialText = b.tutorialText.value_or("");
    tutorialFontSize = b.tutorialFontSize;
    tutorialTextOffset = b.tutorialTextOffset;
    tutorialTextPivot = b.tutorialTextPivot;
    tutorialImage = b.tutorialImage;
    tutorialEffect = b.tutorialEffect;
    doNotRevive = b.doNotRevive;
    ValidateEntireBlock();
    if (shape == ShapeType::Polygon && shapeMesh) {
        std::vector<Vector3> pts;
        for (Vector2 p : b.polygonPoints) pts.push_back({p.x, p.y, 0});
        shapeMesh->SetPoints(pts);
    }
    if (useExplode && explodeController) explodeController->SetPoints(b.explodePoints);
    ToggleEffector(false);
    ValidateEntireBlock();
    if (usePivotRotation && pivotRotator) {
        if (pivotRotator->pivot) pivotRotator->pivot->SetLocalPosition(b.pivotPos);
        pivotRotator->Refresh();
    }
}

BlockData BlockController::SaveBlock() const {
    BlockData b;
    b.name = gameObject()->name;
    Vector3 lp = transform()->localPosition();
    b.position = {lp.x, lp.y};
    b.rotation = Data::Quaternion::FromZDegrees(transform()->rotation());
    b.colorIdx = colorIdx;
    b.mustBeListToWin = mustBeListToWin;
    b.isKinematic = isKinematic;
    b.shape = shape;
    b.circleRadius = circleRadius;
    b.boxSize = boxSize;
    if (shape == ShapeType::Polygon && shapeMesh)
        for (const Vector3& p : shapeMesh->GetPolygonPoints()) b.polygonPoints.push_back({p.x, p.y});
    b.useEffector = useEffector;
    b.effectorRadius = effectorRadius;
    b.effectorPower = effectorPower;
    b.useMove = useMove;
    b.direction = direction;
    b.localDirection = localDirection;
    b.useRotation = useRotation;
    b.rotateSpeed = rotateSpeed;
    b.usePivotRotation = usePivotRotation;
    b.pivotRotateSpeed = pivotRotationSpeed;
    if (usePivotRotation && pivotRotator) b.pivotPos = pivotRotator->pivotPosition;
    b.topSpikes = topSpikes.GetCopy();
    b.botSpikes = botSpikes.GetCopy();
    b.leftSpikes = leftSpikes.GetCopy();
    b.rightSpikes = rightSpikes.GetCopy();
    b.useExplode = useExplode;
    if (useExplode && explodeController)
        for (auto& p : explodeController->points)
            if (p) b.explodePoints.push_back(p->localPosition());
    b.showTutorialtext = showTutorialText;
    b.tutorialText = tutorialText;
    b.tutorialFontSize = tutorialFontSize;
    b.tutorialTextOffset = tutorialTextOffset;
    b.tutorialTextPivot = tutorialTextPivot;
    b.tutorialImage = tutorialImage;
    b.tutorialEffect = tutorialEffect;
    b.doNotRevive = doNotRevive;
    return b;
}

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

void BlockController::SetPolyPoints(const std::vector<Vector3>& points) {
    ValidateEntireBlock();
    if (shapeMesh) shapeMesh->SetPoints(points);
}

void BlockController::ValidateColor() {
    auto* sa = Data::SpriteAssets::Instance();
    int n = sa ? sa->paletteSize() : 0;
    if (n > 0) {
        colorIdx = std::clamp(colorIdx, 0, n - 1);
        color = sa->GetColorFromScheme(0, colorIdx);
    }
    if (shape != ShapeType::Box) useExplode = false;
    if (shape == ShapeType::Box && useExplode) {
        topSpikes.useSpikes = botSpikes.useSpikes = leftSpikes.useSpikes = rightSpikes.useSpikes = false;
        useRotation = useMove = useEffector = false;
    }
    if (auto* rb = rb2d()) {
        rb->SetBodyType(isKinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
        rb->SetUseFullKinematicContacts(true);
        rb->SetInterpolation(RigidbodyInterpolation2D::Interpolate);
    }
}

void BlockController::ValidateShapeMesh() {
    std::vector<ShapeMesh*> meshes = OwnParts<ShapeMesh>();
    if (meshes.size() > 1) {
        for (ShapeMesh* m : meshes) DestroyPart(m->gameObject());
        meshes.clear();
        shapeMesh = nullptr;
    }
    if (!shapeMesh && !meshes.empty()) shapeMesh = meshes.front();
    if (!sr) sr = GetComponent<SpriteRenderer>();
    if (shape == ShapeType::Box) {
        if (sr) sr->SetEnabled(true);
        if (shapeMesh) DestroyPart(shapeMesh->gameObject());
        shapeMesh = nullptr;
    } else {
        if (sr) sr->SetEnabled(false);
        if (!shapeMesh) {
            Data::TemplateAssets* t = Templates();
            if (GameObject* go = t ? Clone(t->shapeMesh, transform()) : nullptr) {
                go->name = t->shapeMesh.name;
                shapeMesh = go->GetComponent<ShapeMesh>();
            }
        }
        if (shapeMesh) {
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

void BlockController::ValidatePolyDots() {
    std::erase_if(polyDots, [](const Ref<SpriteRenderer>& d) { return !d; });
    for (SpriteRenderer* s : OwnParts<SpriteRenderer>())
        if (s->gameObject()->CompareTag(kPolyDotTag) &&
            std::find(polyDots.begin(), polyDots.end(), s) == polyDots.end())
            polyDots.push_back(s);

    std::vector<Vector2> positions;
    if (shape == ShapeType::Polygon && shapeMesh) {
        for (const Vector3& p : shapeMesh->GetPolygonPoints()) positions.push_back(p);
    } else if (shape == ShapeType::Box) {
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
    for (size_t i = 0; i < polyDots.size(); ++i) {
        SpriteRenderer* dot = polyDots[i].get();
        dot->gameObject()->tag = kPolyDotTag;
        dot->transform()->SetLocalPosition({positions[i].x, positions[i].y, 0});
        dot->transform()->SetAsLastSibling();
        dot->color = color;
    }
}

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
    if (!lineMesher) {
        for (Transform* child : transform()->children())
            if (auto* lm = child->gameObject()->GetComponent<LineMesher>();
                lm && !child->gameObject()->destroyRequested()) {
                lineMesher = lm;
                break;
            }
    }
    if (!lineMesher) {
        Data::TemplateAssets* t = Templates();
        if (GameObject* go = t ? Clone(t->lineMesher, transform()) : nullptr) {
            go->name = "LineMesher";
            lineMesher = go->GetComponent<LineMesher>();
        }
    }
    if (lineMesher) {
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
        boxSize = {2 * size, 2 * size};
        if (lineMesher && shapeMesh) lineMesher->MakePolygon(shapeMesh->points, colorIdx);
        if (sr) sr->size = boxSize;
    } else if (shape == ShapeType::Circle) {
        auto* cc = static_cast<CircleCollider2D*>(c);
        if (circleRadius < 0.1f) {
            circleRadius = cc->radius();
        } else {
            cc->SetRadius(circleRadius);
        }
        if (lineMesher) {
            if (topSpikes.useSpikes) {
                lineMesher->MakeCircle(circleRadius, topSpikes.minRange, topSpikes.maxRange, colorIdx);
            } else {
                lineMesher->MakeCircle(circleRadius, 1, 1, colorIdx);
            }
        }
        if (sr) sr->size = {2 * circleRadius, 2 * circleRadius};
    } else {
        auto* bc = static_cast<BoxCollider2D*>(c);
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
    for (EffectorController* e : found)
        if (e != effector2D.get()) DestroyPart(e->gameObject());
    if (!useEffector) {
        if (effector2D) DestroyPart(effector2D->gameObject());
        effector2D = nullptr;
        return;
    }
    if (!effector2D) {
        Data::TemplateAssets* t = Templates();
        if (GameObject* go = t ? Clone(t->effector, transform()) : nullptr)
            effector2D = go->GetComponent<EffectorController>();
    }
    if (effector2D) effector2D->Setup(effectorRadius, effectorPower, color, damper);
}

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
    if (wanted != arrowType || !arrow) {
        if (arrow) DestroyPart(arrow->gameObject());
        arrow = nullptr;
        arrowType = wanted;
        Data::TemplateAssets* t = Templates();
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
        float angle = std::atan2(d.y, d.x) * Mathf::Rad2Deg + 90;
        if (localDirection) {
            arrow->SetLocalRotation(angle);
        } else {
            arrow->SetRotation(angle);
        }
    }
    if (useRotation) arrow->SetLocalScale(rotateSpeed < 0 ? Vector3{1, 1, 1} : Vector3{-1, 1, 1});
    if (useEffector) arrow->SetLocalPosition({});
}

void BlockController::ValidateSpikeRanges(SpikeSetup& setup) {
    setup.maxRange = std::clamp(setup.maxRange, 0.0f, 1.0f);
    setup.minRange = std::clamp(setup.minRange, 0.0f, 1.0f);
    if (setup.minRange > setup.maxRange) setup.maxRange = setup.minRange;
}

void BlockController::ClearSpikes(SpikeSetup& setup) {
    if (setup.spikes) DestroyPart(setup.spikes->gameObject());
    setup.spikes = nullptr;
    ValidateSpikeRanges(setup);
}

void BlockController::ValidateSpikes(SpikeSetup& setup, bool vertical, Vector2 position,
                                     const std::string& name) {
    if (!setup.useSpikes) {
        ClearSpikes(setup);
        return;
    }
    if (!setup.spikes) {
        Data::TemplateAssets* t = Templates();
        GameObject* go = t && t->spikes ? Instantiate(t->spikes, transform()) : nullptr;
        setup.spikes = go ? go->GetComponent<SpikeController>() : nullptr;
    }
    ValidateSpikeRanges(setup);
    if (!setup.spikes) return;
    const auto& bs = Data::GameSettings::Block();
    float usable = (vertical ? boxSize.y : boxSize.x) - 2 * bs.polySpikesGraceArea;
    if (usable < 0) {
        Log::Warning("Block " + gameObject()->name + ": side too short for spikes");
        usable = 0;
    }
    float length = usable * (setup.maxRange - setup.minRange);
    float shift = usable * setup.minRange / 2 - usable * (1 - setup.maxRange) / 2;
    setup.spikes->Setup(vertical ? Vector2(length, bs.spikeColliderThickness)
                                 : Vector2(bs.spikeColliderThickness, length));
    Vector2 p = position + (vertical ? Vector2(0, shift) : Vector2(shift, 0));
    setup.spikes->transform()->SetLocalPosition({p.x, p.y, 0});
    setup.spikes->gameObject()->name = name;
}

std::vector<Vector2> BlockController::AddSpikePoses(Vector2 a, Vector2 b) {
    const float g = Data::GameSettings::Block().polySpikesGraceArea;
    float len = (b - a).magnitude();
    return {Vector2::Lerp(a, b, g / len), Vector2::Lerp(a, b, 1 - g / len)};
}

void BlockController::SetupPolySpikes(int, Vector2 a, Vector2 b, SpikeController* spike) {
    if (!spike) return;
    const auto& bs = Data::GameSettings::Block();
    Vector2 d = a - b;
    float len = d.magnitude();
    Vector2 n = d / len;
    Vector2 q(-n.y, n.x);
    spike->Setup({len, bs.spikeColliderThickness});
    Vector2 p = (a + b) * 0.5f - q * (bs.spikeThickness * 0.5f - bs.spikeColliderThickness * 0.5f);
    spike->transform()->SetLocalPosition({p.x, p.y, 0});
    spike->transform()->SetLocalRotation(std::atan2(n.y, n.x) * Mathf::Rad2Deg);
}

void BlockController::ValidateSpikes() {
    const auto& bs = Data::GameSettings::Block();
    if (shape == ShapeType::Box) {
        const float k = bs.spikeThickness * 0.5f - bs.spikeColliderThickness * 0.5f;
        const float w = boxSize.x, h = boxSize.y;
        ValidateSpikes(topSpikes, false, {0, k + h / 2}, "SpikesTop");
        ValidateSpikes(botSpikes, false, {0, -(k + h / 2)}, "SpikesBot");
        ValidateSpikes(leftSpikes, true, {-(k + w / 2), 0}, "SpikesLeft");
        ValidateSpikes(rightSpikes, true, {k + w / 2, 0}, "SpikesRight");
    } else {
        ClearSpikes(topSpikes);
        ClearSpikes(botSpikes);
        ClearSpikes(leftSpikes);
        ClearSpikes(rightSpikes);
    }
    ValidatePolySpikes();
    ValidateCircleSpikes();
}

void BlockController::ValidatePolySpikes() {
    std::vector<const PolyPoint*> corners;
    if (shape == ShapeType::Polygon && shapeMesh)
        for (const PolyPoint& p : shapeMesh->points)
            if (p.point) corners.push_back(&p);
    if (corners.empty()) {
        for (auto& s : polySpikes)
            if (s) DestroyPart(s->gameObject());
        polySpikes.clear();
        return;
    }
    polySpikes.clear();
    for (SpikeController* s : OwnParts<SpikeController>()) polySpikes.push_back(s);

    const float g = Data::GameSettings::Block().polySpikesGraceArea;
    std::vector<Vector2> poses;
    auto edge = [&](const PolyPoint& a, const PolyPoint& b) {
        if (!a.addSpikes || !b.addSpikes) return;
        Vector2 pa = a.point->localPosition(), pb = b.point->localPosition();
        if ((pb - pa).magnitude() <= 2 * g) {
            Log::Warning("Block " + gameObject()->name + ": polygon edge too short for spikes; skipped");
            return;
        }
        for (Vector2 p : AddSpikePoses(pa, pb)) poses.push_back(p);
    };
    for (size_t i = 0; i + 1 < corners.size(); ++i) edge(*corners[i], *corners[i + 1]);
    edge(*corners.back(), *corners.front());

    const size_t strips = poses.size() / 2;
    Data::TemplateAssets* t = Templates();
    while (polySpikes.size() < strips && t && t->spikes) {
        GameObject* go = Instantiate(t->spikes, transform());
        auto* s = go ? go->GetComponent<SpikeController>() : nullptr;
        if (!s) break;
        polySpikes.push_back(s);
    }
    while (polySpikes.size() > strips) {
        DestroyPart(polySpikes.back()->gameObject());
        polySpikes.pop_back();
    }
    for (size_t i = 0; i < polySpikes.size(); ++i)
        SetupPolySpikes(static_cast<int>(i), poses[2 * i], poses[2 * i + 1], polySpikes[i].get());
}

void BlockController::ValidateCircleSpikes() {
    if (shape == ShapeType::Circle && topSpikes.useSpikes) {
        if (!spikesRound) spikesRound = GetComponent<SpikeRoundController>();
        if (!spikesRound) {
            auto arcs = OwnParts<SpikeRoundController>();
            if (!arcs.empty()) spikesRound = arcs.front();
        }
        if (!spikesRound) {
            Data::TemplateAssets* t = Templates();
            if (GameObject* go = t ? Clone(t->spikesRound, transform()) : nullptr)
                spikesRound = go->GetComponent<SpikeRoundController>();
        }
        if (!spikesRound) return;
        if (spikesRound->gameObject() != gameObject()) {
            spikesRound->transform()->SetLocalPosition({});
            spikesRound->transform()->SetLocalRotation(0);
        }
        spikesRound->SetMesh(circleRadius, topSpikes);
        return;
    }
    if (spikesRound) {
        // An arc on the block's own object goes alone; one on a child takes its object with it.
        if (spikesRound->gameObject() == gameObject()) {
            Destroy(spikesRound.get());
        } else {
            DestroyPart(spikesRound->gameObject());
        }
    }
    spikesRound = nullptr;
}

void BlockController::ValidateExplode() {
    if (!useExplode) {
        if (explodeController) DestroyPart(explodeController->gameObject());
        explodeController = nullptr;
        return;
    }
    if (!explodeController) {
        auto found = OwnParts<ExplodePartsController>();
        if (!found.empty()) explodeController = found.front();
    }
    if (!explodeController) {
        Data::TemplateAssets* t = Templates();
        if (GameObject* go = t ? Clone(t->explodeParts, transform()) : nullptr) {
            go->name = "ExplodeParts";
            explodeController = go->GetComponent<ExplodePartsController>();
        }
    }
    if (!explodeController) return;
    explodeController->SetSize(boxSize, colorIdx);
    explodeController->SetExplosionParts();
}

void BlockController::ValidatePivotRotate() {
    if (usePivotRotation) {
        isKinematic = true;
        if (!pivotRotator) {
            auto found = OwnParts<PivotRotator>();
            if (!found.empty()) pivotRotator = found.front();
        }
        if (!pivotRotator) {
            Data::TemplateAssets* t = Templates();
            if (GameObject* go = t ? Clone(t->pivotRotator, transform()) : nullptr) {
                go->name = "Pivot Rotator";
                pivotRotator = go->GetComponent<PivotRotator>();
            }
        }
    } else if (pivotRotator) {
        DestroyPart(pivotRotator->gameObject());
        pivotRotator = nullptr;
        isKinematic = false;
    }
}

void BlockController::LightToggle(bool triggerOnLitChanged) {
    if (triggerOnLitChanged) OnLitStateChanged.Invoke();
    auto* sa = Data::SpriteAssets::Instance();
    if (lineMesher && sa) lineMesher->mat().mainTexture = _isLit ? sa->outlineLit : sa->outlineUnlit;
    if (sr) sr->color = color;
    if (!sa) return;
    if (const auto* bs = sa->GetBlockSprite(shape)) {
        const auto& sprite = _isLit ? bs->lit : bs->unlit;
        if (sr) sr->SetSprite(sprite);
        if (shapeMesh) shapeMesh->SetSprite(sprite);
    }
}

void BlockController::ToggleEffector(bool isActive) {
    if (!effector2D) return;
    GameObject* field = effector2D->gameObject();
    if (!GameLevel::gameIsRunning) {
        field->SetActive(true);
        return;
    }
    if (isActive) {
        GameLevel* level = GameLevel::Current();
        Transform* under = level ? level->transform() : transform()->parent();
        if (effector2D->transform()->parent() != under) effector2D->transform()->SetParent(under);
    }
    field->SetActive(isActive);
    // Set after showing: a collider leaving the world forgets its ignored pairs.
    Collider2D* own = col.get();
    Collider2D* area = effector2D->col.get();
    if (own && area && !Physics2D::GetIgnoreCollision(area, own)) Physics2D::IgnoreCollision(area, own, true);
}

void BlockController::DebugSetLit() { SetLit(true); }

void BlockController::GivePointsToPlayer(int points) {
    if (isExplosionPart || points == 0 || hasGivenPointsToPlayer) return;
    hasGivenPointsToPlayer = true;
    auto& pd = Data::GameDataBase::PlayerData();
    pd.ingamePoints(pd.ingamePoints() + points);
}

void BlockController::PlayerHit() {
    if (showTutorialText) {
        if (GameLevel* level = GameLevel::Current())
            level->ShowTutorial(tutorialText, tutorialFontSize, tutorialTextOffset, tutorialTextPivot,
                                tutorialImage, this);
    }
    GivePointsToPlayer(Data::GameSettings::Block().pointsPlayerLightsUp);
    if (!Collide(false)) return;
    using HyperCasual::GameStats;
    using HyperCasual::StatisticsService;
    StatisticsService::CountStat(GameStats::light_blocks, 1);
    if (IsBomb())
        StatisticsService::CountStat(GameStats::light_exploding_blocks, 1);
    else if (colorIdx == HyperCasual::GameStatsParams::redColorIndex)
        StatisticsService::CountStat(GameStats::light_red_blocks, 1);
    else if (colorIdx == HyperCasual::GameStatsParams::yellowColorIndex)
        StatisticsService::CountStat(GameStats::light_yellow_blocks, 1);
}

void BlockController::PlayerRelease() {
    if (!showTutorialText) return;
    if (GameLevel* level = GameLevel::Current()) level->HideTutorial(this);
}

bool BlockController::Collide(bool focusLitBlock) {
    if (IsBomb() && !_isLit && !_explosionStarted) {
        _explosionStarted = true;
        StartCoroutine(DelayedExplosion());
    }
    bool result = false;
    if (!_isLit) {
        SetLit(true);
        // Spread depth first; the lit check above ends every chain.
        auto stay = collisionStayBlocks;
        for (auto& b : stay)
            if (b && b->gameObject()->activeInHierarchy() && !b->IsLit()) b->Collide(true);
        HyperCasual::HapticFeedback::Generate(Data::GameSettings::InGame().hapticFeedbackLightUpBlock);
        Data::GameManager* manager = Data::GameManager::Existing();
        const bool lastBlock = manager && manager->IsLastBlock();
        GivePointsToPlayer(Data::GameSettings::Block().pointsBlockLightsUp);
        if (auto* arpeggio = Sound::ArpeggioPlayer::Instance()) arpeggio->PlayKey();
        if (auto* rig = VirtualCameraController::Instance()) rig->AnnounceBlockLit(this);
        if (focusLitBlock) {
            GameLevel* level = GameLevel::Current();
            CameraFocus* focus = level && level->player ? level->player->cameraFocus() : nullptr;
            if (focus)
                focus->AddTempTarget(col.get(),
                                     Data::GameSettings::CameraFocus().blockExplodePartsFocusDuration);
        }
        PlayLightUpFX();
        if (lastBlock) PlayCelebrationFX();
        int solidLit = LayerMask::NameToLayer("SolidLit");
        if (solidLit >= 0) gameObject()->layer = solidLit;
        LightToggle(true);
        result = true;
    }
    isMoving = true;
    ToggleEffector(true);
    return result;
}

void BlockController::PlayLightUpFX() {
    LightUpFX* fx = Data::ObjectPool::GetLightUpFX();
    if (!fx) return;
    switch (shape) {
        case ShapeType::Box:
            fx->PlayBox(transform(), {boxSize.x, boxSize.y, 0});
            break;
        case ShapeType::Circle:
            fx->PlayCircle(transform(), circleRadius);
            break;
        case ShapeType::Polygon:
            fx->PlayPolygon(transform(), shapeMesh ? shapeMesh->GetMesh() : nullptr);
            break;
    }
}

void BlockController::PlayCelebrationFX() {
    CelebrationFX* fx = Data::ObjectPool::GetCelebrationFX();
    if (!fx) return;
    switch (shape) {
        case ShapeType::Box:
            fx->Setup(transform(), ParticleSystemShapeType::Box, {boxSize.x, boxSize.y, 0}, 0, nullptr);
            break;
        case ShapeType::Circle:
            fx->PlayCircle(transform(), circleRadius);
            break;
        case ShapeType::Polygon:
            fx->PlayPolygon(transform(), shapeMesh ? shapeMesh->GetMesh() : nullptr);
            break;
    }
    fx->transform()->SetParent(nullptr);
}

Routine BlockController::DelayedExplosion() {
    Log::Info("Play delayed explosion animation");
    co_await WaitForSeconds{Data::GameSettings::Block().blockExplodeDelay};
    Explode();
}

void BlockController::Explode() {
    if (auto* player = GetComponentInChildren<PlayerController>(true)) player->ReleaseBlock();
    Transform* parent = transform()->parent();
    // A burst still playing on the bomb carries on where it is.
    for (LightUpFX* fx : gameObject()->GetComponentsInChildren<LightUpFX>())
        fx->transform()->SetParent(parent);
    const Vector3 centre = transform()->position();
    std::vector<BlockController*> fragments = ExplosionParts();
    gameObject()->SetActive(false);
    for (BlockController* part : fragments) {
        part->transform()->SetParent(parent);
        part->Collide(true);
        // Outwards from the bomb's centre, faster the farther out the fragment lies.
        Vector2 offset = part->transform()->position() - centre;
        if (Rigidbody2D* rb = part->rb2d()) rb->SetVelocity(offset * 10);
    }
}

void BlockController::ConnectedBlockLitStateChanged() {
    bool anyLit =
        std::any_of(connectedBlocks.begin(), connectedBlocks.end(), [](auto& b) { return b && b->IsLit(); });
    if (!anyLit) return;
    auto list = connectedBlocks;
    for (auto& b : list)
        if (b && !b->IsLit()) b->Collide(true);
    Collide(true);
}

void BlockController::PlayLitEffect() {
    colorIdx = (colorIdx + 1) % 5;
    if (!sr) return;
    auto* sa = Data::SpriteAssets::Instance();
    if (!sa) return;
    Color c = sa->GetColorFromScheme(0, colorIdx);
    sr->color = c;
    if (lineMesher) lineMesher->SetColor(c);
    if (shapeMesh) shapeMesh->SetColor(c);
    std::erase_if(polyDots, [](const Ref<SpriteRenderer>& d) { return !d; });
    for (auto& d : polyDots) d->color = c;
}

void BlockController::PurgeStayBlocks() {
    std::erase_if(collisionStayBlocks, [](auto& b) { return !b || !b->gameObject()->activeInHierarchy(); });
}

void BlockController::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject();
    if (!other || c.contactCount == 0) return;
    if (auto* ob = other->GetComponent<BlockController>()) {
        if (std::find(collisionStayBlocks.begin(), collisionStayBlocks.end(), ob) ==
            collisionStayBlocks.end()) {
            Log::Info("Add");
            collisionStayBlocks.push_back(ob);
        }
        PurgeStayBlocks();
        if (_isLit || ob->IsLit()) Collide(true);
    }
    if (other->GetComponent<PlayerDummy>()) PlayerHit();
}

void BlockController::OnCollisionExit2D(const Collision2D& c) {
    GameObject* other = c.gameObject();
    if (!other) return;
    auto* ob = other->GetComponent<BlockController>();
    if (!ob) return;
    auto it = std::find(collisionStayBlocks.begin(), collisionStayBlocks.end(), ob);
    if (it != collisionStayBlocks.end()) {
        collisionStayBlocks.erase(it);
        Log::Info("Remove");
        PurgeStayBlocks();
    }
}

void BlockController::CheckTriggerArea(Collider2D* other) {
    if (!other) return;
    if (other->GetComponent<BlackHoleController>()) {
        SetLit(false);
        LightToggle(true);
    }
    if (other->GetComponent<PlayerLitArea>()) Collide(true);
}

void BlockController::FixedUpdate() {
    if (!isMoving) return;
    Rigidbody2D* rb = rb2d();
    if (!rb) return;
    float dt = Time::fixedDeltaTime();
    if (useMove) {
        Vector2 v = direction;
        if (localDirection) v = transform()->right() * direction.x + transform()->up() * direction.y;
        rb->MovePosition(rb->position() + v * dt);
    }
    if (useRotation) rb->MoveRotation(rb->rotation() + rotateSpeed * dt);
}

void BlockController::Update() {
    if (!isMoving || !usePivotRotation || !pivotRotator || !pivotRotator->pivot) return;
    // Turn the block about the pivot; the pivot itself, at the centre of the turn, stays put.
    const float degrees = pivotRotationSpeed * Time::deltaTime();
    const Vector3 c = pivotRotator->pivot->position();
    const Vector3 p = transform()->position();
    const float rad = degrees * Mathf::Deg2Rad;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const Vector2 r(p.x - c.x, p.y - c.y);
    transform()->SetPositionAndRotation({c.x + r.x * cs - r.y * sn, c.y + r.x * sn + r.y * cs, p.z},
                                        transform()->rotation() + degrees);
}

void BlockController::LateUpdate() {
    if (effector2D) effector2D->transform()->SetPosition(transform()->position());
}

}  // namespace Sparkwell::Game
