#pragma once
#include <functional>
#include <utility>
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Collider2D;
}

namespace Sparkwell::Game {

class BlockController;
class GameLevel;
class PlayerController;
class Wall;

// Drives the main camera during play: blends a framing of the player and the nearest unlit block
// with a framing of the whole level, and eases the camera towards the view that contains it.
// Runs on real time so it keeps moving while the game is frozen.
class CameraFocus : public engine::Behaviour {
public:
    struct CamTarget {
        engine::Ref<BlockController> target;
        float time = 0;
        engine::Rect rect;
    };
    struct CamTempTarget {
        engine::Ref<engine::Collider2D> target;
        float time = 0;
        engine::Rect rect() const;
    };

    engine::Ref<PlayerController> player;
    bool hasStartPos = false;
    static inline engine::AppLocal<engine::Vector3> camStartPosition;
    static inline engine::AppLocal<float> camStartOrthoSize{0};
    bool zoomOut = true;
    std::vector<engine::Ref<BlockController>> unlitBlocks;
    std::vector<engine::Ref<BlockController>> litBlocks;
    std::vector<engine::Ref<Wall>> walls;
    std::vector<CamTarget> targets;
    std::vector<CamTempTarget> tempTargets;
    engine::Vector3 currentPosition{};
    engine::Vector3 wantedPosition{};
    float currentOrthoSize = 0;
    float wantedOrthoSize = 0;
    float fullZoom = 1;
    float zoomDirection = 1;
    bool isIgnoringTargets = false;
    // Share of the screen's height, from its top, that the full-level framing keeps clear: the
    // level-name banner's while the level waits for its first tap. 0: the whole screen.
    float topInset = 0;

    void Init();
    void AddTempTarget(engine::Collider2D* collider, float duration);
    void IgnoreTargetsByDuration(float ignoreDuration);
    // Waits `secs` of game time, then calls onComplete once.
    engine::Routine WaitFor(float secs, std::function<void()> onComplete);
    std::vector<BlockController*> UnlitBlocks() const;
    std::vector<BlockController*> LitBlocks() const;
    void ForceSetCamera(engine::Vector3 position, float size);
    static void SetCamera(engine::Vector3 position, float orthoSize);

    void GetSortedBlocks();
    void ProgressBlendTime();
    engine::Rect GetBlendedRect();
    engine::Rect GetFullLevelRect();
    void SetWantedValues(const engine::Rect& r);
    void MoveTowardsWanted();
    // The latest framing rectangle (for tools and tests).
    const engine::Rect& framingRect() const { return _framingRect; }

    static engine::Rect ExpandRect(const engine::Rect& r, float expand);
    static engine::Rect ExpandRect(const engine::Rect& r, engine::Vector2 expand);
    static engine::Rect IncludeRect(const engine::Rect& r1, const engine::Rect& r2);
    static engine::Rect LerpRect(const engine::Rect& a, const engine::Rect& b, float t);
    static float GetOrthoFromRect(const engine::Rect& r);

    // The level this focus frames: the game manager's current level, or without a game manager
    // (a level driven directly by a tool or a test) the level in play.
    static GameLevel* Level();

    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    float BlendCurve(float t) const;
    engine::Rect _framingRect;
    std::vector<std::pair<float, size_t>> sortKeys_;
    std::vector<engine::Ref<BlockController>> sortScratch_;
};

}  // namespace Sparkwell::Game
