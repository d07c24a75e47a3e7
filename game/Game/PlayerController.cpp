/*
 * Turns taps and arrow keys into jumps and carries the player through landing, death and revive.
 * Update only queues a jump; FixedUpdate applies it, then checks for falls and tends the collision
 * exceptions. A landed player is parented to its block or wall with physics off until the next
 * jump releases it, so the transform's parent doubles as the "riding" flag. Death moves the state
 * to Fail and stops time; a revive position is searched for by CanRevive, but RevivePlayer takes
 * its spot from the player data, and the portal animation restores the Normal state.
 */
#include "game/Game/PlayerController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/EventSystem.h"
#include "game/Analytics/SendDeltaEvent.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Data/ObjectPool.h"
#include "game/Data/SpriteAssets.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/AnimationController.h"
#include "game/Game/BlockController.h"
#include "game/Game/CameraFocus.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/FX/LightUpAura.h"
#include "game/Game/GameLevel.h"
#include "game/Game/ReviveZone.h"
#include "game/Game/SpikeController.h"
#include "game/Game/SpikeRoundController.h"
#include "game/Game/TutorialText.h"
#include "game/Game/VirtualCameraController.h"
#include "game/Game/Wall.h"
#include "game/Game/WinConditionChecker.h"
#include "game/HyperCasual/GameStats.h"
#include "game/HyperCasual/HapticFeedback.h"
#include "game/HyperCasual/Skins/SkinsData.h"
#include "game/HyperCasual/StatisticsService.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Game.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
void PlaySound(const char* name) { Sound::SoundManager::PlaySound(name); }
}  // namespace

// Returns the path without the "SkinModels/" prefix, which is added here just for the registry
// lookup. Missing skins data falls back silently, while a chosen skin with no registered prefab
// also logs a warning.
std::string PlayerController::CurrentSkinPath() {
    auto* skins = HyperCasual::Skins::SkinsData::Instance();
    std::string path = skins ? skins->GetCurrentSkinResourcePath() : "";
    if (path.empty() || !engine::PrefabRegistry::Find("SkinModels/" + path)) {
        if (!path.empty()) Log::Warning("No model SkinModels/" + path + "; the default character plays");
        return "Default";
    }
    return path;
}

// Prefers the level captured in Start. Before Start, or once that reference is empty, it asks for
// the current level, so the result can still be null and callers test it.
GameLevel* PlayerController::Level() const {
    return _gameLevelRef ? _gameLevelRef.get() : GameLevel::Current();
}

float PlayerController::collisionRadius() const { return _collider ? _collider->radius() : 0.5f; }

// A square around the player's circle: at position (3, 2) with radius 0.5 it starts at (2.5, 1.5)
// and is 1 wide and 1 high.
Rect PlayerController::worldRect() const {
    Vector3 p = transform()->position();
    float r = collisionRadius();
    return Rect(p.x - r, p.y - r, 2 * r, 2 * r);
}

// Picks the jump side in one of two spaces: world x against the player, or screen x against the
// middle of the screen. The comparisons are strict, so a pointer exactly on the dividing line
// counts as left.
bool PlayerController::inputOnRightSide() const {
    Vector3 m = Input::mousePosition();
    if (Data::GameDataBase::PlayerData().usePlayerCenterJumping && Camera::main()) {
        Vector3 w = Camera::main()->ScreenToWorldPoint(m);
        return w.x > transform()->position().x;
    }
    return m.x > static_cast<float>(Screen::width() / 2);
}

// The field is set before the event fires, so a listener that reads it sees the new state. There
// is no check for an unchanged state: setting Normal again still notifies the listeners.
void PlayerController::ChangeState(State newState) {
    state = newState;
    StateChangedEvent.Invoke(newState);
}

void PlayerController::Awake() {
    _ignoredColliders.clear();
    _rigidBody = GetComponent<Rigidbody2D>();
    _collider = GetComponent<CircleCollider2D>();
    // Kinematic keeps gravity from pulling the hidden player down before PlayPortalAnimation makes
    // the body dynamic.
    if (_rigidBody) _rigidBody->SetBodyType(RigidbodyType2D::Kinematic);
    isInvulnerable = false;
    _jumpsRemaining = jumpsAmmount;
    // The focus object is detached so that it does not inherit the player's parenting to blocks.
    // LateUpdate then copies the position across, and OnDestroy must destroy it by hand because it
    // is no longer a child.
    if (camFocus) {
        camFocus->SetParent(nullptr);
        _cameraFocus = camFocus->GetComponent<CameraFocus>();
        if (!_cameraFocus) _cameraFocus = camFocus->gameObject()->AddComponent<CameraFocus>();
        _cameraFocus->player = this;
    }
    SetCharacterVisible(false);
    if (portal) portal->SetActive(true);
}

void PlayerController::Start() {
    _gameLevelRef = GameLevel::Current();
    ChangeState(State::Normal);
    // Time scale outlives a single player object: a death leaves it at 0, so a new run has to set
    // it back.
    Time::SetTimeScale(1);
}

void PlayerController::OnDestroy() {
    if (camFocus) Destroy(camFocus->gameObject());
}

// Reads input once per frame and sets the gravity. All the early returns also leave the gravity
// scale as it was.
void PlayerController::Update() {
    if (Time::timeSinceLevelLoad() < 0.1f || state == State::Fail || WinConditionChecker::GameOver() ||
        !canInteract)
        return;
    if (Data::GameManager* gm = Data::GameManager::Existing(); gm && gm->pauseHoldsInput()) return;
    // The chain allows one jump attempt per frame, with a pointer press taking precedence over the
    // keys. Passing 0 means that the side comes from the pointer position; the arrow keys force 1
    // or -1.
    if (Input::GetMouseButtonDown(0) && !EventSystem::IsPointerOverGameObject()) {
        TryToJump(0);
    } else if (Input::GetKeyDown(KeyCode::RightArrow)) {
        TryToJump(1);
    } else if (Input::GetKeyDown(KeyCode::LeftArrow)) {
        TryToJump(-1);
    }
    if (!_rigidBody) return;
    const auto& ps = Data::GameSettings::Player();
    // Holding the press while rising gives a higher jump. With a gravityScale of 2 and a
    // reduceGravityScale of 0.5, gravity is 1 while held and rising, and 3 when released or
    // falling. If the reduction is switched off, a held rise keeps the scale that was set last.
    if (Input::GetMouseButton(0) && _rigidBody->velocity().y > 0) {
        if (ps.reduceGravityWhenHoldingJump)
            _rigidBody->SetGravityScale(ps.gravityScale * ps.reduceGravityScale);
    } else {
        _rigidBody->SetGravityScale(ps.gravityScale * 1.5f);
    }
}

void PlayerController::LateUpdate() {
    if (camFocus) camFocus->SetPosition(transform()->position());
}

// Checks the jump budget first, then the side blocked by a wall. Neither refusal uses up a jump,
// and a refused player on a wall stays attached.
void PlayerController::TryToJump(int overrideJumpDirection) {
    if (_jumpsRemaining <= 0 && !inifinteJumps) {
        DisplayMaxJumpReachedMessage();
        return;
    }
    int dir = overrideJumpDirection != 0 ? overrideJumpDirection : (inputOnRightSide() ? 1 : -1);
    _jumpDirection = dir;
    if (dir == _blockedJumpDirection) {
        PlaySound("CantJump");
        return;
    }
    TriggerJump();
}

// Spends one jump and records its direction and aim for the next FixedUpdate, where HandleJump
// moves the body. With infinite jumps the counter keeps falling below zero, which is why the tests
// elsewhere use <= 0.
void PlayerController::TriggerJump() {
    // The block belongs to the wall being left, so it must not carry over to jumps made in the
    // air.
    _blockedJumpDirection = 0;
    if (_tutorialText) {
        Data::ObjectPool::ReturnTutorialText(_tutorialText.get());
        _tutorialText = nullptr;
    }
    // Ends the pause begun by HandleTutorial. Just a full stop is lifted: the slow motion after a
    // revive has a non-zero scale and must survive a jump.
    if (Time::timeScale() == 0) Time::SetTimeScale(1);
    _jump = true;
    if (auto* hud = UI::CanvasController::GetPanel<UI::UI_Game>()) hud->DisplayPressed(_jumpDirection);
    Vector2 me = transform()->position();
    // Fallback aim for a scene without a main camera: a diagonal up and to the chosen side, (0.71,
    // 0.71) after normalising for direction 1.
    Vector2 target = me + Vector2(static_cast<float>(_jumpDirection), 1);
    if (Camera::main()) target = Camera::main()->ScreenToWorldPoint(Input::mousePosition());
    _jumpClickPosition = (target - me).normalized();
    --_jumpsRemaining;
    if (jumpFX) jumpFX->Emit(10);
}

void PlayerController::FixedUpdate() {
    // Protection after a revive: a game-time timer and an 11-step blink.
    if (currentInvisiblityTime >= 0) {
        currentInvisiblityTime += Time::fixedDeltaTime();
        if (currentInvisiblityTime >= Data::GameSettings::Player().reviveInvulnerabilityDuration) {
            currentInvisiblityTime = -1;
            InvulnerabilityFinished();
        }
    }
    if (isInvulnerable) BlinkPlayerColorWithToggleInvisibility();
    // With its jumps spent in the air, the player fades to white. This is skipped while
    // invulnerable because the blink is writing the same colour's alpha.
    if (!transform()->parent() && _jumpsRemaining <= 0 && !isInvulnerable) ResetPlayerColor();

    if (_jump) {
        HandleJump();
        _jump = false;
    }
    // Comes after HandleJump because a jump switches the collider back on, and the spike
    // exceptions have to be in place again within the same step.
    if (isSpikeImmune) KeepSpikesIgnored();
    GameLevel* level = Level();
    // Falling below the level's lowest point is fatal even with spike immunity or revive
    // protection, since neither is consulted here.
    if (level && state == State::Normal && transform()->position().y < level->lowestY) {
        GameOver("falling");
        return;
    }
    // The block or wall just left stays ignored until the player is clear of it, otherwise the
    // jump would collide with it at once and land again. Clear means outside the player's radius
    // plus a margin of 0.2.
    if (!_ignoredColliders.empty()) {
        std::vector<Collider2D*> near = Physics2D::OverlapCircleAll(
            transform()->position(), collisionRadius() + 0.2f, Physics2D::kAllLayers);
        // Runs backwards so that erasing an entry does not shift those still to be visited.
        // Entries whose collider is gone are dropped without touching physics.
        for (int i = static_cast<int>(_ignoredColliders.size()) - 1; i >= 0; --i) {
            Collider2D* c = _ignoredColliders[i].get();
            if (c && std::find(near.begin(), near.end(), c) != near.end()) continue;
            if (c && _collider) Physics2D::IgnoreCollision(_collider.get(), c, false);
            _ignoredColliders.erase(_ignoredColliders.begin() + i);
        }
    }
    HandleTutorial();
}

// Undoes the physics side of SetParent: detaches the player, turns simulation and collider on and
// makes the body dynamic. HandleJump also calls it for jumps in the air, so those add to the saved
// jump count too.
void PlayerController::ReleaseBlock() {
    if (_parentBC) _parentBC->PlayerRelease();
    // Has to run before the detach below, because the test needs the wall to be the current
    // parent.
    if (_lastWallTouched && transform()->parent() == _lastWallTouched->transform() &&
        _lastWallTouched->disableOnJump)
        _lastWallTouched->gameObject()->SetActive(false);
    transform()->SetParent(nullptr);
    auto& pd = Data::GameDataBase::PlayerData();
    pd.jumpCount(pd.jumpCount() + 1);
    _jump = false;
    if (_rigidBody) {
        _rigidBody->SetSimulated(true);
        _rigidBody->SetBodyType(RigidbodyType2D::Dynamic);
    }
    if (_collider) _collider->SetEnabled(true);
}

void PlayerController::HandleJump() {
    if (jumpMaxText) jumpMaxText->gameObject()->SetActive(false);
    // Holds fixed time in seconds, despite its name. HandlePlayerCollision compares against it to
    // reject a wall contact straight after the jump.
    _lastJumpFrame = Time::fixedTime();
    // Both values describe the state before the jump. ReleaseBlock clears the parent, so reading
    // it later would make every jump look airborne.
    bool airborne = transform()->parent() == nullptr;
    BlockController* ridden = _parentBC.get();
    ReleaseBlock();
    Vector2 carried;
    if (ridden && ridden->useMove) {
        Vector2 d = ridden->transform()->TransformDirection(ridden->direction);
        // A moving block passes on just its upward motion. A world direction of (1, 2) adds (0,
        // 2), while (1, -3) adds nothing, so a sinking block does not weaken the jump.
        carried = {0, std::max(0.0f, d.y)};
    }
    const auto& ps = Data::GameSettings::Player();
    Vector2 v;
    if (Data::GameDataBase::PlayerData().useStraightJumping) {
        Vector2 d = _jumpClickPosition.normalized();
        // The last factor scales power by how far up the aim points: 1 for straight up, 0.5 for
        // sideways, 0 for straight down. With a power of 10 and an aim of (0.6, 0.8), it is 0.9
        // and the velocity is (5.4, 7.2) before any carry.
        v = d * ps.jumpPower.magnitude() * (0.5f + 0.5f * Vector2::Dot(Vector2::up(), d)) + carried;
        // Keeps flat aims useful: a small rise is lifted to extraY, and any downward speed is
        // replaced by a fixed gentle drop of 0.3 times extraY. Exactly zero is left alone.
        if (v.y > 0 && v.y < extraY) v.y = extraY;
        if (v.y < 0) v.y = -0.3f * extraY;
    } else {
        v = Vector2(ps.jumpPower.x * static_cast<float>(_jumpDirection), ps.jumpPower.y) + carried;
    }
    if (_rigidBody) _rigidBody->SetVelocity(v);
    if (_collider) _collider->SetEnabled(true);
    // Cleared here rather than in ReleaseBlock, as the block was still needed for the carried
    // speed. _lastTouchedBlock survives the jump and serves the revive search.
    _parentBC = nullptr;
    if (dummyPlayer) dummyPlayer->gameObject()->SetActive(false);
    if (airborne) {
        // Restarts the fade to white, so it begins from the colour that the player has now.
        _colorFader = 0;
        if (animC) animC->DoubleJump();
    } else if (animC) {
        animC->Jump(false);
    }
    PlayJumpSound();
}

// Relies on TriggerJump having already lowered the count. With two jumps, the first leaves 1 and
// the second 0; with three, the last one leaves 0 and gets the shoe sound and effect. Infinite
// jumps below zero are silent.
void PlayerController::PlayJumpSound() {
    if (jumpsAmmount == 2) {
        if (_jumpsRemaining == 1)
            PlaySound("Jump");
        else if (_jumpsRemaining == 0)
            PlaySound("JumpTwice");
    } else if (jumpsAmmount == 3) {
        if (_jumpsRemaining == 2)
            PlaySound("Jump");
        else if (_jumpsRemaining == 1)
            PlaySound("JumpTwice");
        else if (_jumpsRemaining == 0) {
            PlaySound("SpringShoes");
            if (jumpShoesFX) jumpShoesFX->Play();
        }
    }
}

void PlayerController::DisplayMaxJumpReachedMessage() {
    if (!jumpMaxText) return;
    jumpMaxText->transform()->SetPosition(transform()->position() + Vector3(0, 2.5f, 0));
    jumpMaxText->transform()->SetRotation(0);
    jumpMaxText->gameObject()->SetActive(true);
}

// Entry point for contacts. A parented player is already landed and ignores them, and a dead one
// must not land. Spikes are tested before blocks, so an object carrying both components kills
// unless the player is immune.
void PlayerController::HandlePlayerCollision(const Collision2D& collision) {
    if (!collision.collider || collision.contactCount == 0 || transform()->parent()) return;
    if (state != State::Normal) return;
    if (jumpMaxText) jumpMaxText->gameObject()->SetActive(false);
    if (CheckCollisionForSpikes(collision.collider) && !isInvulnerable) {
        GameOver("Spikes");
        return;
    }
    if (auto* block = collision.collider->GetComponent<BlockController>()) {
        LandOnBlock(collision, block);
    } else if (auto* wall = collision.collider->GetComponent<Wall>()) {
        // A player leaving a wall still touches it in the first moments. Without this 0.01 second
        // gap, that contact would land the player again and cancel the jump.
        if (Time::fixedTime() - _lastJumpFrame > 0.01f) LandOnWall(collision, wall);
    }
}

void PlayerController::LandOnBlock(const Collision2D& collision, BlockController* block) {
    _lastTouchedBlock = block;
    if (block->tutorialEffect != TutorialEffect::None) _tutorialEffect = block->tutorialEffect;
    _parentBC = block;
    _lastWallTouched = nullptr;
    block->PlayerHit();
    const ContactPoint2D& c = collision.GetContact(0);
    if (_rigidBody) _rigidBody->SetBodyType(RigidbodyType2D::Kinematic);
    // Places the player half a unit out from the surface along its normal: a contact at (2, 3)
    // with normal (0, 1) gives (2, 3.5). The distance is fixed and does not follow the collider's
    // radius.
    SetParent(block->transform(), c.point + c.normal * 0.5f);
    // Pushes the block away from the player. A landing on top, with normal (0, 1), presses it down
    // with a force of (0, -100).
    if (Rigidbody2D* brb = block->rb2d()) brb->AddForce(-c.normal * 100.0f);
    if (animC) animC->Land({c.normal.x, c.normal.y, 0});
    PlayLandSound(block);
    SetPlayerColor(block->color);
    // Must follow SetParent, which switches the player's collider off and thereby drops earlier
    // exceptions. The entry is remembered so that FixedUpdate can lift it once the player is
    // clear.
    if (block->col && _collider) {
        Physics2D::IgnoreCollision(_collider.get(), block->col.get(), true);
        _ignoredColliders.push_back(block->col);
    }
}

void PlayerController::LandOnWall(const Collision2D& collision, Wall* wall) {
    if (animC) animC->LandWall();
    _lastWallTouched = wall;
    const ContactPoint2D& c = collision.GetContact(0);
    SetParent(wall->transform(), c.point + c.normal * 0.5f);
    if (animC) animC->Land({c.normal.x, c.normal.y, 0});
    PlaySound("Land");
    // Same scheme as for blocks, but optional: with the setting off, the wall stays solid to a
    // player who has just left it.
    if (Data::GameDataBase::PlayerData().useJumpThroughWalls && wall->boxCol && _collider) {
        Collider2D* wc = wall->boxCol.get();
        Physics2D::IgnoreCollision(_collider.get(), wc, true);
        _ignoredColliders.push_back(wc);
    }
    // Blocks jumping into the wall. A normal of (1, 0) means the wall is on the left, so -1 is
    // blocked; (-1, 0) blocks 1. Surfaces tilted more than about 2.6 degrees from vertical, floors
    // included, block nothing.
    float d = Vector2::Dot(c.normal, Vector2::right());
    _blockedJumpDirection = d > 0.999f ? -1 : (d < -0.999f ? 1 : 0);
}

// Shared by block and wall landings: attaches the player, stops it and refills its jumps. Collider
// and simulation end up off, so the parent carries the player along until ReleaseBlock turns them
// on again.
void PlayerController::SetParent(Transform* parent, Vector2 position) {
    if (_rigidBody) _rigidBody->SetBodyType(RigidbodyType2D::Kinematic);
    transform()->SetParent(parent);
    // Transform and body are both moved so that they agree on the spot; the old depth is kept.
    transform()->SetPosition({position.x, position.y, transform()->position().z});
    if (_rigidBody) {
        _rigidBody->SetPosition(position);
        _rigidBody->SetVelocity({});
        _rigidBody->SetAngularVelocity(0);
    }
    _jumpsRemaining = jumpsAmmount;
    if (_collider) _collider->SetEnabled(false);
    if (dummyPlayer) {
        dummyPlayer->SetParent(parent);
        dummyPlayer->SetPosition(transform()->position());
        dummyPlayer->gameObject()->SetActive(true);
    }
    if (_rigidBody) _rigidBody->SetSimulated(false);
}

void PlayerController::PlayLandSound(BlockController* block) {
    if (block && block->HasSpikes() && isSpikeImmune) {
        PlaySound("MetalBoots");
        if (metalBootsFX) metalBootsFX->Play();
    } else {
        PlaySound("Land");
    }
}

Color PlayerController::CharacterColor() const { return animC ? animC->GetColor() : Color::white(); }

void PlayerController::ApplyCharacterColor(Color c) {
    if (animC) animC->SetColor(c);
}

// Changes just the alpha, so blinking does not lose the colour underneath.
void PlayerController::SetCharacterAlpha(float a) {
    if (animC) animC->SetColor(animC->GetColor().WithAlpha(a));
}

void PlayerController::SetCharacterVisible(bool on) {
    if (character) character->SetActive(on);
}

// During protection, the colour is stored instead of shown, because the blink would otherwise be
// overwritten. SetPlayerBlinkToDefault applies it when the protection ends.
void PlayerController::SetPlayerColor(Color c) {
    if (isInvulnerable) {
        lastKnownColor = c;
        return;
    }
    ApplyCharacterColor(c);
}

// Each result is the start of the next blend, so the fade speeds up. If the fader reads 0.1 and
// then 0.2, the distance left to white is 0.9 times 0.8, or 0.72 of what it was.
void PlayerController::ResetPlayerColor() {
    ApplyCharacterColor(Color::Lerp(CharacterColor(), Color::white(), _colorFader));
    _colorFader += Time::unscaledDeltaTime();
}

void PlayerController::HandleTutorial() {
    // A won or failed level has no input left to end the pause with: no tutorial pause begins then.
    if (state != State::Normal || WinConditionChecker::GameOver()) return;
    // Waits for the fall after the first jump, the moment at which a second one is useful.
    if (_tutorialEffect == TutorialEffect::DoubleJump && _rigidBody && _rigidBody->velocity().y < 0 &&
        !transform()->parent()) {
        // Cleared before stopping time so that the hint appears once for each landing that sets
        // it. TriggerJump later restarts time and returns the text to the pool.
        _tutorialEffect = TutorialEffect::None;
        Time::SetTimeScale(0);
        const auto& ig = Data::GameSettings::InGame();
        if (TutorialText* t = Data::ObjectPool::GetTutorialText()) {
            _tutorialText = t;
            t->Setup(ig.tutorialDoubleJumpText, ig.tutorialDoubleJumpFontSize,
                     ig.tutorialDoubleJumpTextPivot);
            Vector3 p = transform()->position();
            t->transform()->SetPosition(
                {p.x + ig.tutorialDoubleJumpTextOffset.x, p.y + ig.tutorialDoubleJumpTextOffset.y, 0});
        }
    }
    // If the jumps run out before the fall begins, the hint is dropped. It pauses the game until a
    // jump, and TryToJump refuses one when none remain, unless jumps are infinite.
    if (_jumpsRemaining <= 0) _tutorialEffect = TutorialEffect::None;
}

// Puts the player into play, both in a new level and after a revive. It reverses what Awake and
// GameOver did: shows the character, accepts input, returns to Normal and gives the body full
// physics at zero speed.
void PlayerController::PlayPortalAnimation() {
    if (portalEffect) portalEffect->Emit(15);
    if (portalEffect2) portalEffect2->Play();
    ApplyCharacterColor(Color::white());
    transform()->SetParent(nullptr);
    canInteract = true;
    if (portal) portal->SetActive(false);
    SetCharacterVisible(true);
    ChangeState(State::Normal);
    if (_cameraFocus) _cameraFocus->zoomOut = false;
    if (_rigidBody) {
        _rigidBody->SetBodyType(RigidbodyType2D::Dynamic);
        _rigidBody->SetSimulated(true);
        _rigidBody->SetVelocity({});
    }
    if (_collider) _collider->SetEnabled(true);
    _jumpsRemaining = jumpsAmmount;
    if (_rigidBody) _rigidBody->WakeUp();
    if (_lightUpAura) {
        std::vector<Color> colours;
        if (GameLevel* level = Level()) colours = level->GetBlocksColorList();
        _lightUpAura->ActivateAura(&colours);
    }
}

void PlayerController::PlayPortalAnimationVisualsOnly() {
    if (portalEffect) portalEffect->Emit(15);
    if (portalEffect2) portalEffect2->Play();
}

// The collected check keeps overlapping contacts from applying one pickup twice. The effect starts
// at once; the flight towards the player follows and needs the rigid body.
void PlayerController::TouchCollectible(Collider2D* other) {
    if (!other || state != State::Normal) return;
    auto* c = other->GetComponentInParent<CollectibleController>();
    if (!c || c->collected() || !_rigidBody) return;
    ActivateCollectible(c->effect, c->transform()->position());
    c->MoveToTransform(_rigidBody.get());
}

// The callback is taken by value so that the coroutine owns it across the wait; a reference could
// outlive the caller's temporary. The delay counts game time, so it stretches when time is slowed.
Routine PlayerController::AfterGameSeconds(float seconds, std::function<void()> fn) {
    co_await WaitForSeconds{seconds};
    fn();
}

void PlayerController::ActivateCollectible(CollectibleEffect effect, Vector2) {
    // Any pickup, even a star, first ends the lit area and infinite jumps, including those given
    // by a revive. Effects therefore replace each other and do not add up.
    if (litArea) litArea->SetActive(false);
    inifinteJumps = false;
    switch (effect) {
        case CollectibleEffect::InfiniteJumps:
            inifinteJumps = true;
            StartCoroutine(AfterGameSeconds(3, [this] { inifinteJumps = false; }));
            break;
        case CollectibleEffect::Taser:
            if (litArea) {
                litArea->SetActive(true);
                StartCoroutine(AfterGameSeconds(3, [this] {
                    if (litArea) litArea->SetActive(false);
                }));
            }
            break;
        case CollectibleEffect::Star:
            // The count rises at once, while listeners hear of it 0.2 seconds of game time later.
            ++Data::GameDataBase::PlayerData().starsCollectedInLevel;
            StartCoroutine(
                AfterGameSeconds(0.2f, [] { Data::GameDataBase::PlayerData().ValueWasUpdated(); }));
            break;
        case CollectibleEffect::LightWave:
            if (LitArea* wave = Data::ObjectPool::GetLitArea()) {
                // Detached so that the wave stays where it was released and does not follow the
                // player.
                wave->transform()->SetParent(nullptr);
                Vector3 p = transform()->position();
                wave->transform()->SetPosition({p.x, p.y, 0});
                wave->Play();
            }
            break;
        case CollectibleEffect::HomingJumps:
        case CollectibleEffect::None:
            break;
    }
}

// ---- Hazards, death and revive -------------------------------------------------------------

bool PlayerController::CheckCollisionForSpikes(const Collider2D* collider) const {
    if (!collider || isSpikeImmune || isInvulnerable) return false;
    return collider->GetComponent<SpikeController>() || collider->GetComponent<SpikeRoundController>();
}

// Runs once per life: the first call leaves Normal, and further calls return until a revive
// restores it. Just the exact text "Spikes" adds to the spike statistic.
void PlayerController::GameOver(const std::string& failType) {
    if (state != State::Normal) return;
    lastFailType = failType;
    if (failType == "Spikes")
        HyperCasual::StatisticsService::CountStat(HyperCasual::GameStats::die_on_spikes, 1);
    ChangeState(State::Fail);
    HyperCasual::HapticFeedback::Generate(Data::GameSettings::InGame().hapticFeedbackPlayerDead);
    if (_lightUpAura) _lightUpAura->DeactivateAura();
    if (jumpMaxText) jumpMaxText->gameObject()->SetActive(false);
    if (deathFX) deathFX->Play();
    PlaySound("Death");
    SetCharacterVisible(false);
    if (_cameraFocus) _cameraFocus->zoomOut = true;
    if (_rigidBody) _rigidBody->SetSimulated(false);
    if (_collider) _collider->SetEnabled(false);
    Log::Info("Player dead!");
    GameLevel* level = Level();
    if (level) level->ZoomOutCamera();
    auto& pd = Data::GameDataBase::PlayerData();
    pd.wonLastGame = false;
    // A player who dies before touching a block has none to report, so no failure event is sent.
    if (BlockController* touched = _lastTouchedBlock.get())
        Analytics::SendDeltaEvent::MissionFailed(failType, touched);
    Time::SetTimeScale(0);
    if (level && level->recordsProgress()) {
        int all = static_cast<int>(level->blocks.size());
        int lit = level->LitBlockCount();
        // Rounds up, so one lit block out of three is saved as 34 percent. The check for zero
        // avoids dividing by an empty block list.
        int pct = all > 0 ? static_cast<int>(std::ceil(static_cast<double>(lit) * 100.0 / all)) : 0;
        pd.SetCompletionPercentage(pct, level->levelIdx);
    }
    if (auto* rig = VirtualCameraController::Instance()) rig->AnnounceGameState(GameState::EndLevel);
    // Game time is stopped now, so the pause before the revive offer runs on real time.
    StartCoroutine(OpenReviveAfter(Data::GameSettings::CameraFocus().zoomOutWinDuration));
}

Routine PlayerController::OpenReviveAfter(float seconds) {
    co_await WaitForSecondsRealtime{seconds};
    if (auto* gm = Data::GameManager::Existing()) gm->OpenRevive();
}

// Two units above the top of the collider, taking the block's position as its centre: at y 4 with
// height 1, the spot is at y 6.5.
Vector3 PlayerController::GetRevivePos(Collider2D* collider) const {
    Vector3 p = collider->transform()->position();
    return p + Vector3(0, collider->bounds().height * 0.5f + 2, 0);
}

// Follows the camera focus lists when there is a focus, so blocks it leaves out are not considered
// either.
std::vector<BlockController*> PlayerController::LitBlocks() const {
    return _cameraFocus ? _cameraFocus->LitBlocks() : LevelBlocks(true);
}

std::vector<BlockController*> PlayerController::UnlitBlocks() const {
    return _cameraFocus ? _cameraFocus->UnlitBlocks() : LevelBlocks(false);
}

// Without a camera focus (a bare level session) the level's own blocks stand in for its lists.
std::vector<BlockController*> PlayerController::LevelBlocks(bool lit) const {
    std::vector<BlockController*> out;
    if (GameLevel* l = Level())
        for (auto& b : l->blocks)
            if (b && b->IsLit() == lit) out.push_back(b.get());
    return out;
}

namespace {
bool InsideAnyZone(GameLevel* level, Vector2 p) {
    for (auto& z : level->reviveZones)
        if (z && z->Contains(p)) return true;
    return false;
}
}  // namespace

// Decides whether a revive is offered and where. The first zone containing the player settles it:
// a safe zone gives its own spot, any other mode refuses. Outside all zones, the search starts
// from the last touched block, and the closest-block variant falls back to the lit blocks when it
// finds nothing.
bool PlayerController::CanRevive(Vector3& position, ReviveType reviveType) {
    position = {};
    if (hasUsedRevive) return false;
    GameLevel* level = Level();
    if (!level) return false;
    Vector2 me = transform()->position();
    for (auto& z : level->reviveZones) {
        if (!z || !z->Contains(me)) continue;
        if (z->mode == ReviveZoneMode::SafeZone) {
            position = z->safeSpot ? z->safeSpot->position() + Vector3(0, 2, 0) : Vector3(0, 2, 0);
            return true;
        }
        return false;
    }
    if (!_lastTouchedBlock) return false;
    if (reviveType == ReviveType::ClosestBlock && GetRevivePosForClosestBlock(position)) return true;
    return GetRevivePosForLastTouchedBlock(position);
}

// Finds the unlit block nearest to the last touched one that has a free, spike-free spot above it.
// The output is written only on success.
bool PlayerController::GetRevivePosForClosestBlock(Vector3& position) {
    GameLevel* level = Level();
    if (!level || !_lastTouchedBlock) return false;
    Vector3 r = _lastTouchedBlock->transform()->position();
    float best = std::numeric_limits<float>::infinity();
    BlockController* bestBlock = nullptr;
    Vector3 found;
    for (auto& ref : level->blocks) {
        BlockController* c = ref.get();
        if (!c || c->IsLit() || c->doNotRevive) continue;
        Vector3 cp = c->transform()->position();
        float d = Vector3::Distance(r, cp);
        // A candidate inside any zone ends the whole search, even if a good spot was already
        // found; CanRevive then turns to the lit blocks. The check comes before the distance test,
        // so far blocks count too.
        if (InsideAnyZone(level, cp)) return false;
        // Skips farther blocks before the costly physics queries. On equal distances, the block
        // listed first wins.
        if (!(d < best) || !c->col) continue;
        Vector3 p = GetRevivePos(c->col.get());
        bool blocked = false;
        for (Collider2D* o : Physics2D::OverlapCircleAll(p, collisionRadius(), reviveLayerMask))
            if (o != c->col.get()) blocked = true;
        if (blocked) {
            Log::Info("Cannot spawn at revive location, blocked by something!");
            continue;
        }
        if (c->HasSpikes()) {
            // Looks down from the spawn point for spikes on top. With a radius of 0.5 the ray is 2
            // units long, the same gap that GetRevivePos leaves above the block. Spikes on other
            // sides do not rule the block out.
            RaycastHit2D hit = Physics2D::Raycast(p, Vector2::down(), 4 * collisionRadius(), reviveLayerMask);
            if (hit && (hit.collider->GetComponent<SpikeController>() ||
                        hit.collider->GetComponent<SpikeRoundController>()))
                continue;
        }
        best = d;
        bestBlock = c;
        found = p;
    }
    if (!bestBlock) return false;
    position = found;
    return true;
}

// Tries the lit blocks from nearest to farthest. A last touched block that is lit has distance 0,
// so it is among the first tried.
bool PlayerController::GetRevivePosForLastTouchedBlock(Vector3& position) {
    std::vector<BlockController*> lit = LitBlocks();
    Vector3 ref = _lastTouchedBlock ? _lastTouchedBlock->transform()->position() : transform()->position();
    std::stable_sort(lit.begin(), lit.end(), [&](BlockController* a, BlockController* b) {
        return Vector3::Distance(a->transform()->position(), ref) <
               Vector3::Distance(b->transform()->position(), ref);
    });
    for (BlockController* b : lit) {
        if (!CanSpawnOnBlock(b) || !b->col) continue;
        Vector3 p = GetRevivePos(b->col.get());
        // Written before the check, so after a failure it still holds the last spot tried. Callers
        // must go by the return value.
        position = p;
        if (Physics2D::OverlapCircleAll(p, collisionRadius(), reviveLayerMask).empty()) return true;
        Log::Info("Cannot spawn at revive location, blocked by something!");
    }
    Log::Info("Cannot spawn on lastTouchedBlock");
    return false;
}

// Requires that the player can get somewhere from the block, judged by its nearest neighbour
// alone, lit or not.
bool PlayerController::CanSpawnOnBlock(BlockController* block) {
    GameLevel* level = Level();
    if (!level || !block) return false;
    Vector3 bp = block->transform()->position();
    if (InsideAnyZone(level, bp)) return false;
    std::vector<BlockController*> others = UnlitBlocks();
    std::vector<BlockController*> lit = LitBlocks();
    others.insert(others.end(), lit.begin(), lit.end());
    std::erase(others, block);
    // A block with no other block near it is no revive spot (also for a one-block level).
    if (others.empty()) return false;
    std::stable_sort(others.begin(), others.end(), [&](BlockController* a, BlockController* b) {
        return Vector3::Distance(a->transform()->position(), bp) <
               Vector3::Distance(b->transform()->position(), bp);
    });
    Vector3 np = others.front()->transform()->position();
    float maxD = Data::GameSettings::Player().maxReviveDistance;
    if (Vector3::Distance(bp, np) < maxD) return true;
    // A neighbour too far away in a straight line still counts if it lies below and close enough
    // sideways to drop to. With a limit of 5, a block at (0, 10) and a neighbour at (3, 0) are
    // 10.4 apart, yet 3 sideways passes.
    return std::fabs(bp.x - np.x) < maxD && bp.y > np.y;
}

// The revive position must already be in the player data. The player stays hidden at that spot
// until the portal animation runs; with startAnimation false, something else has to start it.
void PlayerController::RevivePlayer(bool startAnimation) {
    hasUsedRevive = true;
    transform()->SetPosition(Data::GameDataBase::PlayerData().revivePosition);
    if (portal) portal->SetActive(true);
    SetCharacterVisible(false);
    if (_cameraFocus) _cameraFocus->zoomOut = false;
    if (auto* rig = VirtualCameraController::Instance()) rig->AnnounceGameState(GameState::FollowingPlayer);
    if (startAnimation) DelayPortalAnim(1);
}

void PlayerController::DelayPortalAnim(float delay) {
    StartCoroutine(DelayedRevive(delay));
    if (GameLevel* level = Level()) level->InvokePlaySpawnSound(0.6f * delay);
}

Routine PlayerController::DelayedRevive(float delay) {
    // Time is still stopped from the death, so a wait in game time would not end.
    co_await WaitForSecondsRealtime{delay};
    RevivePlayerPortalAnim();
}

void PlayerController::RevivePlayerPortalAnim() {
    // Full speed is set first, and ActivateReviveFeatures at the end lowers it to the slow-motion
    // value. Swapping them would lose the slow motion.
    Time::SetTimeScale(1);
    PlayPortalAnimation();
    if (_rigidBody) {
        _rigidBody->SetSimulated(true);
        _rigidBody->SetVelocity({});
    }
    if (_collider) _collider->SetEnabled(true);
    if (_cameraFocus) _cameraFocus->zoomOut = false;
    _jumpsRemaining = jumpsAmmount;
    if (dummyPlayer) dummyPlayer->gameObject()->SetActive(false);
    WinConditionChecker::CheckWinCondition();
    ActivateReviveFeatures();
}

// Starts the protected phase: infinite jumps, no spike deaths and slow motion. The timer runs in
// game time, so a duration of 2 at a scale of 0.5 lasts 4 real seconds.
void PlayerController::ActivateReviveFeatures() {
    currentInvisiblityTime = 0;
    currentAlphaFrame = 1;
    inifinteJumps = true;
    isInvulnerable = true;
    currentBlinkDirection = false;
    if (_cameraFocus)
        _cameraFocus->IgnoreTargetsByDuration(Data::GameSettings::Player().reviveInvulnerabilityDuration);
    Time::SetTimeScale(Data::GameSettings::Player().slowDownTarget);
    if (GameLevel* level = Level()) {
        Vector2 me = transform()->position();
        for (auto& z : level->reviveZones)
            if (z && z->mode == ReviveZoneMode::SafeZone && z->Contains(me) && z->safeBox)
                z->safeBox->SetActive(true);
    }
}

void PlayerController::BlinkPlayerColorWithToggleInvisibility() {
    // Steps count from 1 and wrap. With 3 visible and 2 invisible steps, 1 to 3 show the player, 4
    // and 5 hide it, then 1 follows again.
    if (++currentAlphaFrame > visibleFrameCount + invisibleFrameCount) currentAlphaFrame = 1;
    const float a = currentAlphaFrame <= visibleFrameCount ? 1.0f : 0.0f;
    SetCharacterAlpha(a);
    for (auto& sr : boosterVisualSprites)
        if (sr) sr->color = sr->color.WithAlpha(a);
}

void PlayerController::SetPlayerBlinkToDefault() { ApplyCharacterColor(lastKnownColor.WithAlpha(1)); }

void PlayerController::InvulnerabilityFinished() {
    Time::SetTimeScale(1);
    isInvulnerable = false;
    inifinteJumps = false;
    // Infinite jumps may have driven the count far below zero, so it is refilled as the limit
    // returns.
    _jumpsRemaining = jumpsAmmount;
    // Needed even without a colour change, as the last blink step may have left the alpha at 0.
    // The booster sprites are restored for the same reason.
    SetPlayerBlinkToDefault();
    SetBoosterVisualsToDefault();
    PlayPortalAnimationVisualsOnly();
}

// ---- Boosters -----------------------------------------------------------------------------

void PlayerController::ActivateBoosters(const std::vector<Data::BoosterType>& activeBoosters) {
    using Data::BoosterType;
    currentActiveBoosters = activeBoosters;
    auto has = [this](BoosterType t) {
        return std::find(currentActiveBoosters.begin(), currentActiveBoosters.end(), t) !=
               currentActiveBoosters.end();
    };
    if (has(BoosterType::MagicHat)) {
        magicHatActive = true;
        CreateLightUpAura();
    }
    const bool boots = has(BoosterType::MetalBoots);
    if (boots) {
        isSpikeImmune = true;
        RemoveAllSpikesInteractions();
    }
    if (has(BoosterType::SpringShoes)) {
        // Raising the maximum as well makes later landings refill to three jumps, and it selects
        // the three-jump set of sounds.
        jumpsAmmount = 3;
        _jumpsRemaining = 3;
        // Metal boots and spring shoes together have their own look, 3, in place of styles 1 and 2
        // combined. The magic hat has none.
        ActivateVisualStyle(boots ? 3 : 2);
    } else if (boots) {
        ActivateVisualStyle(1);
    }
}

void PlayerController::CreateLightUpAura() {
    // Makes repeated activation harmless: one aura is kept per player.
    if (_lightUpAura) return;
    // The aura becomes a sibling of the player, not a child, so the player's local position is
    // copied to it further down.
    auto* go = GameObject::Create("LightUpAura", transform()->parent());
    auto* aura = go->AddComponent<LightUpAura>();
    auto* circle = go->AddComponent<CircleCollider2D>();
    // The player's circle lends its settings, not its size: the aura is eight times a new circle.
    if (_collider) {
        circle->SetIsTrigger(_collider->isTrigger());
        circle->SetUsedByEffector(_collider->usedByEffector());
        circle->SetOffset(_collider->offset());
        circle->SetDensity(_collider->density());
        circle->SetSharedMaterial(_collider->sharedMaterial());
    }
    // Overrides the copied setting: the aura has to detect blocks without pushing against them,
    // whatever the player's own circle does.
    circle->SetIsTrigger(true);
    circle->SetRadius(circle->radius() * 8);
    go->transform()->SetLocalScale({0.9f, 0.9f, 1});
    go->transform()->SetLocalPosition(transform()->localPosition());
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSortingLayerName("FX");
    sr->color = Color(0.7f, 0.92f, 1, 0.9f);  // a cool glow, apart from the blocks' warm colours
    aura->InjectController(this);
    GameObject* particles = nullptr;
    if (auto* t = Data::TemplateAssets::Instance()) {
        particles = Instantiate(t->auraParticles, go->transform());
        if (particles) {
            particles->transform()->SetLocalPosition({});
            particles->SetActive(false);
        }
    }
    auto* sprites = Data::SpriteAssets::Instance();
    aura->CreateAura(sprites ? sprites->auraOrb : nullptr, sprites ? sprites->aura : nullptr, particles);
    _lightUpAura = aura;
}

void PlayerController::OnAuraCollision(LightUpAura* aura, Collider2D* collider) {
    if (!aura || !aura->isActivated || !collider) return;
    auto* block = collider->GetComponent<BlockController>();
    // Still blocks are kinematic bodies in the level documents: the aura leaves out the blocks that
    // code moves (lines, spins, orbits) rather than every kinematic one, which would be all of them.
    if (!block || block->IsBomb() || block->useMove || block->useRotation || block->usePivotRotation ||
        block->useEffector || block->IsLit())
        return;
    // The same call as a landing makes, so the block reacts as if the player had touched it. Lit
    // blocks were filtered out above and are not hit again.
    block->PlayerHit();
    PlaySound("MagicAura");
}

// Collects the spikes that exist at this moment; any added later are not in the list. Clearing it
// first prevents duplicates when boosters are activated again.
void PlayerController::RemoveAllSpikesInteractions() {
    _spikeColliders.clear();
    Scene* scene = Scene::current();
    if (!scene) return;
    for (SpikeController* s : scene->FindObjectsOfType<SpikeController>())
        if (s->col) _spikeColliders.push_back(static_cast<Collider2D*>(s->col.get()));
    for (SpikeRoundController* s : scene->FindObjectsOfType<SpikeRoundController>())
        if (s->p) _spikeColliders.push_back(static_cast<Collider2D*>(s->p.get()));
    KeepSpikesIgnored();
}

// Switching a collider off forgets what it ignored, and the player's circle is off whenever it rides
// a block: the spikes are ignored again each time it is back on.
void PlayerController::KeepSpikesIgnored() {
    if (!_collider || !_collider->enabled()) return;
    // Asks physics first, so the steps in which nothing was forgotten change no pair.
    for (auto& c : _spikeColliders)
        if (c && !Physics2D::GetIgnoreCollision(_collider.get(), c.get()))
            Physics2D::IgnoreCollision(_collider.get(), c.get(), true);
}

void PlayerController::ActivateVisualStyle(int index) {
    switch (index) {
        case 1:
            boosterVisualObjects = visualStyleObjects1;
            break;
        case 2:
            boosterVisualObjects = visualStyleObjects2;
            break;
        case 3:
            boosterVisualObjects = visualStyleObjects12;
            break;
        default:
            return;
    }
    // Rebuilt with the style, since the revive blink and the reset to white work on this list. An
    // unknown index returns earlier and keeps the previous style.
    boosterVisualSprites.clear();
    for (auto& o : boosterVisualObjects) {
        if (!o) continue;
        o->SetActive(true);
        for (SpriteRenderer* sr : o->GetComponentsInChildren<SpriteRenderer>(true))
            boosterVisualSprites.push_back(sr);
    }
}

void PlayerController::SetBoosterVisualsToDefault() {
    for (auto& sr : boosterVisualSprites)
        if (sr) sr->color = Color::white();
}

}  // namespace Sparkwell::Game
