#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Input.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/render/SdlRenderBackend.h"

namespace engine {

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height, bool fullscreen,
                                             std::string* error) {
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    if (width < 1 || height < 1) return fail("invalid window size");
#ifdef __linux__
    // Probing for a compositor that is not there prints library noise; with no display named, say so.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail("no display available");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    // Without a display SDL falls back to a driver that shows nothing; only take one when asked to.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail("no display available");
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* w =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!w) {
        std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    SDL_SetWindowMinimumSize(w, 90, 160);
    std::string why;
    auto backend = SdlRenderBackend::CreateForWindow(w, &why);
    if (!backend) {
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    std::unique_ptr<GameWindow> gw(new GameWindow());
    gw->window_ = w;
    gw->backend_ = backend.get();
    gw->owned_ = std::move(backend);
    return gw;
}

GameWindow::~GameWindow() {
    owned_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::unique_ptr<SdlRenderBackend> GameWindow::TakeBackend() { return std::move(owned_); }

bool GameWindow::fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::UpdateInputViewport(SdlInputSource& input) const {
    if (!backend_) return;
    backend_->UpdateViewport();
    int x = 0, y = 0, w = 0, h = 0;
    backend_->WindowViewport(x, y, w, h);
    input.SetViewport(x, y, w, h, backend_->screenWidth(), backend_->screenHeight());
}

}  // namespace engine
