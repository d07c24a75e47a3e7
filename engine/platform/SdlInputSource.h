#pragma once
#include <functional>

#include "engine/core/Input.h"

union SDL_Event;

namespace engine {

// Input from SDL events: mouse and the first finger as the primary pointer, keys, window focus.
// Coordinates are mapped from window pixels to the game's screen (origin bottom-left) through
// the viewport the renderer letterboxes into.
class SdlInputSource : public InputSource {
public:
    void Poll(InputFrame& frame, double unscaledTime) override;
    // Viewport of the game screen inside the window, in window pixels.
    void SetViewport(int x, int y, int w, int h, int screenW, int screenH);
    // Sees every event polled, before it is handled (a tool's panels).
    std::function<void(const SDL_Event&)> onEvent;
    bool fullscreenToggleRequested = false;
    bool resized = false;

private:
    Vector2 Map(float wx, float wy) const;
    int vx_ = 0, vy_ = 0, vw_ = 540, vh_ = 960, sw_ = 540, sh_ = 960;
    bool held_ = false;
    Vector2 pos_;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{};
};

}  // namespace engine
