#pragma once
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class SdlInputSource;
class SdlRenderBackend;

// The desktop window: SDL video, a resizable high-DPI window (F11 toggles desktop fullscreen) and the
// render backend that draws into it, letterboxed to the phone aspect. The backend is handed to the
// RenderSystem with TakeBackend; the window must outlive it, so destroy the App first.
class GameWindow {
public:
    // nullptr with the reason in *error when there is no display or no renderer.
    static std::unique_ptr<GameWindow> Open(const std::string& title, int width, int height, bool fullscreen,
                                            std::string* error = nullptr);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    SDL_Window* window() const { return window_; }
    std::unique_ptr<SdlRenderBackend> TakeBackend();
    // The backend, while someone holds it (the window keeps a plain pointer for viewport queries).
    SdlRenderBackend* backend() const { return backend_; }

    void ToggleFullscreen();
    bool fullscreen() const;
    // Tells the input source where the game screen lies in the window, so pointer positions map to
    // game-screen pixels.
    void UpdateInputViewport(SdlInputSource& input) const;

private:
    GameWindow() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> owned_;
    SdlRenderBackend* backend_ = nullptr;
};

}  // namespace engine
