/*
 * Brings up the publisher services in a fixed order: facade, ads manager, then the consent popup's
 * manager if asked for. Start needs a current scene and does nothing without one; DeclareAppReady
 * comes later and opens the gate for readiness reports.
 */
#include "game/HyperCasual/ZarvoSupport/ZarvoStartup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/Data/GameManager.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"
#include "game/HyperCasual/ZarvoSupport/PrivaceManager.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/UI/CanvasController.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;
using Sparkwell::UI::CanvasController;

namespace {
// A screen that is up, or a level in play, has its own back-key rule.
bool AnyScreenTakesBackKey() {
    // A level in play is checked first, so the answer doesn't depend on the canvas controller
    // existing.
    if (auto* gm = Sparkwell::Data::GameManager::Existing(); gm && gm->currentLevel) return true;
    if (!CanvasController::Instance()) return false;
    using P = CanvasController::Panels;
    for (P p : {P::Menu, P::Game, P::Skins, P::Levels})
        if (CanvasController::IsShown(p)) return true;
    return CanvasController::HasOpenPopups();
}
}  // namespace

void ZarvoStartup::Start(Consent consent) {
    Scene* scene = Scene::current();
    if (!scene) return;
    // Must come before Instance(), which returns null while the quitting mark of an earlier run is
    // set.
    ZarvoWrapper::ResetForNewRun();
    if (ZarvoWrapper* w = ZarvoWrapper::Instance()) w->InitializeZarvoCore();
    if (!ADManager::Instance()) GameObject::Create("ADManager")->AddComponent<ADManager>();
    ADManager::screenHandlesBackKey = &AnyScreenTakesBackKey;
    // An existing manager is kept, so a second Start adds no second popup.
    if (consent != Consent::None && !scene->FindObjectOfType<PrivaceManager>(true)) {
        GameObject* go = GameObject::Create("PrivaceManager");
        DontDestroyOnLoad(go);
        go->AddComponent<PrivaceManager>()->consentGivenBefore = consent == Consent::GivenBefore;
    }
}

void ZarvoStartup::DeclareAppReady() {
    // Set even with no facade loaded, so that later resume callbacks report readiness themselves.
    ZarvoWrapper::AppIsReady = true;
    if (ZarvoWrapper::IsLoaded())
        if (ZarvoWrapper* w = ZarvoWrapper::Instance()) w->ReportAppIsReady();
}

}  // namespace HyperCasual::ZarvoSupport
