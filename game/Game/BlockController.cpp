#include "game/Game/BlockController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/geometry/Triangulator.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameSettings.h"
#include "game/Content/ProceduralArt.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/BlackHoleController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerDummy.h"
#include "game/Game/PlayerLitArea.h"
#include "game/Game/WinConditionChecker.h"

namespace Sparkwell::Game {
using namespace engine;

Rigidbody2D* BlockController::rb2d() {
    if (!_rb2d) _rb2d = GetComponent<Rigidbody2D>();
    return _rb2d.get();
}

Rect BlockController::worldRect() const {
    Vector3 p = transform()->position();
    Vector2 size;
    if (sr && sr->enabled()) {
        Vector3 s = sr->bounds().size();
        size = {s.x, s.y};
    } else if (_fillRenderer) {
        Vector3 s = _fillRenderer->bounds().size();
        size = {s.x, s.y};
    } else if (col) {
        size = col->bounds().size();
    }
    return Rect(p.x - size.x * 0.5f, p.y - size.y * 0.5f, size.x, size.y);
}

bool BlockController::IsBomb() const { return false; }

bool BlockController::HasSpikes() const { return false; }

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
        _jointSubscriptions.push_back(other->OnLitStateChanged.Subscribe([this] { ConnectedBlockLitStateChanged(); }));
    }
    WinConditionChecker::Add(this);
    ToggleEffector(false);
}

void BlockController::OnDestroy() { ComponentBase::OnDestroy(); }

void BlockController::ReleaseReferences() {
    for (size_t i = 0; i < _subscribedTo.size(); ++i)
        if (_subscribedTo[i]) _subscribedTo[i]->OnLitStateChanged.Unsubscribe(_jointSubscriptions[i]);
    _subscribedTo.clear();
    _jointSubscriptions.clear();
    connectedBlocks.clear();
    collisionStayBlocks.clear();
    OnLitStateChanged.Clear();
    joints.clear();
    col = nullptr;
    sr = nullptr;
    _rb2d = nullptr;
    _fillRenderer = nullptr;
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
    if (shape == ShapeType::Polygon) polygonPoints = b.polygonPoints;
    if (useExplode) explodePoints = b.explodePoints;
    ToggleEffector(false);
    ValidateEntireBlock();
    if (usePivotRotation) pivotPos = b.pivotPos;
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
    if (shape == ShapeType::Polygon) b.polygonPoints = polygonPoints;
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
    b.pivotPos = usePivotRotation ? pivotPos : Vector3{};
    b.topSpikes = topSpikes.GetCopy();
    b.botSpikes = botSpikes.GetCopy();
    b.leftSpikes = leftSpikes.GetCopy();
    b.rightSpikes = rightSpikes.GetCopy();
    b.useExplode = useExplode;
    if (useExplode) b.explodePoints = explodePoints;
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
    ValidateFill();
    ValidateShape();
    LightToggle(false);
    ToggleEffector(false);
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

// Circles and polygons draw a filled mesh; boxes their sprite.
void BlockController::ValidateFill() {
    if (!sr) sr = GetComponent<SpriteRenderer>();
    if (shape == ShapeType::Box) {
        if (sr) sr->SetEnabled(true);
        if (_fillRenderer) {
            Destroy(_fillRenderer->gameObject());
            _fillRenderer = nullptr;
        }
        return;
    }
    if (sr) sr->SetEnabled(false);
    if (!_fillRenderer) {
        auto* go = GameObject::Create("Fill", transform());
        go->AddComponent<MeshFilter>();
        _fillRenderer = go->AddComponent<MeshRenderer>();
        if (sr) {
            _fillRenderer->SetSortingLayerName(sr->sortingLayerName());
            _fillRenderer->sortingOrder = sr->sortingOrder;
        }
    }
    auto mesh = std::make_shared<Mesh>();
    std::vector<Vector2> outline;
    if (shape == ShapeType::Circle) {
        int parts = Data::GameSettings::Block().circlePartitions;
        float r = circleRadius > 0 ? circleRadius : 0.5f;
        for (int i = 0; i < parts; ++i) {
            float a = static_cast<float>(i) / parts * 2 * Mathf::PI;
            outline.push_back({r * std::sin(a), r * std::cos(a)});
        }
    } else {
        outline = polygonPoints;
    }
    std::vector<Vector3> verts;
    std::vector<Vector2> uv;
    for (auto& p : outline) {
        verts.push_back({p.x, p.y, 0});
        uv.push_back({p.x * 0.5f + 0.5f, p.y * 0.5f + 0.5f});
    }
    mesh->SetVertices(std::move(verts));
    mesh->SetUVs(std::move(uv));
    mesh->SetTriangles(Triangulate(outline));
    mesh->RecalculateBounds();
    _fillRenderer->GetComponent<MeshFilter>()->SetMesh(mesh);
}

Collider2D* BlockController::EnsureColliderType() {
    auto wanted = [this](Collider2D* c) -> bool {
        switch (shape) {
            case ShapeType::Box: return dynamic_cast<BoxCollider2D*>(c) != nullptr;
            case ShapeType::Circle: return dynamic_cast<CircleCollider2D*>(c) != nullptr;
            case ShapeType::Polygon: return dynamic_cast<PolygonCollider2D*>(c) != nullptr;
        }
        return false;
    };
    Collider2D* c = col ? col.get() : GetComponent<Collider2D>();
    if (c && wanted(c)) return col = c, c;
    for (Collider2D* old : gameObject()->GetComponents<Collider2D>()) DestroyImmediate(old);
    switch (shape) {
        case ShapeType::Box: c = gameObject()->AddComponent<BoxCollider2D>(); break;
        case ShapeType::Circle: c = gameObject()->AddComponent<CircleCollider2D>(); break;
        case ShapeType::Polygon: c = gameObject()->AddComponent<PolygonCollider2D>(); break;
    }
    col = c;
    return c;
}

void BlockController::ValidateShape() {
    Collider2D* c = EnsureColliderType();
    if (!c) return;
    if (shape == ShapeType::Polygon) {
        auto* pc = static_cast<PolygonCollider2D*>(c);
        pc->SetPoints(polygonPoints);
        float size = 0;
        for (auto& p : polygonPoints) size = std::max({size, std::fabs(p.x), std::fabs(p.y)});
        boxSize = {2 * size, 2 * size};
        if (sr) sr->size = boxSize;
    } else if (shape == ShapeType::Circle) {
        auto* cc = static_cast<CircleCollider2D*>(c);
        if (circleRadius < 0.1f) circleRadius = cc->radius();
        else cc->SetRadius(circleRadius);
        if (sr) sr->size = {2 * circleRadius, 2 * circleRadius};
    } else {
        auto* bc = static_cast<BoxCollider2D*>(c);
        if (boxSize.sqrMagnitude() < 0.1f) boxSize = bc->size();
        else bc->SetSize(boxSize);
        if (sr) sr->size = boxSize;
    }
}

void BlockController::LightToggle(bool triggerOnLitChanged) {
    if (triggerOnLitChanged) OnLitStateChanged.Invoke();
    if (sr) sr->color = color;
    auto* sa = Data::SpriteAssets::Instance();
    if (!sa) return;
    if (const auto* bs = sa->GetBlockSprite(shape)) {
        if (sr) sr->SetSprite(_isLit ? bs->lit : bs->unlit);
    }
    if (_fillRenderer) {
        auto& m = _fillRenderer->material();
        m.color = color;
        m.mainTexture = Content::ProceduralArt::FillTexture(_isLit);
    }
}

void BlockController::ToggleEffector(bool) {}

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
            level->ShowTutorial(tutorialText, tutorialFontSize, tutorialTextOffset, tutorialTextPivot, tutorialImage,
                                this);
    }
    GivePointsToPlayer(Data::GameSettings::Block().pointsPlayerLightsUp);
    Collide(false);
}

void BlockController::PlayerRelease() {
    if (!showTutorialText) return;
    if (GameLevel* level = GameLevel::Current()) level->HideTutorial(this);
}

bool BlockController::Collide(bool focusLitBlock) {
    bool result = false;
    if (!_isLit) {
        SetLit(true);
        // Spread depth first; the lit check above ends every chain.
        auto stay = collisionStayBlocks;
        for (auto& b : stay)
            if (b && b->gameObject()->activeInHierarchy() && !b->IsLit()) b->Collide(true);
        GivePointsToPlayer(Data::GameSettings::Block().pointsBlockLightsUp);
        int solidLit = LayerMask::NameToLayer("SolidLit");
        if (solidLit >= 0) gameObject()->layer = solidLit;
        LightToggle(true);
        result = true;
    }
    isMoving = true;
    ToggleEffector(true);
    return result;
}

void BlockController::ConnectedBlockLitStateChanged() {
    bool anyLit = std::any_of(connectedBlocks.begin(), connectedBlocks.end(), [](auto& b) { return b && b->IsLit(); });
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
    if (_fillRenderer) _fillRenderer->material().color = c;
}

void BlockController::PurgeStayBlocks() {
    std::erase_if(collisionStayBlocks, [](auto& b) { return !b || !b->gameObject()->activeInHierarchy(); });
}

void BlockController::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject();
    if (!other || c.contactCount == 0) return;
    if (auto* ob = other->GetComponent<BlockController>()) {
        if (std::find(collisionStayBlocks.begin(), collisionStayBlocks.end(), ob) == collisionStayBlocks.end()) {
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

void BlockController::Update() {}

}  // namespace Sparkwell::Game
