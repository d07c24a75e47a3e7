#include "game/Data/ObjectPool.h"

#include "game/Game/TutorialText.h"

namespace Sparkwell::Data {

void ObjectPool::Awake() {
    SingletonLoad<ObjectPool>::Awake();
    if (instance.get() != this) return;
    tutorialTexts.emplace(tutorialTextTemplate, 4, transform());
}

Game::TutorialText* ObjectPool::GetTutorialText() {
    ObjectPool* p = Instance();
    return p && p->tutorialTexts ? p->tutorialTexts->GetObject() : nullptr;
}

void ObjectPool::ReturnTutorialText(Game::TutorialText* t) {
    ObjectPool* p = Instance();
    if (p && p->tutorialTexts) p->tutorialTexts->ReturnObject(t);
}

}  // namespace Sparkwell::Data
