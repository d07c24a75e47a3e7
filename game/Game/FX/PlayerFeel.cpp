/*
 * Turns the player's state changes and the closing of the portal into effects. Fail and win arrive
 * through a static event subscribed to while enabled; the entrance is found by LateUpdate, which
 * compares the portal with the frame before. Shake and flash go through CameraShake, while the
 * ring and the win burst are objects this class creates and destroys itself.
 */
#include "game/Game/FX/PlayerFeel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/FX/CameraShake.h"
#include "game/Game/FX/FeelSettings.h"
#include "game/Game/FX/SquashStretch.h"
#include "game/Game/GameLevel.h"
#include "game/Game/PlayerController.h"

namespace Sparkwell::Game {
using namespace engine;

void PlayerFeel::Start() {
    if (!player) player = GetComponent<PlayerController>();
    if (!FeelSettings::effectsOn) {
        SetEnabled(false);
        return;
    }
    if (ringSprite) {
        // Not under the player: the ring stays where the player came in.
        auto* go = GameObject::Create("EntranceRing");
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(ringSprite);
        sr->SetSortingLayerName("FX");
        sr->sortingOrder = 9;
        sr->SetEnabled(false);
        _ring = sr;
    }
    // Starts from the portal's real state. With the default of true, a portal that is missing or
    // already closed would count as closing on the first LateUpdate.
    _portalWasActive = player && player->portal && player->portal->activeSelf();
}

void PlayerFeel::OnEnable() {
    _subscription = PlayerController::StateChangedEvent.Subscribe(
        [this](PlayerController::State s) { OnStateChanged(static_cast<int>(s)); });
}

// The event is static and its handler captures this object, so the handler must not stay behind.
void PlayerFeel::OnDisable() { PlayerController::StateChangedEvent.Unsubscribe(_subscription); }

// Both objects were created without a parent, so they would outlive the player.
void PlayerFeel::OnDestroy() {
    if (_ring) Destroy(_ring->gameObject());
    if (_winBurst) Destroy(_winBurst->gameObject());
}

// Takes an int because the header only forward-declares PlayerController and cannot name its
// nested State.
void PlayerFeel::OnStateChanged(int state) {
    if (!FeelSettings::effectsOn || !isActiveAndEnabled()) return;
    if (state == static_cast<int>(PlayerController::State::Fail)) {
        CameraShake::Shake(0.32f, 0.45f);
        CameraShake::Flash(Color(1, 0.15f, 0.1f, 0.4f), 0.35f);
    } else if (state == static_cast<int>(PlayerController::State::Win)) {
        Celebrate();
    }
}

void PlayerFeel::Entrance() {
    // Starts the ring's clock; its initial 10 lies past kEntranceSeconds, so nothing animates
    // before the first entrance.
    _entranceT = 0;
    if (_ring) {
        _ring->transform()->SetPosition(transform()->position());
        _ring->SetEnabled(true);
    }
    if (squash) squash->Jump();
}

// Builds the burst system on the first win and reuses it afterwards; position, area and colours
// are set on each call. Without a main camera or spark sprite, the closing flash is skipped too.
void PlayerFeel::Celebrate() {
    Camera* cam = Camera::main();
    if (!cam || !sparkSprite) return;
    if (!_winBurst) {
        auto* go = GameObject::Create("WinBurst");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->SetRandomSeed(0xC0FFEEu);
        ps->main.loop = false;
        ps->main.playOnAwake = false;
        ps->main.duration = 2;
        ps->main.startLifetime = MinMaxCurve(0.9f, 1.9f);
        ps->main.startSpeed = MinMaxCurve(1, 5);
        ps->main.startSize = MinMaxCurve(0.25f, 0.6f);
        ps->main.startRotation = MinMaxCurve(0, 360);
        ps->main.gravityModifier = 0.25f;
        ps->main.maxParticles = 260;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        // The game stands still once won; the party does not.
        ps->main.useUnscaledTime = true;
        // Nothing is emitted over time; the particles come from the Emit calls below.
        ps->emission.rateOverTime = 0;
        ps->shape.shapeType = ParticleSystemShapeType::Box;
        ps->shape.randomDirectionAmount = 1;
        ps->limitVelocityOverLifetime.enabled = true;
        ps->limitVelocityOverLifetime.drag = 1.2f;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.start = Color::white();
        ps->colorOverLifetime.end = Color(1, 1, 1, 0);
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.start = 1;
        ps->sizeOverLifetime.end = 0.3f;
        auto* r = ps->renderer();
        r->sprite = sparkSprite;
        r->SetSortingLayerName("FX");
        r->sortingOrder = 20;
        _winBurst = ps;
    }
    ParticleSystem* ps = _winBurst.get();
    const Vector3 c = cam->transform()->position();
    ps->transform()->SetPosition({c.x, c.y, 0});
    // Full height of the view, so the emitting box covers what the camera shows.
    const float h = cam->orthographicSize * 2;
    ps->shape.scale = {h * cam->aspect(), h, 0};
    std::vector<Color> colours;
    if (GameLevel* level = GameLevel::Current()) colours = level->GetBlocksColorList();
    // The fallback also keeps the division below from meeting a zero count.
    if (colours.empty()) colours = {Color(1, 0.86f, 0.35f, 1)};
    // One wave per colour of the level, and gold over all of them.
    const int per = std::max(20, 150 / static_cast<int>(colours.size()));
    for (const Color& col : colours) {
        // Set before each Emit, because all waves share one system and its start colour.
        ps->main.startColor = MinMaxGradient(col, Color(1, 1, 1, 1));
        ps->Emit(per);
    }
    ps->main.startColor = MinMaxGradient(Color(1, 0.86f, 0.35f, 1), Color(1, 1, 0.85f, 1));
    ps->Emit(40);
    CameraShake::Flash(Color(1, 0.95f, 0.7f, 0.3f), 0.4f);
}

void PlayerFeel::LateUpdate() {
    if (!player) return;
    const bool portalActive = player->portal && player->portal->activeSelf();
    // Only the change from active to inactive counts, so each closing gives one entrance.
    if (_portalWasActive && !portalActive) Entrance();
    _portalWasActive = portalActive;
    if (_entranceT < kEntranceSeconds && _ring) {
        _entranceT += Time::unscaledDeltaTime();
        const float k = std::min(1.0f, _entranceT / kEntranceSeconds);
        // The ring grows from 1.2 to 4.4 while it fades: halfway, the scale is 2.8 and the alpha
        // 0.5.
        const float d = 1.2f + 3.2f * k;
        _ring->transform()->SetLocalScale({d, d, 1});
        _ring->color = Color(0.7f, 0.95f, 1, 1 - k);
        if (k >= 1) _ring->SetEnabled(false);
    }
}

}  // namespace Sparkwell::Game
