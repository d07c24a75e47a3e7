#include "app/GameBoot.h"

#include <memory>

#include "app/LevelCheck.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/DesktopServices.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SimulatedAdOverlay.h"
#include "game/Content/GameScene.h"
#include "game/Content/LoadingScene.h"
#include "game/Data/GameManager.h"
#include "game/Data/Localization.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoStartup.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Settings.h"

namespace app {
using Sparkwell::UI::CanvasController;

namespace {
std::string BootLevelName(const std::string& path) {
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}
}  // namespace

std::optional<Sparkwell::Game::GameLevelData> GameBoot::ReadLevelFile(const std::string& path,
                                                                      std::string& error) {
    return LevelCheck::ReadPlayable(path, error);
}

void GameBoot::Start(const CommandLine& cl, const std::optional<Sparkwell::Game::GameLevelData>& fileLevel) {
    using Sparkwell::Data::GameManager;
    // --lang wins over the choice made in the settings.
    std::string lang = cl.lang;
    if (lang.empty())
        lang = engine::PreferenceStore::GetString(Sparkwell::UI::UI_Settings::kLanguageKey, "zh");
    if (lang != "zh" && lang != "en") lang = "zh";
    engine::SimulatedAdOverlay::english = lang == "en";
    if (Sparkwell::Data::Localization::language != lang) {
        Sparkwell::Data::Localization::language = lang;
        Sparkwell::Data::Localization::Unload();
    }
    engine::DesktopServices::Options services;
    services.ads = *engine::ParseSimulatedAdMode(cl.ads);
    services.offline = cl.offline;
    engine::DesktopServices::Install(services);
    using HyperCasual::ZarvoSupport::ZarvoStartup;
    ZarvoStartup::Start(askPrivacyConsent ? ZarvoStartup::Consent::Ask : ZarvoStartup::Consent::GivenBefore);
    if (!askPrivacyConsent) {
        // Scripted runs keep a calendar of their own, a Wednesday noon plus the run's time, so the
        // ads manager's time gate answers the same on every run.
        HyperCasual::ZarvoSupport::ADManager::localNow = [] {
            std::time_t t = 1749038400 + static_cast<std::time_t>(engine::Time::realtimeAsDouble());
            std::tm out{};
            gmtime_r(&t, &out);
            return out;
        };
        HyperCasual::ZarvoSupport::ADManager::epochLocalOffset = [] { return 0LL; };
        // Likewise the network is there (unless --offline), whatever this machine has.
        engine::Device::SetReachabilityForTests(engine::Device::Reachability::ViaLocalArea);
    }
    Sparkwell::Content::GameScene::Register();
    Sparkwell::Content::LoadingScene::Register();
    // A level named on the command line replaces the menu once the game is ready.
    if (fileLevel) {
        auto doc = std::make_shared<Sparkwell::Game::GameLevelData>(*fileLevel);
        std::string name = BootLevelName(cl.levelFile);
        GameManager::bootLevel = [doc, name](GameManager& gm) { gm.StartLevel(*doc, name); };
    } else if (cl.level > 0) {
        int index = cl.level - 1;
        GameManager::bootLevel = [index](GameManager& gm) { gm.StartLevel(index, false); };
    } else {
        GameManager::bootLevel = [](GameManager& gm) {
            // Until the menu screens exist, the game opens on the selected level.
            if (CanvasController::HasScreen(CanvasController::Panels::Menu))
                CanvasController::Open(CanvasController::Panels::Menu);
            else
                gm.StartSelectedLevel();
        };
    }
    // The loading screen comes first and brings in the game scene.
    if (engine::App* app = engine::App::current())
        app->LoadScene(Sparkwell::Content::LoadingScene::kSceneName);
}

void GameBoot::AfterFrame(engine::App& app) {
    // The in-game panel takes the key itself (pause, or the revive offer's time-out).
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
        !CanvasController::HasScreen(CanvasController::Panels::Menu) &&
        !CanvasController::IsShown(CanvasController::Panels::Game))
        app.RequestQuit();
}

}  // namespace app
