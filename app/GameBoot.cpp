#include "app/GameBoot.h"

#include <fstream>
#include <sstream>

#include "app/DesktopLevelFlow.h"
#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/Content/GameScene.h"
#include "game/Data/GameManager.h"
#include "game/Data/Localization.h"
#include "game/UI/CanvasController.h"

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

std::optional<Sparkwell::Game::GameLevelData> GameBoot::ReadLevelFile(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return std::nullopt;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    auto parsed = Sparkwell::Game::GameLevelData::TryParse(ss.str());
    if (!parsed) {
        error = path + ": " + parsed.error;
        return std::nullopt;
    }
    return *parsed.data;
}

void GameBoot::Start(const CommandLine& cl, const std::optional<Sparkwell::Game::GameLevelData>& fileLevel) {
    if (Sparkwell::Data::Localization::language != cl.lang) {
        Sparkwell::Data::Localization::language = cl.lang;
        Sparkwell::Data::Localization::Unload();
    }
    Sparkwell::Content::GameScene::Register();
    Sparkwell::Content::GameScene::Build();
    auto* manager = Sparkwell::Data::GameManager::Instance();
    auto* flowObject = engine::GameObject::Create("DesktopLevelFlow");
    engine::DontDestroyOnLoad(flowObject);
    auto* flow = flowObject->AddComponent<DesktopLevelFlow>();
    if (fileLevel) {
        flow->fileLevel = *fileLevel;
        flow->fileLevelName = BootLevelName(cl.levelFile);
        manager->StartLevel(*fileLevel, flow->fileLevelName);
    } else if (cl.level > 0) {
        manager->StartLevel(cl.level - 1, false);
    } else if (!CanvasController::HasScreen(CanvasController::Panels::Menu)) {
        // No menu to start from yet: straight into the selected level.
        manager->StartSelectedLevel();
    }
}

void GameBoot::AfterFrame(engine::App& app) {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
        !CanvasController::HasScreen(CanvasController::Panels::Menu))
        app.RequestQuit();
}

}  // namespace app
