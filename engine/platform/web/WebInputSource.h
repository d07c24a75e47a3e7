#pragma once
#include <array>

#include "engine/core/Input.h"

namespace engine {

// Input from the page: the primary pointer (mouse, finger or pen, through pointer events on the
// canvas), keys, wheel, and the tab's focus and visibility. The page's script queues the events
// (web/sparkwell.js); each Poll takes the ones queued since the last frame. Positions arrive in
// canvas pixels, which are the game screen's, with y flipped.
class WebInputSource : public InputSource {
public:
    void Poll(InputFrame& frame, double unscaledTime) override;
    // Poll takes only the events that happened up to this time on the page's clock (ms), so a
    // frame stepped in parts hands each part the events of its own stretch of time.
    double deliverUntilMs = 1e300;

    // What the page's event codes and key numbers mean (kept beside sparkwell.js).
    enum Event {
        PointerDown = 1,
        PointerUp = 2,
        PointerMove = 3,
        KeyDown = 4,
        KeyUp = 5,
        Wheel = 6,
        FocusLost = 7,
        FocusGained = 8,
        Hidden = 9,
        Shown = 10
    };
    // A DOM keyCode as the engine's key.
    static KeyCode MapKey(int keyCode);

private:
    bool held_ = false;
    Vector2 pos_;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keys_{};
};

}  // namespace engine
