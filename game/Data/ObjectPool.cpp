/*
 * Builds five object pools when the service wakes and lends their objects out through static
 * calls. Each getter and its Return partner name the same pool member and go through Take() and
 * Give(), which look the service up at the time of the call.
 */
#include "game/Data/ObjectPool.h"

namespace Sparkwell::Data {

namespace {
template <class T>
T* Take(std::optional<Generic::ObjectPool<T>> ObjectPool::*pool) {
    ObjectPool* p = ObjectPool::Instance();
    return p && (p->*pool) ? (p->*pool)->GetObject() : nullptr;
}

// Without the service or that pool, the object is left as it is and not taken back.
template <class T>
void Give(std::optional<Generic::ObjectPool<T>> ObjectPool::*pool, T* obj) {
    ObjectPool* p = ObjectPool::Instance();
    if (p && (p->*pool)) (p->*pool)->ReturnObject(obj);
}

// Without a template the optional stays empty, which Take() later turns into null.
template <class T>
void Make(std::optional<Generic::ObjectPool<T>>& pool, const engine::Prefab& templateObj, int startCount,
          engine::Transform* pivot) {
    if (templateObj) pool.emplace(templateObj, startCount, pivot);
}
}  // namespace

void ObjectPool::Awake() {
    SingletonLoad<ObjectPool>::Awake();
    // An object other than the current instance builds no pools of its own.
    if (instance.get() != this) return;
    Make(litAreas, litAreaTemplate, 10, transform());
    Make(lightUpFXs, lightUpFXTemplate, 10, transform());
    Make(celebrationFXs, celebrationFXTemplate, 2, transform());
    Make(tutorialTexts, tutorialTextTemplate, 4, transform());
    Make(starPickupFXs, starPickupFXTemplate, 3, transform());
}

Game::LitArea* ObjectPool::GetLitArea() { return Take(&ObjectPool::litAreas); }
void ObjectPool::ReturnLitArea(Game::LitArea* a) { Give(&ObjectPool::litAreas, a); }
Game::LightUpFX* ObjectPool::GetLightUpFX() { return Take(&ObjectPool::lightUpFXs); }
void ObjectPool::ReturnLightUpFX(Game::LightUpFX* fx) { Give(&ObjectPool::lightUpFXs, fx); }
Game::CelebrationFX* ObjectPool::GetCelebrationFX() { return Take(&ObjectPool::celebrationFXs); }
void ObjectPool::ReturnCelebrationFX(Game::CelebrationFX* fx) { Give(&ObjectPool::celebrationFXs, fx); }
Game::TutorialText* ObjectPool::GetTutorialText() { return Take(&ObjectPool::tutorialTexts); }
void ObjectPool::ReturnTutorialText(Game::TutorialText* t) { Give(&ObjectPool::tutorialTexts, t); }

Game::ParticleFXBasic* ObjectPool::GetStarFX() {
    Game::ParticleFXBasic* fx = Take(&ObjectPool::starPickupFXs);
    // Init() runs at each loan with a callback that captures nothing, so the pool is looked up
    // afresh when the effect calls it.
    if (fx) fx->Init([](Game::ParticleFXBasic* done) { ReturnStarFX(done); });
    return fx;
}

void ObjectPool::ReturnStarFX(Game::ParticleFXBasic* fx) { Give(&ObjectPool::starPickupFXs, fx); }

}  // namespace Sparkwell::Data
