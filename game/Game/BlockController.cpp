/*
 * Runs the life of a block: dark at first, then lit, and from then on moving if it is set up to
 * move. Player hits, touching blocks, joints, lit areas and explosions lead to Collide, which
 * marks the block lit, passes the light on, gives points and plays the effects. SetLit holds the
 * state and tells the listeners, while LightToggle redraws the block from that state and so has to
 * come after it. A bomb also starts a delayed Explode, which frees its fragments and lights them.
 * FixedUpdate and Update move the block only once Collide has set isMoving.
 */
#include "game/Game/BlockController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/BlackHoleController.h"
#include "game/Game/CameraFocus.h"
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

// Looked up on first use, so it also works before Awake; a failed lookup is tried again on the
// next call.
Rigidbody2D* BlockController::rb2d() {
    if (!_rb2d) _rb2d = GetComponent<Rigidbody2D>();
    return _rb2d.get();
}

// The sprite's size wins over the collider's, and with neither the rect has no size. It is centred
// on the transform: a 4 by 2 sprite at (3,1) gives a rect from (1,0).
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

// The controller alone is not enough: at least one part must still exist.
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

// Strips and arcs that are switched off do not count.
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
    // Just the block that carries the joint subscribes here, so light passes from the connected
    // body to this block. A block tied by two joints is listed twice, which does no harm because
    // Collide lights a block once.
    for (Joint2D* j : joints) {
        if (!j || !j->connectedBody()) continue;
        auto* other = j->connectedBody()->GetComponent<BlockController>();
        if (!other || other == this) continue;
        connectedBlocks.push_back(other);
        // _subscribedTo and _jointSubscriptions are matched by index in ReleaseReferences, so they
        // must grow together.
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
    // Unsubscribing must come before the lists are cleared: the callbacks hold a bare `this`, and
    // a block that lives on would call into this one after it is gone.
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
    // No event without a change. This is what ends the chain when tied blocks light each other.
    if (_isLit == lit) return;
    // The flag is set before the event, because listeners read IsLit.
    _isLit = lit;
    OnLitStateChanged.Invoke();
}

void BlockController::LightToggle(bool triggerOnLitChanged) {
    // Collide has already raised this event through SetLit, so listeners hear of one lighting
    // twice and must bear the repeat.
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
    // While the game is not running the field is shown whatever isActive says, and it stays where
    // it is in the hierarchy.
    if (!GameLevel::gameIsRunning) {
        field->SetActive(true);
        return;
    }
    // Once under the level, the field no longer turns with the block; LateUpdate carries just the
    // position over.
    if (isActive) {
        GameLevel* level = GameLevel::Current();
        Transform* under = level ? level->transform() : transform()->parent();
        if (effector2D->transform()->parent() != under) effector2D->transform()->SetParent(under);
    }
    field->SetActive(isActive);
    // Set after showing: a collider leaving the world forgets its ignored pairs.
    Collider2D* own = col.get();
    Collider2D* area = effector2D->col.get();
    // Keeps the block's own field from acting on the block itself.
    if (own && area && !Physics2D::GetIgnoreCollision(area, own)) Physics2D::IgnoreCollision(area, own, true);
}

void BlockController::DebugSetLit() { SetLit(true); }

void BlockController::GivePointsToPlayer(int points) {
    // A block pays once. Zero points return before the flag is set, so a later call with points
    // can still pay.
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
    // Paid before Collide, which offers pointsBlockLightsUp: the first payment wins, so a block
    // lit by the player earns the player's value and not that of a chain.
    GivePointsToPlayer(Data::GameSettings::Block().pointsPlayerLightsUp);
    // False means the block was already lit, so the statistics count a lighting and not every hit.
    // The player's own hit passes false to leave the camera focus alone.
    if (!Collide(false)) return;
    using HyperCasual::GameStats;
    using HyperCasual::StatisticsService;
    StatisticsService::CountStat(GameStats::light_blocks, 1);
    // A bomb counts as exploding whatever its colour.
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
    // _explosionStarted is not reset here, so a bomb that is darkened and lit again does not start
    // a second countdown.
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
        // A negative index means there is no such layer, and the block keeps the one it has.
        if (solidLit >= 0) gameObject()->layer = solidLit;
        LightToggle(true);
        result = true;
    }
    // Runs for a block that is already lit too; the return value tells whether this call lit it.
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
    // Left without a parent, the effect is not hidden with a bomb that switches itself off in
    // Explode.
    fx->transform()->SetParent(nullptr);
}

Routine BlockController::DelayedExplosion() {
    Log::Info("Play delayed explosion animation");
    // The bomb is lit at once, and only the burst waits.
    co_await WaitForSeconds{Data::GameSettings::Block().blockExplodeDelay};
    Explode();
}

void BlockController::Explode() {
    // The player may be standing on the bomb as its child and has to be let go before the bomb is
    // switched off, or it would vanish with it.
    if (auto* player = GetComponentInChildren<PlayerController>(true)) player->ReleaseBlock();
    Transform* parent = transform()->parent();
    // A burst still playing on the bomb carries on where it is.
    for (LightUpFX* fx : gameObject()->GetComponentsInChildren<LightUpFX>())
        fx->transform()->SetParent(parent);
    const Vector3 centre = transform()->position();
    std::vector<BlockController*> fragments = ExplosionParts();
    gameObject()->SetActive(false);
    for (BlockController* part : fragments) {
        // A fragment still under the bomb would stay hidden with it, so it moves to the bomb's
        // parent before it is lit.
        part->transform()->SetParent(parent);
        part->Collide(true);
        // Outwards from the bomb's centre, faster the farther out the fragment lies.
        Vector2 offset = part->transform()->position() - centre;
        // A fragment 0.5 to the right of the centre and 1 above it leaves at (5,10). The velocity
        // comes from the offset alone, with no upper limit.
        if (Rigidbody2D* rb = part->rb2d()) rb->SetVelocity(offset * 10);
    }
}

// Lights this block and the rest of its tied blocks as soon as one of them is lit. The event also
// comes when a block goes dark: with no other tied block lit nothing happens, otherwise the dark
// one is lit again.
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
    // Steps through five colours, 4 going back to 0. PlayerHit picks its statistic by colorIdx, so
    // this also changes which colour is counted. `color` stays as it was, and the next LightToggle
    // puts it back on the sprite.
    colorIdx = (colorIdx + 1) % 5;
    if (!sr) return;
    auto* sa = Data::SpriteAssets::Instance();
    if (!sa) return;
    Color c = sa->GetColorFromScheme(0, colorIdx);
    sr->color = c;
    if (lineMesher) lineMesher->SetColor(c);
    if (shapeMesh) shapeMesh->SetColor(c);
    // Dots that no longer exist must go first, as the loop uses each one unchecked.
    std::erase_if(polyDots, [](const Ref<SpriteRenderer>& d) { return !d; });
    for (auto& d : polyDots) d->color = c;
}

void BlockController::PurgeStayBlocks() {
    // Hidden blocks go as well, such as a bomb that Explode has switched off.
    std::erase_if(collisionStayBlocks, [](auto& b) { return !b || !b->gameObject()->activeInHierarchy(); });
}

void BlockController::OnCollisionEnter2D(const Collision2D& c) {
    GameObject* other = c.gameObject();
    if (!other || c.contactCount == 0) return;
    if (auto* ob = other->GetComponent<BlockController>()) {
        // Listed once however often contact begins, so that the single erase in OnCollisionExit2D
        // clears it.
        if (std::find(collisionStayBlocks.begin(), collisionStayBlocks.end(), ob) ==
            collisionStayBlocks.end()) {
            Log::Info("Add");
            collisionStayBlocks.push_back(ob);
        }
        PurgeStayBlocks();
        // Lights this block if the other one is lit. If this one is lit already, Collide does not
        // spread again, and the other block is lit by its own call of this method.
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
        // Darkens the block and redraws it. hasGivenPointsToPlayer and isMoving stay set, so
        // lighting it again pays nothing more and its movement goes on.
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
    // `direction` is a velocity in units per second: (2,0) moves 0.04 in a step of 0.02 s. With
    // localDirection it follows the block's own axes, so (1,0) on a block turned 90 degrees moves
    // it up.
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
    // Position and angle take the same turn, so the block keeps the same side towards the pivot.
    // About a pivot at (1,1), a block at (3,1) turned by 90 degrees arrives at (1,3).
    transform()->SetPositionAndRotation({c.x + r.x * cs - r.y * sn, c.y + r.x * sn + r.y * cs, p.z},
                                        transform()->rotation() + degrees);
}

void BlockController::LateUpdate() {
    // Done after Update, so the field takes this frame's position even when it hangs under the
    // level and does not follow by itself.
    if (effector2D) effector2D->transform()->SetPosition(transform()->position());
}

}  // namespace Sparkwell::Game
