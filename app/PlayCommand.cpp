#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "app/Commands.h"
#include "app/GameBoot.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/render/Font.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "game/Content/GameScene.h"
#include "game/Data/GameManager.h"
#include "game/Game/GameLevelData.h"
#include "game/Sound/SoundBank.h"
#include "game/UI/CanvasController.h"

namespace app {

int RunPlay(const CommandLine& cl) {
    if (!SetUpEnvironment(cl, true)) return 2;
    // Before the window: SDL keeps handlers installed before it starts. The loop below ends on a
    // signal as on the close button, and the quit after it writes the saves.
    engine::TerminationSignals::Install();
    std::optional<Sparkwell::Game::GameLevelData> fileLevel;
    if (!cl.levelFile.empty()) {
        std::string error;
        fileLevel = GameBoot::ReadLevelFile(cl.levelFile, error);
        if (!fileLevel) {
            std::fprintf(stderr, "sparkwell: %s\n", error.c_str());
            return 2;
        }
    }
    if (!cl.fontFile.empty()) engine::Font::SetDefaultPath(cl.fontFile);
    std::string error;
    auto window = engine::GameWindow::OpenRemembered("Sparkwell", cl.width, cl.height, cl.sizeGiven,
                                                     cl.fullscreen, &error);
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
        // The only command that plays sound: its clips are made meanwhile, off this thread.
        Sparkwell::Sound::SoundBank::PrepareInBackground();
        GameBoot::askPrivacyConsent = true;
        GameBoot::Start(cl, fileLevel);
        engine::FrameLoop loop(game);
        // Vsync paces accelerated renderers; a software one would spin.
        if (software) loop.SetPacing(1.0 / 60.0);
        loop.beforeStep = [&] { window->UpdateInputViewport(input); };
        loop.afterStep = [&] {
            if (input.fullscreenToggleRequested) window->ToggleFullscreen();
            GameBoot::AfterFrame(game);
        };
        loop.Run();
        // Where the window is goes into the store before the quit writes it.
        if (!cl.sizeGiven) window->RememberPlacement();
        game.SendQuit();
    }
    return 0;
}

}  // namespace app
