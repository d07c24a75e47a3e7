#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/Data/ArrowType.h"
#include "game/Game/BlockData.h"
#include "game/Game/ComponentBase.h"
#include "game/Game/ShapeType.h"
#include "game/Game/SpikeSetup.h"
#include "game/Game/TutorialEffect.h"
#include "game/Game/TutorialImages.h"

namespace engine {
struct Prefab;
class SpriteRenderer;
class Rigidbody2D;
class Collider2D;
class Joint2D;
class Transform;
}  // namespace engine

namespace Sparkwell::Data {
class TemplateAssets;
}

namespace Sparkwell::Game {

class EffectorController;
class ExplodePartsController;
class LineMesher;
class PivotRotator;
class ShapeMesh;
class SpikeController;
class SpikeRoundController;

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
    engine::Ref<engine::Transform> arrow;
    Data::ArrowType arrowType = Data::ArrowType::Move;
    engine::Ref<ExplodePartsController> explodeController;
    engine::Ref<PivotRotator> pivotRotator;
    engine::Ref<ShapeMesh> shapeMesh;
    std::vector<engine::Ref<engine::SpriteRenderer>> polyDots;
    engine::Ref<EffectorController> effector2D;
    engine::Ref<engine::Collider2D> col;
    std::vector<engine::Joint2D*> joints;
    std::vector<engine::Ref<BlockController>> connectedBlocks;
    bool isMoving = false;
    bool isExplosionPart = false;
    engine::Ref<LineMesher> lineMesher;
    std::vector<engine::Ref<SpikeController>> polySpikes;
    engine::Ref<SpikeRoundController> spikesRound;
    bool hasGivenPointsToPlayer = false;
    std::vector<engine::Ref<BlockController>> collisionStayBlocks;
    engine::Event<> OnLitStateChanged;

    bool IsLit() const { return _isLit; }
    engine::Rigidbody2D* rb2d();
    engine::Rect worldRect() const;
    bool IsBomb() const;
    bool HasSpikes() const;
    // The fragments of a bomb (empty for any other block).
    std::vector<BlockController*> ExplosionParts() const;

    void Load(const BlockData& b);
    BlockData SaveBlock() const;
    void ValidateEntireBlock();
    void SetPolyPoints(const std::vector<engine::Vector3>& points);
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
    // The burst of a block that has just lit, and the larger one of the level's last block.
    void PlayLightUpFX();
    void PlayCelebrationFX();

    // Steps of the rebuild pipeline that the shape mesh also runs when its geometry changes.
    void ValidatePolyDots();
    void ValidateShape();

    // Spike helpers (also used by level authoring).
    void ValidateSpikes(SpikeSetup& setup, bool vertical, engine::Vector2 position, const std::string& name);
    void ClearSpikes(SpikeSetup& setup);
    static void ValidateSpikeRanges(SpikeSetup& setup);
    // The two ends of an edge's spike strip, the grace margin in from each corner.
    static std::vector<engine::Vector2> AddSpikePoses(engine::Vector2 a, engine::Vector2 b);
    void SetupPolySpikes(int i, engine::Vector2 a, engine::Vector2 b, SpikeController* spike);
    static Data::ArrowType GetArrowType(bool move, bool rotate, bool effector, float effectorPower);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void LateUpdate() override;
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
    void ValidateShapeMesh();
    void ValidateEffector();
    void ValidateOverlayArrows();
    void ValidateSpikes();
    void ValidatePolySpikes();
    void ValidateCircleSpikes();
    void ValidateExplode();
    void ValidatePivotRotate();
    engine::Collider2D* EnsureColliderType();
    void CheckTriggerArea(engine::Collider2D* other);
    void PurgeStayBlocks();
    engine::Routine DelayedExplosion();
    void Explode();
    // Parts of T under this block that belong to it rather than to a fragment block inside it.
    template <class T>
    std::vector<T*> OwnParts() const;
    // The block's own T in `slot`: kept if set, else its first own part, else a clone of the
    // template at the block's origin. Null when there is neither.
    template <class T>
    T* FindOrClonePart(engine::Ref<T>& slot, engine::Prefab Data::TemplateAssets::*templ);

    bool _isLit = false;
    engine::Ref<engine::Rigidbody2D> _rb2d;
    std::vector<int> _jointSubscriptions;
    std::vector<engine::Ref<BlockController>> _subscribedTo;
    bool _explosionStarted = false;
};

}  // namespace Sparkwell::Game
