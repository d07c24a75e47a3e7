#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Game/BlockData.h"
#include "game/Game/ComponentBase.h"
#include "game/Game/ShapeType.h"
#include "game/Game/SpikeSetup.h"
#include "game/Game/TutorialEffect.h"
#include "game/Game/TutorialImages.h"

namespace engine {
class SpriteRenderer;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class MeshRenderer;
class MeshFilter;
}  // namespace engine

namespace Sparkwell::Game {

// One block of a level: its look, body, collider and above all its lit state.
class BlockController : public ComponentBase {
public:
    using BlockData = Game::BlockData;
    using SpikeSetup = Game::SpikeSetup;

    engine::Ref<engine::SpriteRenderer> sr;
    int colorIdx = 0;
    engine::Color color = engine::Color::white();
    bool mustBeListToWin = true;
    bool doNotRevive = false;
    bool isKinematic = false;
    ShapeType shape = ShapeType::Box;
    float circleRadius = 0;
    engine::Vector2 boxSize{};
    bool useEffector = false;
    float effectorRadius = 0;
    float effectorPower = 0;
    float damper = 5;
    bool useMove = false;
    engine::Vector2 direction{};
    bool localDirection = false;
    bool useRotation = false;
    float rotateSpeed = 0;
    bool usePivotRotation = false;
    float pivotRotationSpeed = 0;
    SpikeSetup topSpikes, botSpikes, leftSpikes, rightSpikes;
    bool useExplode = false;
    bool showTutorialText = false;
    std::string tutorialText;
    float tutorialFontSize = 5;
    engine::Vector2 tutorialTextOffset{};
    engine::Vector2 tutorialTextPivot{};
    TutorialImages tutorialImage = TutorialImages::None;
    TutorialEffect tutorialEffect = TutorialEffect::None;
    int tutorialIdx = 0;
    // The polygon outline in block coordinates (kept here until the shape mesh owns the corners).
    std::vector<engine::Vector2> polygonPoints;
    std::vector<engine::Vector2> explodePoints;
    engine::Vector3 pivotPos{};
    engine::Ref<engine::Collider2D> col;
    std::vector<engine::Joint2D*> joints;
    std::vector<engine::Ref<BlockController>> connectedBlocks;
    bool isMoving = false;
    bool isExplosionPart = false;
    bool hasGivenPointsToPlayer = false;
    std::vector<engine::Ref<BlockController>> collisionStayBlocks;
    engine::Event<> OnLitStateChanged;

    bool IsLit() const { return _isLit; }
    engine::Rigidbody2D* rb2d();
    engine::Rect worldRect() const;
    bool IsBomb() const;
    bool HasSpikes() const;

    void Load(const BlockData& b);
    BlockData SaveBlock() const;
    void ValidateEntireBlock();
    void PlayerHit();
    void PlayerRelease();
    bool Collide(bool focusLitBlock);
    void LightToggle(bool triggerOnLitChanged);
    void ConnectedBlockLitStateChanged();
    void PlayLitEffect();
    void GivePointsToPlayer(int points);
    void ToggleEffector(bool isActive);
    void DebugSetLit();
    void SetIsExplosionPart() { isExplosionPart = true; }

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void OnCollisionExit2D(const engine::Collision2D& c) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override { CheckTriggerArea(other); }
    void OnTriggerStay2D(engine::Collider2D* other) override { CheckTriggerArea(other); }
    void OnTriggerExit2D(engine::Collider2D* other) override { CheckTriggerArea(other); }

protected:
    void ReleaseReferences() override;

private:
    void SetLit(bool lit);
    void ValidateColor();
    void ValidateShape();
    void ValidateFill();
    engine::Collider2D* EnsureColliderType();
    void CheckTriggerArea(engine::Collider2D* other);
    void PurgeStayBlocks();
    bool _isLit = false;
    engine::Ref<engine::Rigidbody2D> _rb2d;
    std::vector<int> _jointSubscriptions;
    std::vector<engine::Ref<BlockController>> _subscribedTo;
    engine::Ref<engine::MeshRenderer> _fillRenderer;
};

}  // namespace Sparkwell::Game
