// The engine's showcase scenes in a window of their own, apart from the game:
//   demo [--fullscreen] [--font FILE]
// Space lights the block, F11 toggles full screen, Escape or the close button ends it.
#include <cstdio>
#include <memory>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/App.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Input.h"
#include "engine/core/Resources.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/render/Font.h"
#include "engine/render/GameWindow.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "tools/demo/DemoScene.h"
#include "tools/demo/UiDemo.h"

int main(int argc, char** argv) {
    engine::Resources::SetExecutablePath(argc > 0 ? argv[0] : "demo");
    bool fullscreen = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--fullscreen") {
            fullscreen = true;
        } else if (a == "--font" && i + 1 < argc) {
            engine::Font::SetDefaultPath(argv[++i]);
        } else {
            std::fprintf(stderr, "demo: unknown argument %s\nusage: demo [--fullscreen] [--font FILE]\n",
                         a.c_str());
            return 2;
        }
    }
    engine::TerminationSignals::Install();
    std::string error;
    auto window = engine::GameWindow::Open("Sparkwell engine demo", 540, 960, fullscreen, &error);
    if (!window) {
        std::fprintf(stderr, "demo: cannot open a window: %s\n", error.c_str());
        return 1;
    }
    const bool software = window->backend()->software();
    {
        // The App (and with it the backend) goes before the window.
        engine::App app;
        engine::SdlInputSource input;
        app.SetInputSource(&input);
        app.AddSystem(std::make_unique<engine::RenderSystem>(window->TakeBackend()));
        app.AddSystem(std::make_unique<engine::AudioSystem>(false));
        demo::DemoScene::Build();
        demo::BuildUiDemo();
        engine::FrameLoop loop(app);
        if (software) loop.SetPacing(1.0 / 60.0);  // vsync paces accelerated renderers
        loop.beforeStep = [&] { window->UpdateInputViewport(input); };
        loop.afterStep = [&] {
            if (input.fullscreenToggleRequested) window->ToggleFullscreen();
            if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) app.RequestQuit();
        };
        loop.Run();
    }
    return 0;
}
