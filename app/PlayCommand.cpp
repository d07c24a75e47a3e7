#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/Input.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/render/Font.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/Content/GameScene.h"
#include "app/DemoScene.h"
#include "app/DesktopLevelFlow.h"
#include "app/UiDemo.h"
#include "engine/core/GameObject.h"
#include "engine/platform/DesktopServices.h"
#include "game/Data/GameManager.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoStartup.h"
#include "game/Game/GameLevelData.h"
#include "game/UI/CanvasController.h"

namespace app {
using Sparkwell::UI::CanvasController;

namespace {
// The document of --level-file, or none with the reason in `error`.
std::optional<Sparkwell::Game::GameLevelData> ReadLevelFile(const std::string& path, std::string& error) {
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

std::string LevelName(const std::string& path) {
    std::string name = path;
    if (auto slash = name.find_last_of('/'); slash != std::string::npos) name = name.substr(slash + 1);
    if (auto dot = name.rfind('.'); dot != std::string::npos) name = name.substr(0, dot);
    return name;
}

// The game scene, and the level to start with.
void StartGame(const CommandLine& cl, const std::optional<Sparkwell::Game::GameLevelData>& fileLevel) {
    engine::DesktopServices::Options services;
    services.ads = *engine::ParseSimulatedAdMode(cl.ads);
    services.offline = cl.offline;
    engine::DesktopServices::Install(services);
    HyperCasual::ZarvoSupport::ZarvoStartup::Start(true);
    Sparkwell::Content::GameScene::Register();
    Sparkwell::Content::GameScene::Build();
    auto* manager = Sparkwell::Data::GameManager::Instance();
    auto* flowObject = engine::GameObject::Create("DesktopLevelFlow");
    engine::DontDestroyOnLoad(flowObject);
    auto* flow = flowObject->AddComponent<DesktopLevelFlow>();
    if (fileLevel) {
        flow->fileLevel = *fileLevel;
        flow->fileLevelName = LevelName(cl.levelFile);
        manager->StartLevel(*fileLevel, flow->fileLevelName);
    } else if (cl.level > 0) {
        manager->StartLevel(cl.level - 1, false);
    } else if (!CanvasController::HasScreen(CanvasController::Panels::Menu)) {
        // No menu to start from yet: straight into the selected level.
        manager->StartSelectedLevel();
    }
}

}  // namespace

int RunPlay(const CommandLine& cl) {
    if (!SetUpEnvironment(cl, true)) return 2;
    std::optional<Sparkwell::Game::GameLevelData> fileLevel;
    if (!cl.levelFile.empty()) {
        std::string error;
        fileLevel = ReadLevelFile(cl.levelFile, error);
        if (!fileLevel) {
            std::fprintf(stderr, "sparkwell: %s\n", error.c_str());
            return 2;
        }
    }
    if (!cl.fontFile.empty()) engine::Font::SetDefaultPath(cl.fontFile);
    std::string error;
    auto window = engine::GameWindow::Open("Sparkwell", cl.width, cl.height, cl.fullscreen, &error);
    if (!window) {
        std::fprintf(stderr, "sparkwell: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    const bool software = window->backend()->software();
    {
        // The App (and with it the backend) goes before the window.
        engine::App game;
        engine::SdlInputSource input;
        game.SetInputSource(&input);
        game.AddSystem(std::make_unique<engine::RenderSystem>(window->TakeBackend()));
        game.AddSystem(std::make_unique<engine::AudioSystem>(false));
        if (cl.demo) {
            DemoScene::Build();
            BuildUiDemo();
        } else {
            StartGame(cl, fileLevel);
        }
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        while (!game.quitRequested()) {
            auto now = Clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            window->UpdateInputViewport(input);
            game.Step(dt);
            if (input.fullscreenToggleRequested) window->ToggleFullscreen();
            // Escape is the back key; until the menu screens exist it has nothing to go back to.
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape) &&
                !CanvasController::HasScreen(CanvasController::Panels::Menu))
                game.RequestQuit();
            // Vsync paces accelerated renderers; a software one would spin.
            if (software) {
                double spent = std::chrono::duration<double>(Clock::now() - now).count();
                if (spent < 1.0 / 60.0) SDL_Delay(static_cast<Uint32>((1.0 / 60.0 - spent) * 1000.0));
            }
        }
        game.SendQuit();
    }
    return 0;
}

}  // namespace app
