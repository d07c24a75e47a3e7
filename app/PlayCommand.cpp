#include <SDL.h>

#include <chrono>
#include <cstdio>

#include "app/Commands.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/platform/SdlInputSource.h"

namespace app {

int RunPlay(const CommandLine& cl) {
    if (!SetUpEnvironment(cl, true)) return 2;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "sparkwell: cannot open a window: %s\n", SDL_GetError());
        return 1;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cl.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* win = SDL_CreateWindow("Sparkwell", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, cl.width,
                                       cl.height, flags);
    if (!win) {
        std::fprintf(stderr, "sparkwell: cannot open a window: %s\n", SDL_GetError());
        SDL_Quit();
        return 1;
    }
    SDL_Renderer* ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!ren) ren = SDL_CreateRenderer(win, -1, SDL_RENDERER_SOFTWARE);
    engine::App game;
    engine::SdlInputSource input;
    game.SetInputSource(&input);
    auto last = std::chrono::steady_clock::now();
    while (!game.quitRequested()) {
        auto now = std::chrono::steady_clock::now();
        double dt = std::chrono::duration<double>(now - last).count();
        last = now;
        game.Step(dt);
        if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) game.RequestQuit();
        if (ren) {
            SDL_SetRenderDrawColor(ren, 18, 20, 34, 255);
            SDL_RenderClear(ren);
            SDL_RenderPresent(ren);
        } else {
            SDL_Delay(16);
        }
    }
    if (ren) SDL_DestroyRenderer(ren);
    SDL_DestroyWindow(win);
    SDL_Quit();
    return 0;
}

}  // namespace app
