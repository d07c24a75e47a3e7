#pragma once
#include <array>
#include <string>

#include "engine/core/Math.h"

namespace engine {

enum class KeyCode {
    None,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Escape,
    Space,
    Return,
    Backspace,
    Tab,
    F1,
    F11,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    Minus,
    Period,
    Count
};

// One frame of input, as sampled at the start of the frame.
struct InputFrame {
    bool pointerDown = false;  // pressed this frame
    bool pointerHeld = false;
    bool pointerUp = false;   // released this frame
    Vector2 pointerPosition;  // screen pixels, origin bottom-left
    float scrollDelta = 0;
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyDown{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyHeld{};
    std::array<bool, static_cast<size_t>(KeyCode::Count)> keyUp{};
    std::string text;  // typed characters (UTF-8)
    bool quit = false;
    int focusChange = 0;  // +1 gained, -1 lost
    int pauseChange = 0;  // +1 paused (minimised), -1 resumed
};

// Where input comes from: the window, or a script (tests, sim).
class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills the next frame; `unscaledTime` is the loop's time at the start of this frame.
    virtual void Poll(InputFrame& frame, double unscaledTime) = 0;
};

// Read access for game code.
class Input {
public:
    static bool GetMouseButtonDown(int button = 0) { return button == 0 && f().pointerDown; }
    static bool GetMouseButton(int button = 0) { return button == 0 && f().pointerHeld; }
    static bool GetMouseButtonUp(int button = 0) { return button == 0 && f().pointerUp; }
    static Vector3 mousePosition() { return {f().pointerPosition.x, f().pointerPosition.y, 0}; }
    static int touchCount() { return f().pointerHeld || f().pointerDown || f().pointerUp ? 1 : 0; }
    static bool GetKeyDown(KeyCode k) { return f().keyDown[static_cast<size_t>(k)]; }
    static bool GetKey(KeyCode k) { return f().keyHeld[static_cast<size_t>(k)]; }
    static bool GetKeyUp(KeyCode k) { return f().keyUp[static_cast<size_t>(k)]; }
    static const std::string& inputString() { return f().text; }
    static float scrollDelta() { return f().scrollDelta; }
    static bool anyKeyDown();

    // The frame of App::current() (the thread's own with no App).
    static InputFrame& f();
    // Tests and tools may set the state of the current frame directly.
    static void Reset() { f() = InputFrame{}; }
};

// Screen facts, set by the host (window size or the headless target).
class Screen {
public:
    static int width() { return s().width; }
    static int height() { return s().height; }
    static Rect safeArea() { return s().safeArea.width > 0 ? s().safeArea : Rect(0, 0, width(), height()); }
    static float dpi() { return s().dpi; }
    static void Set(int w, int h) {
        s().width = w;
        s().height = h;
    }
    static void SetSafeArea(Rect r) { s().safeArea = r; }
    struct State {
        int width = 540, height = 960;
        Rect safeArea;
        float dpi = 160;
    };
    // App::current()'s; a new App starts with the facts the thread had before it.
    static State& s();
};

}  // namespace engine
