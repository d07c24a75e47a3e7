/*
 * Frames the level for the main camera in LateUpdate. The first unlit block joins a queue of
 * targets, and the queue is blended into one rectangle, widened for a while by temporary targets.
 * That rectangle is mixed with the whole-level one by fullZoom and turned into a wanted position
 * and size, towards which the current values ease before they reach the camera. GetSortedBlocks
 * has to run first, as the later steps read the lists it fills. The camera's starting view is put
 * back when there is no level or this object is destroyed.
 */
#include "game/Game/CameraFocus.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"
#include "game/Game/Wall.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
const Data::CameraFocusSettings& Settings() { return Data::GameSettings::CameraFocus(); }

float PlanarDistance(const Vector3& a, const Vector3& b) { return Vector2::Distance({a.x, a.y}, {b.x, b.y}); }
}  // namespace

Rect CameraFocus::CamTempTarget::rect() const {
    if (!target) return {};
    Rect b = target->bounds();
    return Rect(b.x, b.y, b.width, b.height);
}

GameLevel* CameraFocus::Level() {
    if (Data::GameManager* gm = Data::GameManager::Existing()) return gm->currentLevel.get();
    return GameLevel::Current();
}

float CameraFocus::BlendCurve(float t) const { return Settings().blendCurve.Evaluate(Mathf::Clamp01(t)); }

void CameraFocus::Awake() {
    zoomOut = true;
    fullZoom = 1;
    zoomDirection = 1;
    unlitBlocks.clear();
    litBlocks.clear();
    walls.clear();
    targets.clear();
    tempTargets.clear();
    if (!hasStartPos) {
        if (Camera* cam = Camera::main()) {
            camStartPosition = cam->transform()->position();
            camStartOrthoSize = cam->orthographicSize;
        }
    }
}

void CameraFocus::OnDestroy() { SetCamera(camStartPosition, camStartOrthoSize); }

// Starts on the whole level without easing. The lists must be filled first, since GetFullLevelRect
// measures them.
void CameraFocus::Init() {
    GetSortedBlocks();
    SetWantedValues(GetFullLevelRect());
    ForceSetCamera(wantedPosition, wantedOrthoSize);
}

void CameraFocus::LateUpdate() {
    if (!Level()) {
        SetCamera(camStartPosition, camStartOrthoSize);
        return;
    }
    const float dt = Time::unscaledDeltaTime();
    const float s = zoomOut ? Settings().zoomDirectionChangeSpeed : -Settings().zoomDirectionChangeSpeed;
    // zoomDirection acts as a speed that fullZoom adds up, so flipping zoomOut slows the zoom
    // before reversing it. With a change speed of 4, the direction falls from 1 to 0 in 0.25 s and
    // to -1 in 0.5 s.
    zoomDirection = Mathf::Clamp(zoomDirection + dt * s, -1.0f, 1.0f);
    fullZoom = Mathf::Clamp01(fullZoom + zoomDirection * dt);
    GetSortedBlocks();
    ProgressBlendTime();
    Rect r = fullZoom < 0.0001f ? GetBlendedRect()
                                : LerpRect(GetBlendedRect(), GetFullLevelRect(), BlendCurve(fullZoom));
    _framingRect = r;
    SetWantedValues(r);
    MoveTowardsWanted();
    SetCamera(currentPosition, currentOrthoSize);
}

void CameraFocus::GetSortedBlocks() {
    unlitBlocks.clear();
    litBlocks.clear();
    walls.clear();
    GameLevel* level = Level();
    if (!level) return;
    for (auto& b : level->blocks) {
        if (!b) continue;
        (b->IsLit() ? litBlocks : unlitBlocks).push_back(b);
    }
    if (!Settings().sortBlocksByPriority && player) {
        const Vector3 p = player->transform()->position();
        // Each block's distance once, not twice per comparison: the same keys, the same order.
        auto nearestFirst = [&](std::vector<Ref<BlockController>>& list) {
            sortKeys_.clear();
            for (size_t i = 0; i < list.size(); ++i)
                sortKeys_.push_back({PlanarDistance(list[i]->transform()->position(), p), i});
            std::stable_sort(sortKeys_.begin(), sortKeys_.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            sortScratch_.clear();
            for (const auto& k : sortKeys_) sortScratch_.push_back(list[k.second]);
            list.swap(sortScratch_);
        };
        nearestFirst(unlitBlocks);
        nearestFirst(litBlocks);
    }
    // Queues a target only when the first unlit block changes. Its empty rect is filled by
    // ProgressBlendTime before blending. Once no unlit block is left, nothing new is queued and
    // the last target stays.
    if (!unlitBlocks.empty() && (targets.empty() || targets.back().target != unlitBlocks.front()))
        targets.push_back({unlitBlocks.front(), 0, {}});
    for (auto& w : level->walls)
        if (w) walls.push_back(w);
}

// A target's time is a blend fraction counting up: with blendTime 0.5 it gains 1 in half a second.
// When the second target's time passes 1 its blend is over and the first is dropped. A temporary
// target's time is the seconds left, counting down.
void CameraFocus::ProgressBlendTime() {
    const auto& cs = Settings();
    const float dt = Time::unscaledDeltaTime();
    std::erase_if(targets, [](const CamTarget& t) { return !t.target; });
    for (auto& link : targets) {
        Rect block = ExpandRect(link.target->worldRect(), cs.blockBorder);
        link.rect = player ? IncludeRect(ExpandRect(player->worldRect(), cs.playerBorder), block) : block;
        link.time += dt / cs.blendTime;
    }
    while (targets.size() >= 2 && targets[1].time > 1) targets.erase(targets.begin());
    // A collider destroyed early (an exploded block) leaves nothing to frame.
    for (int i = static_cast<int>(tempTargets.size()) - 1; i >= 0; --i) {
        tempTargets[i].time -= dt;
        if (tempTargets[i].time <= 0 || !tempTargets[i].target) tempTargets.erase(tempTargets.begin() + i);
    }
}

Rect CameraFocus::GetBlendedRect() {
    const auto& cs = Settings();
    Rect r = targets.empty() ? GetFullLevelRect() : targets[0].rect;
    // Later targets blend over the result so far, so a change of target in mid-blend starts from
    // the present mix. With a linear curve, A, then B at 0.5, then C at 0.5 weigh 0.25, 0.25 and
    // 0.5.
    for (size_t i = 1; i < targets.size(); ++i) r = LerpRect(r, targets[i].rect, BlendCurve(targets[i].time));
    for (const auto& temp : tempTargets) {
        if (!temp.target) continue;
        Rect t = ExpandRect(temp.rect(), cs.blockExplodePartsBorder);
        // Near its end the extra rectangle shrinks back towards r, so the view need not jump when
        // the target is dropped. With a fade of 0.5 and 0.25 left, the curve is read at 0.5.
        if (temp.time < cs.blockExplodePartsFocusFadeDuration)
            t = LerpRect(r, t, BlendCurve(temp.time / cs.blockExplodePartsFocusFadeDuration));
        r = IncludeRect(r, t);
    }
    return r;
}

Rect CameraFocus::GetFullLevelRect() {
    const auto& cs = Settings();
    bool any = false;
    Rect out;
    auto add = [&](const Rect& r) {
        // The first rectangle replaces out, because joining it to the empty default would pull the
        // origin into the view.
        out = any ? IncludeRect(out, r) : r;
        any = true;
    };
    if (player && !player->PlayerDead()) add(ExpandRect(player->worldRect(), cs.playerZoomBorder));
    for (auto& b : unlitBlocks)
        if (b) add(ExpandRect(b->worldRect(), cs.blockZoomBorder));
    // Lit blocks that move are left out, so their travel cannot stretch the view; unlit ones count
    // even when moving.
    for (auto& b : litBlocks)
        if (b && !b->useMove) add(ExpandRect(b->worldRect(), cs.blockZoomBorder));
    for (auto& w : walls)
        if (w) add(ExpandRect(w->worldRect(), cs.wallZoomBorder));
    if (GameLevel* level = Level())
        for (auto& star : level->GetSpawnedStars()) add(ExpandRect(star->worldRect(), cs.wallZoomBorder));
    if (!any) return Rect{};
    // A band on top that takes that share of the framing: the level shows whole below it.
    const float inset = Mathf::Clamp(topInset, 0.0f, 0.45f);
    // Height 9 with an inset of 0.1 becomes 10, and the added 1 is the clear band. The cap of 0.45
    // keeps the divisor at 0.55 or more.
    if (inset > 0) out.height /= 1 - inset;
    return out;
}

void CameraFocus::SetWantedValues(const Rect& r) {
    Vector2 c = r.center();
    wantedPosition = {c.x, c.y, 0};
    wantedOrthoSize = GetOrthoFromRect(r);
}

// An orthographic size is half the view's height, so the width is converted through the screen's
// shape. A 32 by 10 rectangle on a 1920 by 1080 screen needs max(0.5625 * 16, 5) = 9, unless the
// minimum is larger.
float CameraFocus::GetOrthoFromRect(const Rect& r) {
    float aspect =
        Screen::width() > 0 ? static_cast<float>(Screen::height()) / static_cast<float>(Screen::width()) : 1;
    return std::max({Settings().minOrthoSize, aspect * r.width * 0.5f, r.height * 0.5f});
}

// Closes the share 1 - dampening of the gap per call: 0.9 covers a tenth, 0 jumps there at once
// and 1 stands still.
void CameraFocus::MoveTowardsWanted() {
    const auto& cs = Settings();
    currentOrthoSize = Mathf::Lerp(currentOrthoSize, wantedOrthoSize, Mathf::Clamp01(1 - cs.dampeningOrtho));
    float x = Mathf::Lerp(currentPosition.x, wantedPosition.x, Mathf::Clamp01(1 - cs.dampeningX));
    float y = Mathf::Lerp(currentPosition.y, wantedPosition.y, Mathf::Clamp01(1 - cs.dampeningY));
    currentPosition = {x, y, 0};
}

void CameraFocus::SetCamera(Vector3 position, float orthoSize) {
    Camera* cam = Camera::main();
    if (!cam) return;
    // The depth comes from the settings; the z passed in is ignored.
    cam->transform()->SetPosition({position.x, position.y, Settings().zPosition});
    cam->orthographicSize = orthoSize;
}

// Sets current and wanted values together, so the next easing step starts from here and not from
// the old view.
void CameraFocus::ForceSetCamera(Vector3 position, float size) {
    float s = std::max(Settings().minOrthoSize, size);
    currentPosition = wantedPosition = position;
    currentOrthoSize = wantedOrthoSize = s;
    SetCamera(position, s);
}

// The duration runs in real time, since ProgressBlendTime counts it down by unscaled seconds.
void CameraFocus::AddTempTarget(Collider2D* collider, float duration) {
    if (!collider) return;
    tempTargets.push_back({collider, duration});
}

void CameraFocus::IgnoreTargetsByDuration(float ignoreDuration) {
    isIgnoringTargets = true;
    StartCoroutine(WaitFor(ignoreDuration, [this] { isIgnoringTargets = false; }));
}

Routine CameraFocus::WaitFor(float secs, std::function<void()> onComplete) {
    co_await WaitForSeconds{secs};
    if (onComplete) onComplete();
}

std::vector<BlockController*> CameraFocus::UnlitBlocks() const {
    std::vector<BlockController*> out;
    for (auto& b : unlitBlocks)
        if (b) out.push_back(b.get());
    return out;
}

std::vector<BlockController*> CameraFocus::LitBlocks() const {
    std::vector<BlockController*> out;
    for (auto& b : litBlocks)
        if (b) out.push_back(b.get());
    return out;
}

Rect CameraFocus::ExpandRect(const Rect& r, float expand) { return ExpandRect(r, Vector2{expand, expand}); }

// The border goes on both sides: a width of 4 with a border of 1 becomes 6.
Rect CameraFocus::ExpandRect(const Rect& r, Vector2 e) {
    return Rect::MinMaxRect(r.xMin() - e.x, r.yMin() - e.y, r.xMax() + e.x, r.yMax() + e.y);
}

Rect CameraFocus::IncludeRect(const Rect& a, const Rect& b) {
    return Rect::MinMaxRect(std::min(a.xMin(), b.xMin()), std::min(a.yMin(), b.yMin()),
                            std::max(a.xMax(), b.xMax()), std::max(a.yMax(), b.yMax()));
}

Rect CameraFocus::LerpRect(const Rect& a, const Rect& b, float t) {
    Vector2 mn = Vector2::Lerp(a.min(), b.min(), t);
    Vector2 mx = Vector2::Lerp(a.max(), b.max(), t);
    return Rect::MinMaxRect(mn.x, mn.y, mx.x, mx.y);
}

}  // namespace Sparkwell::Game
