/*
 * Keeps an aura on the player and passes what enters its trigger to the player while it is active.
 * ActivateAura prepares the colours and shows the aura, and Update then moves it along. The orbs
 * are a separate step: ActivateOrbs creates them hidden, and ShowOrbs and HideOrbs switch them by
 * scale, with ShowOrbs drawing on the colours ActivateAura stored.
 */
#include "game/Game/FX/LightUpAura.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/PlayerController.h"

namespace Sparkwell::Game {
using namespace engine;

namespace {
// An index from 0 up to, but excluding, count - 1 (0 for a single entry).
int PickIndex(size_t count) { return count <= 1 ? 0 : Random::Range(0, static_cast<int>(count) - 1); }
}  // namespace

SpriteRenderer* LightUpAura::sprite() { return GetComponent<SpriteRenderer>(); }
CircleCollider2D* LightUpAura::circle() { return GetComponent<CircleCollider2D>(); }

void LightUpAura::CreateAura(std::shared_ptr<Sprite> orb, std::shared_ptr<Sprite> aura,
                             GameObject* particles) {
    orbSprite = std::move(orb);
    auraSprite = std::move(aura);
    auraParticles = particles;
}

// Stores a copy of the colours, padded by repeats to at least one per orb, because ShowOrbs uses
// up one entry for each. With three orbs and two colours, PickIndex(2) gives 0, so the first
// colour is added again. An empty list gets white first, since the padding needs an entry to copy.
void LightUpAura::ActivateAura(const std::vector<Color>* activeColors) {
    colors = activeColors ? *activeColors : std::vector<Color>{Color::white()};
    if (colors.empty()) colors.push_back(Color::white());
    while (static_cast<int>(colors.size()) < numberOfOrbs) colors.push_back(colors[PickIndex(colors.size())]);
    // Must be set before the collider is toggled, as OnTriggerEnter2D ignores everything while
    // this is false.
    isActivated = true;
    // Off and on again, so that what is already inside is reported as entering.
    if (CircleCollider2D* c = circle()) {
        c->SetEnabled(false);
        c->SetEnabled(true);
    }
    ShowAura();
}

void LightUpAura::DeactivateAura() {
    isActivated = false;
    HideAura();
}

void LightUpAura::ShowAura() {
    if (SpriteRenderer* sr = sprite()) sr->SetSprite(auraSprite);
    if (auraParticles) auraParticles->SetActive(true);
}

void LightUpAura::HideAura() {
    if (SpriteRenderer* sr = sprite()) sr->SetSprite(nullptr);
    if (auraParticles) auraParticles->SetActive(false);
}

// Spaces the orbs by turning the aura itself: each new child is placed at the same world spot on
// the right, then the aura rotates and carries the earlier ones round. Three orbs give steps of
// 120 degrees.
void LightUpAura::ActivateOrbs() {
    const int n = numberOfOrbs;
    if (n <= 0) return;
    float r = circle() ? circle()->radius() : 0;
    float halfWidth = orbSprite ? orbSprite->size().x * 0.5f : 0;
    for (int i = 0; i < n; ++i) {
        GameObject* orb = GameObject::Create("AuraOrb_" + std::to_string(i), transform());
        auto* sr = orb->AddComponent<SpriteRenderer>();
        sr->SetSprite(orbSprite);
        if (SpriteRenderer* own = sprite()) {
            sr->SetSortingLayerName(own->sortingLayerName());
            sr->sortingOrder = own->sortingOrder + 1;
        }
        // Zero scale keeps the orb invisible until ShowOrbs.
        orb->transform()->SetLocalScale({0, 0, 0});
        Vector3 p = transform()->position();
        // Pulled in by half the orb's width so its outer edge meets the circle: radius 2 and an
        // orb 1 wide put the centre at 1.5.
        orb->transform()->SetPosition({p.x + r - halfWidth, p.y, p.z - 1});
        orbs.push_back(orb);
        transform()->SetLocalRotation(transform()->localRotation() + static_cast<float>(360 / n));
    }
    currentAngle = transform()->rotation();
}

void LightUpAura::ShowOrbs() {
    // Works on a copy, so entries can be removed as they are used and the stored colours survive
    // for the next call.
    std::vector<Color> pool = colors;
    for (auto& orb : orbs) {
        if (!orb) continue;
        orb->transform()->SetLocalScale({1, 1, 1});
        // With the colours used up, an orb is still shown and keeps the colour it has.
        if (pool.empty()) continue;
        int i = PickIndex(pool.size());
        if (auto* sr = orb->GetComponent<SpriteRenderer>()) sr->color = pool[i];
        pool.erase(pool.begin() + i);
    }
}

void LightUpAura::HideOrbs() {
    for (auto& orb : orbs)
        if (orb) orb->transform()->SetLocalScale({0, 0, 0});
}

void LightUpAura::OnTriggerEnter2D(Collider2D* other) {
    if (isActivated && player) player->OnAuraCollision(this, other);
}

void LightUpAura::Update() {
    if (!isActivated || !player) return;
    Vector3 p = player->transform()->position();
    Vector3 own = transform()->position();
    // Only x and y follow the player; the aura keeps its own depth.
    transform()->SetPosition({p.x, p.y, own.z});
}

}  // namespace Sparkwell::Game
