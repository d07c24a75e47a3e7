/*
 * Animates a block's drawing without touching its physics. Start subscribes to the block's lit
 * state and builds the bomb badge; OnLitChanged then starts a pop, arms a bomb and refreshes the
 * look through ApplyLook. Update advances the timers and writes scale, pivot and alpha to the
 * renderers gathered by CollectRenderers. Pops run on unscaled time, the fuse on game time.
 */
#include "game/Game/FX/BlockFeel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ParticleSystemRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/BlockSettings.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/FX/CameraShake.h"
#include "game/Game/FX/FeelSettings.h"
#include "game/Game/PlayerController.h"
#include "game/Game/PlayerDummy.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
// Moves each channel towards white by the share k: 0.2 with k = 0.45 becomes 0.56. The result is
// opaque whatever alpha came in.
Color Brighter(Color c, float k) {
    return Color(c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, 1);
}

// The sprite starts disabled and fully transparent, so the caller must enable it and set its
// colour.
SpriteRenderer* FeelSprite(Transform* parent, const char* name, std::shared_ptr<Sprite> sprite, int order) {
    auto* go = GameObject::Create(name, parent);
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(std::move(sprite));
    sr->SetSortingLayerName("FX");
    sr->sortingOrder = order;
    sr->color = Color(1, 1, 1, 0);
    sr->SetEnabled(false);
    return sr;
}
}  // namespace

Vector2 BlockFeel::Extent() const {
    if (!block) return {1, 1};
    if (block->shape == ShapeType::Circle) return {block->circleRadius * 2, block->circleRadius * 2};
    // The lower bound keeps thin boxes from producing tiny effects.
    return {std::max(block->boxSize.x, 0.5f), std::max(block->boxSize.y, 0.5f)};
}

float BlockFeel::blinkRate() const {
    if (!_armed) return 0;
    const float delay = std::max(0.05f, Data::GameSettings::Block().blockExplodeDelay);
    // Rises from 3 to 16 over the fuse: one second into a two-second delay gives 9.5. The floor on
    // delay avoids dividing by zero.
    return 3 + 13 * Mathf::Clamp01(_armT / delay);
}

void BlockFeel::Start() {
    if (!block) block = GetComponent<BlockController>();
    if (!block || !FeelSettings::effectsOn) {
        // Leaving before the subscription keeps _subscribed false, so OnDestroy has nothing to
        // undo.
        SetEnabled(false);
        return;
    }
    _subscription = block->OnLitStateChanged.Subscribe([this] { OnLitChanged(); });
    _subscribed = true;
    // A block that is already lit at this point does not pop, since OnLitChanged reacts to a
    // change from unlit to lit.
    _wasLit = block->IsLit();
    Transform* t = transform();
    const Vector2 e = Extent();
    if (block->IsBomb() && bombSprite) {
        // The badge follows the shorter side within limits: a 2 by 1 block gives 0.7, which is
        // raised to 0.8.
        const float s = std::clamp(std::min(e.x, e.y) * 0.7f, 0.8f, 1.6f);
        _bomb = FeelSprite(t, "BombBadge", bombSprite, 8);
        _bomb->transform()->SetLocalScale({s, s, 1});
        _bomb->SetEnabled(true);
        _bomb->color = Color::white();
        if (glowSprite) {
            _bombFlash = FeelSprite(t, "BombFlash", glowSprite, 4);
            _bombFlash->transform()->SetLocalScale({e.x * 1.6f, e.y * 1.6f, 1});
        }
    }
    if (block->useEffector && block->arrow) {
        for (Transform* c : block->arrow->children()) {
            const std::string& n = c->gameObject()->name;
            // The icon and its direction are recognised by the child's name, so renaming those
            // children in the arrow would stop the animation.
            if (n == "Attract" || n == "Repel") {
                _fieldIcon = c->GetComponent<Renderer>();
                _fieldInwards = n == "Attract";
            }
        }
    }
    ApplyLook();
}

void BlockFeel::MakePopParts() {
    if (_popParts) return;
    // Set before building, so missing sprites do not cause another attempt at the next pop.
    _popParts = true;
    Transform* t = transform();
    const Vector2 e = Extent();
    if (ringSprite) _ring = FeelSprite(t, "FeelRing", ringSprite, 6);
    if (glowSprite) {
        _glow = FeelSprite(t, "FeelGlow", glowSprite, 5);
        _glow->transform()->SetLocalScale({e.x * 1.5f, e.y * 1.5f, 1});
    }
    if (sparkSprite) {
        auto* go = GameObject::Create("FeelBurst", t);
        auto* ps = go->AddComponent<ParticleSystem>();
        // The instance id in the seed varies the scatter between blocks.
        ps->SetRandomSeed(0x51A7u + static_cast<uint32_t>(GetInstanceID()));
        ps->main.loop = false;
        ps->main.playOnAwake = false;
        ps->main.duration = 0.8f;
        ps->main.startLifetime = MinMaxCurve(0.35f, 0.75f);
        ps->main.startSpeed = MinMaxCurve(1.5f, 4.5f);
        ps->main.startSize = MinMaxCurve(0.16f, 0.34f);
        ps->main.startRotation = MinMaxCurve(0, 360);
        ps->main.maxParticles = 60;
        ps->main.simulationSpace = ParticleSystemSimulationSpace::World;
        // Matches the unscaled clock of the pop, so the burst keeps pace with the bounce when game
        // time is slowed.
        ps->main.useUnscaledTime = true;
        // Nothing is emitted over time; the particles come from the Emit call in Pop.
        ps->emission.rateOverTime = 0;
        ps->shape.shapeType = ParticleSystemShapeType::Box;
        ps->shape.scale = {e.x, e.y, 0};
        ps->shape.randomDirectionAmount = 0.5f;
        ps->limitVelocityOverLifetime.enabled = true;
        ps->limitVelocityOverLifetime.drag = 3;
        ps->colorOverLifetime.enabled = true;
        ps->colorOverLifetime.start = Color::white();
        ps->colorOverLifetime.end = Color(1, 1, 1, 0);
        ps->sizeOverLifetime.enabled = true;
        ps->sizeOverLifetime.start = 1;
        ps->sizeOverLifetime.end = 0.1f;
        auto* r = ps->renderer();
        r->sprite = sparkSprite;
        r->SetSortingLayerName("FX");
        r->sortingOrder = 7;
        _burst = ps;
    }
}

void BlockFeel::OnDestroy() {
    // The callback captures this, so it must not outlive the component.
    if (_subscribed && block) block->OnLitStateChanged.Unsubscribe(_subscription);
}

void BlockFeel::OnLitChanged() {
    if (!block) return;
    const bool lit = block->IsLit();
    if (lit && !_wasLit) {
        Pop();
        // _armed is never cleared, so going dark and being lit again does not restart the fuse.
        if (block->IsBomb() && !_armed) {
            _armed = true;
            _armT = 0;
        }
    }
    _wasLit = lit;
    // Comes after Pop, which may have gathered new renderers that still need their alpha.
    ApplyLook();
}

void BlockFeel::CollectRenderers() {
    _renderers.clear();
    for (Renderer* r : gameObject()->GetComponents<Renderer>()) _renderers.emplace_back(r);
    for (Transform* c : transform()->children()) {
        GameObject* go = c->gameObject();
        // A rider parented to the block is not part of its drawing.
        if (go->GetComponent<PlayerController>() || go->GetComponent<PlayerDummy>()) continue;
        // The test matches names that start with Feel. These parts animate on their own, so
        // gathering them would also give them the block's bounce and fade.
        if (go->name.rfind("Feel", 0) == 0 || go->name == "BombFlash" || go->name == "BombBadge") continue;
        for (Renderer* r : go->GetComponentsInChildren<Renderer>(true)) _renderers.emplace_back(r);
    }
}

void BlockFeel::Pop() {
    // Made on the first lighting: most of a big level's blocks are never lit in a run.
    MakePopParts();
    CollectRenderers();
    // Zero starts the bounce; the initial value of 10 lies past its end, so an unlit block is at
    // rest.
    _popT = 0;
    const Color c = Brighter(block->color, 0.45f);
    if (_burst) {
        _burst->main.startColor = MinMaxGradient(c, Brighter(block->color, 0.8f));
        _burst->Emit(22);
    }
    if (_ring) {
        _ring->color = c;
        _ring->SetEnabled(true);
    }
    if (_glow) _glow->SetEnabled(true);
}

void BlockFeel::BuildOptionalFrame() {
    // A frame that exists is kept; ApplyLook switches it on and off.
    if (!_frame.empty() || !block) return;
    const Vector2 e = Extent();
    auto add = [this](std::shared_ptr<Sprite> sprite, Vector2 pos, float degrees, Vector2 size, bool tiled) {
        auto* go = GameObject::Create("FeelFrame", transform());
        go->transform()->SetLocalPosition({pos.x, pos.y, 0});
        go->transform()->SetLocalRotation(degrees);
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->SetSprite(std::move(sprite));
        if (tiled) {
            sr->drawMode = SpriteDrawMode::Tiled;
            sr->size = size;
        } else {
            go->transform()->SetLocalScale({size.x, size.y, 1});
        }
        sr->SetSortingLayerName("Blocks");
        sr->sortingOrder = 9;
        _frame.emplace_back(sr);
    };
    // Just outside the outline strip, which reaches 0.4 beyond the edge.
    const float out = 0.55f;
    if (block->shape == ShapeType::Circle && dashRingSprite) {
        const float d = e.x + 2 * out;
        add(dashRingSprite, {}, 0, {d, d}, false);
    } else if (dashSprite) {
        // A 2 by 1 box gets a frame of 3.1 by 2.1. The side strips are turned by 90 degrees, so
        // their length is h.
        const float w = e.x + 2 * out, h = e.y + 2 * out, t = 0.125f;
        add(dashSprite, {0, h / 2}, 0, {w, t}, true);
        add(dashSprite, {0, -h / 2}, 180, {w, t}, true);
        add(dashSprite, {-w / 2, 0}, 90, {h, t}, true);
        add(dashSprite, {w / 2, 0}, -90, {h, t}, true);
    }
}

void BlockFeel::ApplyLook() {
    if (!block) return;
    _required = block->mustBeListToWin;
    // A required block that was never ghosted already looks right. One that has just become
    // required passes once more, which hides the frame and restores full alpha.
    if (_required && !_ghosted) return;
    _ghosted = !_required;
    if (!_required) BuildOptionalFrame();
    for (auto& f : _frame)
        if (f) {
            f->SetEnabled(!_required);
            f->color = block->IsLit() ? Brighter(block->color, 0.35f) : Color(1, 1, 1, 0.85f);
        }
    const float alpha = block->mustBeListToWin ? 1.0f
                        : block->IsLit()       ? kOptionalAlphaLit
                                               : kOptionalAlphaUnlit;
    if (_renderers.empty()) CollectRenderers();
    for (auto& r : _renderers)
        if (r) r->drawAlpha = alpha;
}

void BlockFeel::Update() {
    if (!block) return;
    const float dt = Time::unscaledDeltaTime();
    _time += dt;
    // The editor may flip the flag while the level is open.
    if (block->mustBeListToWin != _required) ApplyLook();
    // Most blocks most of the time: nothing moves.
    if (_popT >= kPopSeconds + 0.1f && !_bomb && !_fieldIcon) return;
    const Vector2 pivot = transform()->position();
    const Vector2 e = Extent();
    const bool calm = FeelSettings::ReduceMotion();

    float scale = 1;
    if (_popT < kPopSeconds) {
        _popT += dt;
        const float t = std::min(_popT, kPopSeconds);
        // A decaying sine: about 0.05 seconds in, the drawing peaks near 1.19 times its size, or
        // about 1.09 with reduced motion.
        scale = 1 + 0.3f * std::exp(-8.5f * t) * std::sin(26 * t) * (calm ? 0.5f : 1);
        const float k = t / kPopSeconds;
        if (_ring) {
            // The ring grows from roughly 0.55 to 1.3 times the diagonal. A 3 by 4 block has a
            // diagonal of 5, so the ring ends at 6.5.
            const float d = std::sqrt(e.x * e.x + e.y * e.y) * (0.55f + 0.75f * k);
            _ring->transform()->SetLocalScale({d, d, 1});
            _ring->color = _ring->color.WithAlpha(1 - k);
            if (_popT >= kPopSeconds) _ring->SetEnabled(false);
        }
        if (_glow) {
            // Squaring makes the glow fade faster than the ring: halfway through it has a quarter
            // of its starting alpha.
            _glow->color = Color(1, 1, 1, 0.55f * (1 - k) * (1 - k));
            if (_popT >= kPopSeconds) _glow->SetEnabled(false);
        }
    }

    if (_bomb) {
        if (_armed) {
            // Game time, as the fuse burns.
            _armT += Time::deltaTime();
            const float rate = blinkRate();
            // The badge is red in the first half of each cycle. With a two-second delay, 0.5
            // seconds gives a rate of 6.25 and a product of 3.125, so the phase is 0.125 and the
            // badge is on.
            const float phase = std::fmod(_armT * rate, 1.0f);
            const bool on = phase < 0.5f;
            _bomb->color = on ? Color(1, 0.35f, 0.25f, 1) : Color::white();
            if (_bombFlash) {
                _bombFlash->SetEnabled(on);
                _bombFlash->color = Color(1, 0.3f, 0.2f, 0.5f);
            }
            const float delay = Data::GameSettings::Block().blockExplodeDelay;
            // Multiplies the bounce rather than replacing it, so a freshly lit bomb pops and
            // swells together, up to 8 percent.
            scale *= 1 + 0.08f * Mathf::Clamp01(_armT / std::max(delay, 0.05f));
            // Looks one frame ahead, so the shake starts on the last frame before the delay runs
            // out: with a delay of 1 and frames of 0.02, at 0.985 for example. _blown limits it to
            // one shake.
            if (!_blown && _armT + Time::deltaTime() >= delay) {
                _blown = true;
                CameraShake::Shake(0.45f, 0.5f);
                CameraShake::Flash(Color(1, 0.9f, 0.7f, 0.35f), 0.25f);
            }
        } else {
            const float s = 1 + (calm ? 0 : 0.07f * std::sin(_time * 5));
            _bomb->drawScale = {s, s};
            _bomb->drawPivot = pivot;
        }
    }

    if (_fieldIcon && block->gameObject()->activeInHierarchy()) {
        // Chevrons stream in for a pull and out for a push.
        float p = calm ? 0.5f : std::fmod(_time * 0.9f, 1.0f);
        // Running p backwards makes the icon shrink over the cycle instead of grow. The calm value
        // 0.5 is unchanged by this.
        if (_fieldInwards) p = 1 - p;
        const float s = 0.85f + 0.35f * p;
        _fieldIcon->drawScale = {s, s};
        _fieldIcon->drawPivot = _fieldIcon->transform()->position();
        // Alpha is lowest at both ends of the cycle, which softens the jump in size when p wraps.
        _fieldIcon->drawAlpha = 0.55f + 0.45f * std::sin(p * Mathf::PI);
    }

    // The margin past kPopSeconds lets a scale of 1 be written after the last bounce frame;
    // without it the drawing would keep a slight distortion.
    if (scale != 1 || _popT < kPopSeconds + 0.1f) {
        for (auto& r : _renderers)
            if (r) {
                r->drawScale = {scale, scale};
                r->drawPivot = pivot;
            }
    }
}

}  // namespace Sparkwell::Game
