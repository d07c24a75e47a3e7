/*
 * Jumps the object to the centre of its framing at the start and then eases it along by a
 * hundredth of the gap per LateUpdate. The framing follows the target's live position, but the
 * unlit block in it is chosen only in Start and PlayerTouched, so moving closer to another block
 * does not switch to it.
 */
#include "game/Game/CameraFollow.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/geometry/RectUtil.h"
#include "game/Game/BlockController.h"
#include "game/Game/PlayerController.h"

namespace Sparkwell::Game {
using namespace engine;

void CameraFollow::Awake() {
    SingletonScene::Awake();
    if (target) return;
    if (Scene* scene = Scene::current())
        if (auto* player = scene->FindObjectOfType<PlayerController>()) target = player->transform();
}

void CameraFollow::Start() {
    nextBlock = FindNearestUnlitBlock();
    Vector2 c = FramingRect().center();
    transform()->SetPosition({c.x, c.y, transform()->position().z});
}

BlockController* CameraFollow::FindNearestUnlitBlock() const {
    Scene* scene = Scene::current();
    if (!scene) return nullptr;
    Vector2 from = target ? Vector2(target->position()) : Vector2{};
    BlockController* best = nullptr;
    float bestDistance = 0;
    int unlit = 0;
    for (BlockController* b : scene->FindObjectsOfType<BlockController>()) {
        if (b->IsLit()) continue;
        ++unlit;
        float d = Vector2::Distance(from, b->transform()->position());
        // The strict comparison lets the block found first win a tie.
        if (!best || d < bestDistance) {
            best = b;
            bestDistance = d;
        }
    }
    Log::Info("Unlit blocks: " + std::to_string(unlit));
    return best;
}

// The centre of the result is the middle of a bounding box, not an average: points at x 0, 2 and
// 10 give 5, not 4. Missing blocks are skipped.
Rect CameraFollow::FramingRect() const {
    Vector2 at = target ? Vector2(target->position()) : Vector2{};
    Rect r(at.x, at.y, 0, 0);
    if (nextBlock) r = Encapsulate(r, nextBlock->transform()->position());
    if (lastTouched) r = Encapsulate(r, lastTouched->transform()->position());
    return r;
}

void CameraFollow::LateUpdate() {
    Vector2 c = FramingRect().center();
    Vector3 p = transform()->position();
    transform()->SetPosition(Vector3::Lerp(p, {c.x, c.y, p.z}, 0.01f));
}

// An unlit or null block leaves lastTouched alone but still refreshes nextBlock, which becomes
// null once no block is unlit.
void CameraFollow::PlayerTouched(BlockController* block) {
    if (block && block->IsLit()) lastTouched = block;
    nextBlock = FindNearestUnlitBlock();
}

}  // namespace Sparkwell::Game
