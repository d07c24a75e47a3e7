/*
 * Declares the state and operations of the jumping player: movement, landing, boosters, pick-ups,
 * death and revive. Engine collision and trigger callbacks go straight to HandlePlayerCollision
 * and TouchCollectible, while PlayerDummy reports its own contacts through the public
 * TouchCollectible, CheckCollisionForSpikes and GameOver, so both bodies act on one player. The
 * current outcome lives in `state`, which PlayerDead and PlayerWon read. Scene objects are held
 * through Ref, and the accessors hand them out as raw pointers that can be null.
 */
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/LayerMask.h"
#include "game/Data/BoosterType.h"
#include "game/Game/CollectibleEffect.h"
#include "game/Game/ReviveConfig.h"
#include "game/Game/TutorialEffect.h"

namespace engine {
// Forward declarations are enough for the Ref members and pointers below. A source file that calls
// into one of these types has to include its full header.
class Rigidbody2D;
class CircleCollider2D;
class Collider2D;
class ParticleSystem;
class TextMesh;
class Transform;
class GameObject;
class SpriteRenderer;
}  // namespace engine

namespace Sparkwell::Game {

class AnimationController;
class BlockController;
class CameraFocus;
class GameLevel;
class LightUpAura;
class TutorialText;
class Wall;

// The character the player steers: taps make it leap, landing makes it ride and light blocks.
class PlayerController : public engine::Behaviour {
public:
    // PlayerDead and PlayerWon each test for one value, so in Normal both answer false. Code that
    // needs "still playing" has to compare with Normal or check both.
    enum class State : int { Normal = 0, Fail = 1, Win = 2 };

    // The object that cameraFocus() refers to; the component itself is kept apart in _cameraFocus.
    engine::Ref<engine::Transform> camFocus;
    // Animations and colour of the visible character.
    engine::Ref<AnimationController> animC;
    // The visible character (its sprites take the player colour).
    engine::Ref<engine::GameObject> character;
    engine::Ref<engine::Transform> dummyPlayer;
    engine::Ref<engine::GameObject> litArea;
    engine::Ref<engine::ParticleSystem> jumpFX, jumpShoesFX, metalBootsFX, deathFX;
    engine::Ref<engine::GameObject> portal;
    engine::Ref<engine::ParticleSystem> portalEffect, portalEffect2;
    engine::Ref<engine::TextMesh> jumpMaxText;
    float extraY = 6;
    engine::LayerMask reviveLayerMask;
    bool canInteract = false;
    // Keep the spelling of this name, as of jumpsAmmount and currentInvisiblityTime below: the
    // fields are public, so a rename reaches into other code.
    bool inifinteJumps = false;
    bool hasUsedRevive = false;
    State state = State::Normal;
    // Starts at 2 like _jumpsRemaining, but the two are separate fields: changing this one does
    // not by itself change what jumpsRemaining() reports.
    int jumpsAmmount = 2;
    bool isInvulnerable = false;
    bool currentBlinkDirection = false;
    engine::Color lastKnownColor = engine::Color::white();
    int currentAlphaFrame = 1;
    int visibleFrameCount = 7;
    int invisibleFrameCount = 4;
    float currentInvisiblityTime = -1;
    bool isSpikeImmune = false;
    bool magicHatActive = false;
    // Booster decorations: metal boots (1), spring shoes (2), both (3); the template fills them.
    std::vector<engine::Ref<engine::GameObject>> visualStyleObjects1, visualStyleObjects2,
        visualStyleObjects12;
    std::vector<engine::Ref<engine::GameObject>> boosterVisualObjects;
    std::vector<engine::Ref<engine::SpriteRenderer>> boosterVisualSprites;
    std::vector<Data::BoosterType> currentActiveBoosters;

    // One event serves every player instance, so a listener can subscribe without holding a
    // player. It receives only the new State and not which player changed.
    static inline engine::AppLocal<engine::Event<State>> StateChangedEvent;

    // Derived from `state` on each call, so there is no second flag to keep in step.
    bool PlayerDead() const { return state == State::Fail; }
    bool PlayerWon() const { return state == State::Win; }
    bool inputOnRightSide() const;
    engine::Rect worldRect() const;
    float collisionRadius() const;
    void ChangeState(State newState);

    void TryToJump(int overrideJumpDirection);
    void TriggerJump();
    void HandleJump();
    void ReleaseBlock();
    void HandlePlayerCollision(const engine::Collision2D& collision);
    void LandOnBlock(const engine::Collision2D& collision, BlockController* block);
    void LandOnWall(const engine::Collision2D& collision, Wall* wall);
    void SetParent(engine::Transform* parent, engine::Vector2 position);
    void PlayPortalAnimation();
    void PlayPortalAnimationVisualsOnly();
    void DisplayMaxJumpReachedMessage();
    void PlayJumpSound();
    void PlayLandSound(BlockController* block);
    void SetPlayerColor(engine::Color c);
    void ResetPlayerColor();
    void HandleTutorial();

    // Boosters bought for this level start; applied once, they last the level.
    void ActivateBoosters(const std::vector<Data::BoosterType>& activeBoosters);
    void CreateLightUpAura();
    void RemoveAllSpikesInteractions();
    void ActivateVisualStyle(int index);
    void SetBoosterVisualsToDefault();
    // A collider entered the active aura: still, unlit blocks light as if landed on.
    void OnAuraCollision(LightUpAura* aura, engine::Collider2D* collider);
    // Null until an aura is set. The raw pointer does not follow the aura's lifetime as the Ref
    // does, so fetch it again when needed and don't store it.
    LightUpAura* lightUpAura() const { return _lightUpAura.get(); }

    // A collectible's trigger touched the player's body or dummy: apply it and draw it in.
    void TouchCollectible(engine::Collider2D* other);
    void ActivateCollectible(CollectibleEffect effect, engine::Vector2 pickupPos);

    // Death and revive.
    void GameOver(const std::string& failType);
    // A const test that leaves the player as it is. The caller has to act on a true result, as
    // PlayerDummy does by calling GameOver("Spikes").
    bool CheckCollisionForSpikes(const engine::Collider2D* collider) const;
    // The result comes in two parts: the bool tells whether a place was found, and the place
    // itself travels through the reference. Check the bool before using `position`; the two
    // GetRevivePosFor methods below have the same form.
    bool CanRevive(engine::Vector3& position, ReviveType reviveType);
    bool GetRevivePosForClosestBlock(engine::Vector3& position);
    bool GetRevivePosForLastTouchedBlock(engine::Vector3& position);
    bool CanSpawnOnBlock(BlockController* block);
    engine::Vector3 GetRevivePos(engine::Collider2D* collider) const;
    void RevivePlayer(bool startAnimation);
    void DelayPortalAnim(float delay);
    void RevivePlayerPortalAnim();
    void ActivateReviveFeatures();
    void InvulnerabilityFinished();
    void SetPlayerBlinkToDefault();
    void BlinkPlayerColorWithToggleInvisibility();

    // The current skin's model resource path under "SkinModels/".
    static std::string CurrentSkinPath();

    // Observed state for tools and tests.
    int jumpsRemaining() const { return _jumpsRemaining; }
    int blockedJumpDirection() const { return _blockedJumpDirection; }
    // Like the accessors around it, this unwraps a Ref, so the result has to be tested for null
    // before use.
    BlockController* parentBlock() const { return _parentBC.get(); }
    BlockController* lastTouchedBlock() const { return _lastTouchedBlock.get(); }
    Wall* lastWallTouched() const { return _lastWallTouched.get(); }
    engine::Rigidbody2D* body() const { return _rigidBody.get(); }
    // The camera focus on the camFocus object (null without one).
    CameraFocus* cameraFocus() const { return _cameraFocus.get(); }
    // Free text like GameOver's argument, for which PlayerDummy passes "Spikes"; code that
    // compares it depends on the exact spelling.
    std::string lastFailType;

    void Awake() override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;
    // HandlePlayerCollision is public, so a contact can also be fed in directly without the engine
    // raising the callback.
    void OnCollisionEnter2D(const engine::Collision2D& c) override { HandlePlayerCollision(c); }
    // TouchCollectible has a second caller, PlayerDummy::OnTriggerEnter2D, so a change to it
    // affects pick-ups made by either body.
    void OnTriggerEnter2D(engine::Collider2D* other) override { TouchCollectible(other); }

private:
    // The coroutines take their arguments by value because the body goes on running after the
    // caller has returned; a reference to a caller's local would dangle after the first wait.
    engine::Routine DelayedRevive(float delay);
    engine::Routine OpenReviveAfter(float seconds);
    // `fn` is held by value for the same reason, but whatever it captures by reference or pointer
    // must still exist when the wait ends.
    engine::Routine AfterGameSeconds(float seconds, std::function<void()> fn);
    void SetCharacterVisible(bool on);
    void SetCharacterAlpha(float a);
    engine::Color CharacterColor() const;
    void ApplyCharacterColor(engine::Color c);
    GameLevel* Level() const;
    // Returns a new list on each call, a snapshot that does not follow later changes. Its raw
    // pointers should not be kept across frames.
    std::vector<BlockController*> LitBlocks() const;
    std::vector<BlockController*> UnlitBlocks() const;
    std::vector<BlockController*> LevelBlocks(bool lit) const;

    engine::Ref<engine::Rigidbody2D> _rigidBody;
    engine::Ref<engine::CircleCollider2D> _collider;
    engine::Ref<BlockController> _lastTouchedBlock;
    bool _jump = false;
    int _jumpDirection = 1;
    int _jumpsRemaining = 2;
    engine::Vector2 _jumpClickPosition;
    engine::Ref<BlockController> _parentBC;
    engine::Ref<Wall> _lastWallTouched;
    // Entries are Refs, so one can turn null when its collider is destroyed; loops over this list
    // and over _spikeColliders need a null check.
    std::vector<engine::Ref<engine::Collider2D>> _ignoredColliders;
    engine::Ref<GameLevel> _gameLevelRef;
    float _lastJumpFrame = -1;
    TutorialEffect _tutorialEffect = TutorialEffect::None;
    engine::Ref<TutorialText> _tutorialText;
    float _colorFader = 0;
    // Starts at 0, which differs from the initial _jumpDirection of 1.
    int _blockedJumpDirection = 0;
    engine::Ref<CameraFocus> _cameraFocus;
    engine::Ref<LightUpAura> _lightUpAura;
    std::vector<engine::Ref<engine::Collider2D>> _spikeColliders;
    void KeepSpikesIgnored();
};

}  // namespace Sparkwell::Game
