/*
 * Keeps a template and an optional pool side by side for each kind of object and lends objects
 * through static calls on the shared instance. Templates have to be set before Awake(), which
 * reads them to build the pools. An object taken from a pool goes back through the Return call of
 * the same kind.
 */
#pragma once
#include <optional>

#include "engine/core/Prefab.h"
#include "game/Data/GenericObjectPool.h"
#include "game/Game/FX/CelebrationFX.h"
#include "game/Game/FX/LightUpFX.h"
#include "game/Game/FX/LitArea.h"
#include "game/Game/FX/ParticleFXBasic.h"
#include "game/Game/TutorialText.h"
#include "game/Singletons/SingletonLoad.h"

namespace Sparkwell::Data {

// The pool service for effects and texts that come and go during play.
class ObjectPool : public Singletons::SingletonLoad<ObjectPool> {
public:
    engine::Prefab litAreaTemplate;
    // Empty until Awake(), and afterwards too when the template beside it is not set; the other
    // pools follow the same rule.
    std::optional<Generic::ObjectPool<Game::LitArea>> litAreas;
    engine::Prefab lightUpFXTemplate;
    std::optional<Generic::ObjectPool<Game::LightUpFX>> lightUpFXs;
    engine::Prefab celebrationFXTemplate;
    std::optional<Generic::ObjectPool<Game::CelebrationFX>> celebrationFXs;
    engine::Prefab tutorialTextTemplate;
    std::optional<Generic::ObjectPool<Game::TutorialText>> tutorialTexts;
    engine::Prefab starPickupFXTemplate;
    std::optional<Generic::ObjectPool<Game::ParticleFXBasic>> starPickupFXs;

    static void Init() {}
    // Null when the pool service or that pool is missing.
    static Game::LitArea* GetLitArea();
    static void ReturnLitArea(Game::LitArea* a);
    static Game::LightUpFX* GetLightUpFX();
    static void ReturnLightUpFX(Game::LightUpFX* fx);
    static Game::CelebrationFX* GetCelebrationFX();
    static void ReturnCelebrationFX(Game::CelebrationFX* fx);
    static Game::TutorialText* GetTutorialText();
    static void ReturnTutorialText(Game::TutorialText* t);
    // The effect hands itself back when it has played.
    static Game::ParticleFXBasic* GetStarFX();
    static void ReturnStarFX(Game::ParticleFXBasic* fx);

    // Gives the caller a pool of its own, which none of the members above refer to.
    template <class T>
    static Generic::ObjectPool<T> GetPool(engine::Prefab templateObj, int startCount,
                                          engine::Transform* pivot) {
        return Generic::ObjectPool<T>(std::move(templateObj), startCount, pivot);
    }

    void Awake() override;
};

}  // namespace Sparkwell::Data
