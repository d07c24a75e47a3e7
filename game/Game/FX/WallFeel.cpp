/*
 * Gives a wall with disableOnJump a cracked overlay and a pulsing alpha, and puts a fading copy in
 * its place when it is disabled. Refresh sets the brittle state that Update and OnDisable both
 * rely on; Update calls it again if the wall's flag changes during play.
 */
#include "game/Game/FX/WallFeel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/FX/FadeAway.h"
#include "game/Game/FX/FeelSettings.h"
#include "game/Game/GameLevel.h"
#include "game/Game/Wall.h"

namespace Sparkwell::Game {
using namespace engine;

void WallFeel::Start() {
    if (!wall) wall = GetComponent<Wall>();
    _started = true;
    if (!FeelSettings::effectsOn) {
        SetEnabled(false);
        return;
    }
    Refresh();
}

void WallFeel::Refresh() {
    _brittle = wall && wall->disableOnJump;
    // The overlay is made once and afterwards only shown or hidden, so repeated flag changes do
    // not stack up children.
    if (_brittle && !_cracks && cracksSprite) {
        auto* go = GameObject::Create("FeelCracks", transform());
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(cracksSprite);
        sr->drawMode = SpriteDrawMode::Tiled;
        sr->SetSortingLayerName("Blocks");
        sr->sortingOrder = 0;
        _cracks = sr;
    }
    if (_cracks) {
        _cracks->SetEnabled(_brittle);
        _cracks->size = wall->size;
    }
}

void WallFeel::Update() {
    if (!wall) return;
    if (wall->disableOnJump != _brittle) Refresh();
    if (!_brittle || !wall->sr) return;
    _time += Time::unscaledDeltaTime();
    // The alpha swings between 0.54 and 0.90 about every 1.5 seconds, on unscaled time so that a
    // slowed game does not slow it; reduced motion holds it at 0.8.
    const float shimmer = FeelSettings::ReduceMotion() ? 0.8f : 0.72f + 0.18f * std::sin(_time * 4.2f);
    wall->sr->drawAlpha = shimmer;
    if (_cracks) _cracks->size = wall->size;
}

void WallFeel::OnDisable() {
    if (!_started || !_brittle || !wall || !wall->sr || !FeelSettings::effectsOn) return;
    GameLevel* level = GameLevel::Current();
    // Torn down with its level: nothing to see.
    if (!level || level->gameObject()->destroyRequested() || gameObject()->destroyRequested()) return;
    // The ghost hangs under the level, because a child of this object could vanish together with
    // it.
    auto* go = GameObject::Create("WallGhost", level->transform());
    go->transform()->SetPosition(transform()->position());
    go->transform()->SetRotation(transform()->rotation());
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(wall->sr->sprite());
    sr->drawMode = SpriteDrawMode::Tiled;
    sr->size = wall->size;
    sr->SetSortingLayerName("FX");
    sr->color = Color(1, 1, 1, 0.9f);
    auto* fade = go->AddComponent<FadeAway>();
    fade->sr = sr;
}

}  // namespace Sparkwell::Game
