/*
 * Opens an SDL window with its render backend, places it on a display and keeps the pointer
 * mapping in step with it. SDL's video subsystem is reference counted: a finished window holds one
 * reference, released by its destructor, and each failing path gives back what it took. Opening at
 * a remembered place works in two passes, first creating the window hidden and then correcting it
 * once its frame is measured. RememberPlacement writes the values that the next such opening
 * reads.
 */
#include "engine/render/GameWindow.h"

#include <SDL.h>

#include <cstring>
#include <optional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/WindowPlacement.h"

namespace engine {

namespace {
// Starts SDL video for a window, or says why there is none.
bool StartVideo(std::string& why) {
#ifdef __linux__
    // Probing for a compositor that is not there prints library noise; with no display named, say so.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER")) {
        why = "no display available";
        return false;
    }
#endif
    // Each successful call adds a reference, so a true result obliges the caller to quit the
    // subsystem once.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        why = SDL_GetError();
        return false;
    }
    // Without a display SDL falls back to a driver that shows nothing; only take one when asked to.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    // A dummy driver is accepted when SDL_VIDEODRIVER says "dummy", but refused when SDL picked it
    // unasked. The refusal drops the reference just taken.
    if (driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0) &&
        !(asked && std::strcmp(asked, driver) == 0)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        why = "no display available";
        return false;
    }
    return true;
}

// Usable areas in SDL's display order, leaving out displays that cannot be queried or have no
// area. If SDL reports an error as a negative count, the loop does not run and the list is empty.
std::vector<WindowPlacement::Box> UsableDisplays() {
    std::vector<WindowPlacement::Box> out;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
        SDL_Rect r{};
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) out.push_back({r.x, r.y, r.w, r.h});
    }
    return out;
}

// Border widths around the client area. When the platform cannot tell them, all four are reset to
// the default, and the window is placed as if it had no measured frame.
WindowPlacement::Frame FrameOf(SDL_Window* w) {
    WindowPlacement::Frame f;
    if (SDL_GetWindowBordersSize(w, &f.top, &f.left, &f.bottom, &f.right) != 0) f = {};
    return f;
}
}  // namespace

// Builds the window and then its backend, undoing the finished steps in reverse order on failure.
// Once the GameWindow exists, its destructor takes over that cleanup, including the video
// reference taken here.
std::unique_ptr<GameWindow> GameWindow::Create(const std::string& title, int x, int y, int width, int height,
                                               unsigned flags, std::string* error) {
    // The caller may pass no error string; the reason is then dropped.
    auto fail = [&](const std::string& why) {
        if (error) *error = why;
        return nullptr;
    };
    std::string why;
    if (!StartVideo(why)) return fail(why);
    SDL_Window* w = SDL_CreateWindow(title.c_str(), x, y, width, height, flags);
    if (!w) {
        // The text is copied before the quit call, as later SDL calls can change the stored error.
        why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    SDL_SetWindowMinimumSize(w, WindowPlacement::kMinWidth, WindowPlacement::kMinHeight);
    auto backend = SdlRenderBackend::CreateForWindow(w, &why);
    if (!backend) {
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return fail(why);
    }
    std::unique_ptr<GameWindow> gw(new GameWindow());
    gw->window_ = w;
    // Read before the move below, which leaves the local pointer null.
    gw->backend_ = backend.get();
    gw->owned_ = std::move(backend);
    return gw;
}

std::unique_ptr<GameWindow> GameWindow::Open(const std::string& title, int width, int height, bool fullscreen,
                                             std::string* error) {
    // Checked before SDL is started, so there is nothing to undo.
    if (width < 1 || height < 1) {
        if (error) *error = "invalid window size";
        return nullptr;
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return Create(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags, error);
}

std::unique_ptr<GameWindow> GameWindow::OpenRemembered(const std::string& title, int width, int height,
                                                       bool sizeGiven, bool fullscreen, std::string* error) {
    if (sizeGiven) return Open(title, width, height, fullscreen, error);
    std::string why;
    // Displays can only be listed with video running, so this takes a reference of its own ahead
    // of the one in Create.
    if (!StartVideo(why)) {
        if (error) *error = why;
        return nullptr;
    }
    std::vector<WindowPlacement::Box> displays = UsableDisplays();
    std::optional<WindowPlacement::Box> remembered;
    // The two size keys decide whether a placement counts as remembered.
    if (PreferenceStore::HasKey(kKeyWidth) && PreferenceStore::HasKey(kKeyHeight))
        remembered =
            WindowPlacement::Box{PreferenceStore::GetInt(kKeyX), PreferenceStore::GetInt(kKeyY),
                                 PreferenceStore::GetInt(kKeyWidth), PreferenceStore::GetInt(kKeyHeight)};
    // Tries the remembered box first, then a fresh window on the first usable display, and yields
    // nothing when there is neither. It runs twice, with an empty frame and then with the measured
    // one.
    auto place = [&](const WindowPlacement::Frame& frame) -> std::optional<WindowPlacement::Box> {
        if (remembered)
            if (auto r = WindowPlacement::Restore(*remembered, displays, frame)) return r;
        if (displays.empty()) return std::nullopt;
        return WindowPlacement::FirstWindow(displays.front(), frame);
    };
    // The frame is known only once the window exists: open it hidden, then fit it with its frame.
    auto first = place({});
    // With no usable display the caller's width and height apply and SDL is asked to centre the
    // window.
    WindowPlacement::Box box = first.value_or(WindowPlacement::Box{0, 0, width, height});
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
    if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    int x = first ? box.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    int y = first ? box.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    auto gw = Create(title, x, y, box.w, box.h, flags, error);
    // Runs before the null check so that both outcomes release the reference. After a success the
    // count is back to the window's own.
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);  // Create holds its own reference
    if (!gw) return nullptr;
    if (first) {
        // The same choice is made again with real borders; the window is touched only if the box
        // comes out different.
        if (auto fitted = place(FrameOf(gw->window_)); fitted && !(*fitted == box)) {
            SDL_SetWindowSize(gw->window_, fitted->w, fitted->h);
            SDL_SetWindowPosition(gw->window_, fitted->x, fitted->y);
        }
    }
    // Shown last, so the correction above happens while the window is still hidden.
    SDL_ShowWindow(gw->window_);
    return gw;
}

void GameWindow::RememberPlacement() const {
    // The size and position in these states are not the ones to restore, so the stored values stay
    // as they are.
    if (!window_ || (SDL_GetWindowFlags(window_) &
                     (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) != 0)
        return;
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    // A size under the minimum is not stored, and the previous placement survives whole.
    if (w < WindowPlacement::kMinWidth || h < WindowPlacement::kMinHeight) return;
    PreferenceStore::SetInt(kKeyX, x);
    PreferenceStore::SetInt(kKeyY, y);
    PreferenceStore::SetInt(kKeyWidth, w);
    PreferenceStore::SetInt(kKeyHeight, h);
}

GameWindow::~GameWindow() {
    // A backend still owned here draws into the window, so it goes before the window does.
    owned_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

// Leaves owned_ null, so a second call returns null; backend_ keeps pointing at the object.
std::unique_ptr<SdlRenderBackend> GameWindow::TakeBackend() { return std::move(owned_); }

bool GameWindow::fullscreen() const {
    // The desktop flag contains the plain fullscreen bit plus one more, so the whole mask is
    // compared. A non-zero test would also accept exclusive fullscreen.
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
}

void GameWindow::ToggleFullscreen() {
    SDL_SetWindowFullscreen(window_, fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void GameWindow::UpdateInputViewport(SdlInputSource& input) const {
    if (!backend_) return;
    // Refreshed first, so that the rectangle read next matches the present window size.
    backend_->UpdateViewport();
    int x = 0, y = 0, w = 0, h = 0;
    backend_->WindowViewport(x, y, w, h);
    input.SetViewport(x, y, w, h, backend_->screenWidth(), backend_->screenHeight());
}

}  // namespace engine
