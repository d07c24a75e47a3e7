/*
 * Turns the page's queued events into one InputFrame per Poll. The pointer's state and position
 * and the held keys live in members and carry over from poll to poll, while presses, releases,
 * wheel movement and focus or visibility changes are reported only in the frame that takes them.
 * Events are applied in queue order, so later ones override the state left by earlier ones.
 */
#include "engine/platform/web/WebInputSource.h"

#include <emscripten.h>

namespace engine {
namespace {
// Takes the oldest queued event that happened by `until` into out[0..3] (kind, x, y, value); 0 when
// there is none.
EM_JS(int, sw_next_event, (float* out, double until), {
    var q = Module.sparkwellEvents;
    if (!q || q.length == 0 || q[0][4] > until) return 0;
    var e = q.shift();
    HEAPF32[(out >> 2) + 0] = e[0];
    HEAPF32[(out >> 2) + 1] = e[1];
    HEAPF32[(out >> 2) + 2] = e[2];
    HEAPF32[(out >> 2) + 3] = e[3];
    return 1;
});
EM_JS(int, sw_canvas_rows, (), { return Module.canvas ? Module.canvas.height : 960; });
}  // namespace

// Translates a DOM keyCode; a key without a counterpart gives None, which Poll ignores.
KeyCode WebInputSource::MapKey(int k) {
    switch (k) {
        case 37:
            return KeyCode::LeftArrow;
        case 39:
            return KeyCode::RightArrow;
        case 38:
            return KeyCode::UpArrow;
        case 40:
            return KeyCode::DownArrow;
        case 27:
            return KeyCode::Escape;
        case 32:
            return KeyCode::Space;
        case 13:
            return KeyCode::Return;
        case 8:
            return KeyCode::Backspace;
        case 9:
            return KeyCode::Tab;
        case 112:
            return KeyCode::F1;
        case 122:
            return KeyCode::F11;
        // Browsers disagree on the minus key's number, so both are accepted.
        case 189:
        case 173:
            return KeyCode::Minus;
        case 190:
            return KeyCode::Period;
        default:
            break;
    }
    // Relies on the letters, and below the digits, being consecutive in KeyCode: 67 is two after
    // 65 and gives the key two after A.
    if (k >= 65 && k <= 90) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - 65));
    if (k >= 48 && k <= 57) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - 48));
    return KeyCode::None;
}

void WebInputSource::Poll(InputFrame& frame, double) {
    // Clears the last frame's one-time signals; the held state and position are then put back, so
    // a frame without events still reports them.
    frame = InputFrame{};
    frame.pointerHeld = held_;
    frame.pointerPosition = pos_;
    const float rows = static_cast<float>(sw_canvas_rows());
    float e[4];
    // Stops at the first event later than deliverUntilMs, which stays queued for a later Poll.
    while (sw_next_event(e, deliverUntilMs)) {
        // Page rows count downwards: with 960 rows, an event at y 100 is at 860 on the game
        // screen.
        const Vector2 p{e[1], rows - e[2]};
        switch (static_cast<int>(e[0])) {
            case PointerDown:
                // Press and release are separate signals: a tap that starts and ends between two
                // polls gives pointerDown and pointerUp together, with pointerHeld false.
                held_ = frame.pointerHeld = frame.pointerDown = true;
                pos_ = frame.pointerPosition = p;
                break;
            case PointerUp:
                held_ = frame.pointerHeld = false;
                frame.pointerUp = true;
                pos_ = frame.pointerPosition = p;
                break;
            case PointerMove:
                pos_ = frame.pointerPosition = p;
                break;
            case KeyDown: {
                KeyCode k = MapKey(static_cast<int>(e[3]));
                if (k == KeyCode::None || keys_[static_cast<size_t>(k)]) break;  // auto-repeat
                frame.keyDown[static_cast<size_t>(k)] = true;
                keys_[static_cast<size_t>(k)] = true;
                break;
            }
            case KeyUp: {
                KeyCode k = MapKey(static_cast<int>(e[3]));
                if (k == KeyCode::None) break;
                frame.keyUp[static_cast<size_t>(k)] = true;
                // Clearing the held state lets the next KeyDown count as a new press instead of a
                // repeat.
                keys_[static_cast<size_t>(k)] = false;
                break;
            }
            case Wheel:
                // Wheel events add up within a frame.
                frame.scrollDelta += e[3];
                break;
            // Only the last focus change of a frame survives; the same holds for visibility below.
            case FocusLost:
                frame.focusChange = -1;
                break;
            case FocusGained:
                frame.focusChange = 1;
                break;
            case Hidden:
                // The sign is the reverse of focusChange: 1 means the page went away, -1 that it
                // came back.
                frame.pauseChange = 1;
                break;
            case Shown:
                frame.pauseChange = -1;
                break;
            default:
                break;
        }
    }
    // Copied after the loop, so a key pressed and released within one poll shows in keyDown and
    // keyUp but not in keyHeld.
    frame.keyHeld = keys_;
}

}  // namespace engine
