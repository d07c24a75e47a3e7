#pragma once
#include <memory>
#include <optional>

#include "game/Data/ObjectPoolT.h"
#include "game/Game/TutorialText.h"
#include "game/Singletons/SingletonLoad.h"

namespace Sparkwell::Data {

// The pool service for effects and texts that come and go during play.
class ObjectPool : public Singletons::SingletonLoad<ObjectPool> {
public:
    engine::Prefab tutorialTextTemplate;
    std::optional<Generic::ObjectPool<Game::TutorialText>> tutorialTexts;

    static void Init() {}
    static Game::TutorialText* GetTutorialText();
    static void ReturnTutorialText(Game::TutorialText* t);

    void Awake() override;
};

}  // namespace Sparkwell::Data
