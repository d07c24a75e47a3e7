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
    // The game's window. A given size (--size) wins; else the placement remembered in the preference
    // store, put back onto a visible display; else the phone's 9:16 as large as the display's usable
    // area allows (at most 960 tall), so the title bar and the whole screen stay visible.
    static std::unique_ptr<GameWindow> OpenRemembered(const std::string& title, int width, int height,
                                                      bool sizeGiven, bool fullscreen,
                                                      std::string* error = nullptr);
    // Stores the window's position and size in the preference store (not written to disk here); a
    // fullscreen or maximised window keeps what was stored before.
    void RememberPlacement() const;
    // Preference keys of the remembered placement.
    static constexpr const char* kKeyX = "windowX";
    static constexpr const char* kKeyY = "windowY";
    static constexpr const char* kKeyWidth = "windowWidth";
    static constexpr const char* kKeyHeight = "windowHeight";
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
    static std::unique_ptr<GameWindow> Create(const std::string& title, int x, int y, int width, int height,
                                              unsigned flags, std::string* error);
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> owned_;
    SdlRenderBackend* backend_ = nullptr;
};

}  // namespace engine
