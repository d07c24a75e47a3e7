/*
 * Turns the queued SDL events into one InputFrame per Poll. The held button, pointer position and
 * held keys live in members and carry over from one frame to the next, while presses, releases,
 * scroll, text and focus changes are rebuilt from the events of the current call. Pointer
 * positions go through Map, which relies on the viewport last given to SetViewport, so a window
 * change must reach SetViewport before the next Poll for positions to match the picture.
 */
#include "engine/platform/SdlInputSource.h"

#include <SDL.h>

namespace engine {
namespace {
// Keys without a counterpart give None, and Poll tests for it before using the code as an array
// index.
KeyCode MapKey(SDL_Keycode k) {
    switch (k) {
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_F1:
            return KeyCode::F1;
        case SDLK_F11:
            return KeyCode::F11;
        case SDLK_MINUS:
            return KeyCode::Minus;
        case SDLK_PERIOD:
            return KeyCode::Period;
        default:
            break;
    }
    // Works by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9 consecutive: SDLK_c is 2
    // past SDLK_a and gives A + 2.
    if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    return KeyCode::None;
}
}  // namespace

void SdlInputSource::SetViewport(int x, int y, int w, int h, int screenW, int screenH) {
    vx_ = x;
    vy_ = y;
    // Map divides by both sizes, so an empty viewport is held at 1.
    vw_ = w > 0 ? w : 1;
    vh_ = h > 0 ? h : 1;
    sw_ = screenW;
    sh_ = screenH;
}

// Window y grows downward and the game's upward, hence the flip. With the default 540 x 960 for
// both, window point (270, 240) gives y = (1 - 0.25) * 960 = 720. Nothing is clamped: a point in
// the letterbox bars lands outside the screen's range.
Vector2 SdlInputSource::Map(float wx, float wy) const {
    float x = (wx - vx_) / vw_ * sw_;
    float y = (1.0f - (wy - vy_) / vh_) * sh_;
    return {x, y};
}

void SdlInputSource::Poll(InputFrame& frame, double) {
    frame = InputFrame{};
    frame.pointerHeld = held_;
    frame.pointerPosition = pos_;
    frame.keyHeld = keys_;
    fullscreenToggleRequested = false;
    resized = false;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (onEvent) onEvent(e);
        switch (e.type) {
            case SDL_QUIT:
                frame.quit = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL also reports touches as mouse events under SDL_TOUCH_MOUSEID; the finger
                // cases handle those, and taking both would count one tap twice.
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                held_ = frame.pointerHeld = frame.pointerDown = true;
                pos_ = frame.pointerPosition = Map(e.button.x, e.button.y);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) break;
                // pointerDown stays set if the press came in the same Poll, so a quick click still
                // shows as down and up, with held false.
                held_ = frame.pointerHeld = false;
                frame.pointerUp = true;
                pos_ = frame.pointerPosition = Map(e.button.x, e.button.y);
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                pos_ = frame.pointerPosition = Map(e.motion.x, e.motion.y);
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                int ww = 0, wh = 0;
                // Finger coordinates are fractions of the window, so they are scaled to its size
                // first: 0.5 in a 540 wide window is 270.
                SDL_Window* win = SDL_GetWindowFromID(e.tfinger.windowID);
                if (win) SDL_GetWindowSize(win, &ww, &wh);
                Vector2 p = Map(e.tfinger.x * ww, e.tfinger.y * wh);
                pos_ = frame.pointerPosition = p;
                if (e.type == SDL_FINGERDOWN) held_ = frame.pointerHeld = frame.pointerDown = true;
                if (e.type == SDL_FINGERUP) {
                    held_ = frame.pointerHeld = false;
                    frame.pointerUp = true;
                }
                break;
            }
            case SDL_MOUSEWHEEL:
                frame.scrollDelta += static_cast<float>(e.wheel.y);
                break;
            case SDL_KEYDOWN: {
                // Auto-repeat is dropped, so keyDown marks one frame per press.
                if (e.key.repeat) break;
                if (e.key.keysym.sym == SDLK_F11) fullscreenToggleRequested = true;
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) {
                    frame.keyDown[static_cast<size_t>(k)] = true;
                    keys_[static_cast<size_t>(k)] = true;
                }
                break;
            }
            case SDL_KEYUP: {
                KeyCode k = MapKey(e.key.keysym.sym);
                if (k != KeyCode::None) {
                    frame.keyUp[static_cast<size_t>(k)] = true;
                    keys_[static_cast<size_t>(k)] = false;
                }
                break;
            }
            case SDL_TEXTINPUT:
                frame.text += e.text.text;
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        frame.focusChange = -1;
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        frame.focusChange = 1;
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        frame.pauseChange = 1;
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        frame.pauseChange = -1;
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        resized = true;
                        break;
                    default:
                        break;
                }
                break;
            default:
                break;
        }
    }
    // Key events changed keys_ after the copy at the top, so the frame takes the final state.
    frame.keyHeld = keys_;
}

}  // namespace engine
