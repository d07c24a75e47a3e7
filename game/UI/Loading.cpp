/*
 * Starts the game scene loading in the background, then runs two coroutines side by side: one
 * decides when the scene may take over, the other animates the label.
 */
#include "game/UI/Loading.h"

#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"
#include "game/Content/GameScene.h"
#include "game/Data/Localization.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"

namespace Sparkwell::UI {
using namespace engine;

void Loading::Start() {
    if (App* app = App::current()) {
        asyncLoad = app->LoadSceneAsync(Content::GameScene::kSceneName);
        // Holds the loaded scene back until Progress releases it; without this it could replace
        // the screen before `duration` has passed.
        asyncLoad->allowSceneActivation = false;
    }
    StartCoroutine(Progress());
    StartCoroutine(Texts());
}

// The waits run one after the other, so the longer decides: with a duration of 2 and a load ready
// at 3 seconds, the switch comes at about 3.
Routine Loading::Progress() {
    float started = Time::time();
    while (Time::time() - started < duration) co_await NextFrame{};
    while (asyncLoad && asyncLoad->progress < 0.9f) co_await NextFrame{};
    if (asyncLoad) asyncLoad->allowSceneActivation = true;
}

Routine Loading::Texts() {
    for (int i = 0;; i = (i + 1) % kDotSteps) {
        if (loadingText)
            loadingText->text = Sparkwell::Data::Localization::Text("Loading_Text") + std::string(i + 1, '.');
        co_await WaitForSeconds{0.3f};
    }
}

void Loading::Update() {
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    if (auto* ads = HyperCasual::ZarvoSupport::ADManager::Instance())
        ads->ExitGame();
    else if (App* app = App::current())
        app->RequestQuit();
}

}  // namespace Sparkwell::UI
