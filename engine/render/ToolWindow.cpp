/*
 * Runs a tool window in which SDL events, ImGui panels and engine scenes share one renderer.
 * Events from PollEvents and from the game's input both go through OnEvent, which feeds ImGui and
 * collects key presses. NewFrame opens an ImGui frame; the backend's beforePresent hook later runs
 * DrawPanels, which renders the panels and takes a requested screenshot. The canvas rectangle is
 * handed to both the backend and the game's input, so drawing and pointer mapping agree.
 */
#include "engine/render/ToolWindow.h"

#include <SDL.h>
#include <imgui.h>

#include <cstring>
#include <vector>

#include "engine/core/Input.h"
#include "engine/platform/SdlInputSource.h"
#include "engine/render/Color32.h"
#include "engine/render/Font.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/Texture.h"

// Dear ImGui's own SDL back ends (built from the sources Debian ships beside the library).
#include "imgui_impl_sdl.h"
#include "imgui_impl_sdlrenderer.h"

namespace engine {

namespace {
// Draws through the window's backend without owning it, so Apps can come and go.
class BorrowedBackend : public RenderBackend {
public:
    explicit BorrowedBackend(SdlRenderBackend& b) : b_(b) {}
    int screenWidth() const override { return b_.screenWidth(); }
    int screenHeight() const override { return b_.screenHeight(); }
    void BeginFrame(Color clear) override { b_.BeginFrame(clear); }
    void Draw(const DrawList& list, const Matrix2D& m) override { b_.Draw(list, m); }
    void EndFrame() override { b_.EndFrame(); }
    const char* name() const override { return b_.name(); }

private:
    SdlRenderBackend& b_;
};
}  // namespace

// The game's input source, with every event also shown to the panels and the tool's keys.
class ToolWindow::PlayInput : public InputSource {
public:
    explicit PlayInput(ToolWindow& w) : w_(w) {
        // While a game runs, its source drains the SDL queue instead of PollEvents; this hook
        // still brings each event to OnEvent.
        inner_.onEvent = [this](const SDL_Event& e) { w_.OnEvent(&e); };
    }
    void Poll(InputFrame& frame, double t) override {
        // Cleared before the inner poll, as PollEvents does, so presses_ holds the keys of this
        // poll alone.
        w_.presses_.clear();
        // Passed again on each poll, since the canvas and the window can change size between
        // frames.
        inner_.SetViewport(w_.canvasX_, w_.canvasY_, w_.canvasW_, w_.canvasH_, w_.backend_->screenWidth(),
                           w_.backend_->screenHeight());
        inner_.Poll(frame, t);
        if (frame.quit) w_.closeRequested_ = true;
        // The tool ends play on its own key; the game never sees a quit from the window here.
        frame.quit = false;
    }

private:
    ToolWindow& w_;
    SdlInputSource inner_;
};

std::unique_ptr<ToolWindow> ToolWindow::Open(const std::string& title, int width, int height,
                                             std::string* error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<ToolWindow> {
        if (error) *error = why;
        return nullptr;
    };
#ifdef __linux__
    // Checked before SDL is started. SDL_VIDEODRIVER counts too, because it can name a driver that
    // needs no display.
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("SDL_VIDEODRIVER"))
        return fail("no display available");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return fail(SDL_GetError());
    // From here on a failed return destroys the half-built window through ~ToolWindow, which
    // therefore tests its members before using them.
    std::unique_ptr<ToolWindow> w(new ToolWindow());
    w->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                  height, SDL_WINDOW_RESIZABLE);
    if (!w->window_) return fail(std::string("cannot open a window: ") + SDL_GetError());
    std::string why;
    w->backend_ = SdlRenderBackend::CreateForWindow(w->window_, &why, true);
    if (!w->backend_) return fail(why);
    w->input_ = std::make_unique<SdlInputSource>();
    w->playInput_ = std::make_unique<PlayInput>(*w);

    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the layout is the tool's, not a file beside the binary
    std::string font = Font::FindDefaultPath();
    if (!font.empty()) {
        ImFontConfig config;
        config.OversampleH = 2;
        io.Fonts->AddFontFromFileTTF(font.c_str(), 16.0f, &config, io.Fonts->GetGlyphRangesDefault());
    }
    ImGui::StyleColorsDark();
    ImGuiStyle& style = ImGui::GetStyle();
    style.WindowRounding = 4;
    style.FrameRounding = 3;
    style.GrabRounding = 3;
    style.WindowBorderSize = 0;
    style.Colors[ImGuiCol_WindowBg] = ImVec4(0.11f, 0.12f, 0.15f, 0.97f);
    // Both back ends need the ImGui context created above, and the second one draws with the same
    // SDL_Renderer as the scene.
    ImGui_ImplSDL2_InitForSDLRenderer(w->window_);
    ImGui_ImplSDLRenderer_Init(w->backend_->sdlRenderer());
    ToolWindow* self = w.get();
    // The hook holds a raw pointer to the window, so the destructor clears it before taking ImGui
    // down.
    w->backend_->beforePresent = [self] { self->DrawPanels(); };
    int ww = 0, wh = 0;
    SDL_GetWindowSize(w->window_, &ww, &wh);
    // The canvas starts as the whole window, at the size SDL reports, which may differ from the
    // one requested.
    w->SetCanvas(0, 0, ww, wh);
    SDL_RaiseWindow(w->window_);
    return w;
}

ToolWindow::~ToolWindow() {
    // Open has no failing return after backend_ is set, so a non-null backend_ also means that
    // ImGui was started. A new early return between the two would break this.
    if (backend_) {
        backend_->beforePresent = nullptr;
        ImGui_ImplSDLRenderer_Shutdown();
        ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext();
    }
    // The renderer goes before the window it draws into.
    backend_.reset();
    if (window_) SDL_DestroyWindow(window_);
}

void ToolWindow::OnEvent(const void* sdlEvent) {
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    ImGui_ImplSDL2_ProcessEvent(&e);
    // Motion coordinates are relative to the window they name, so those of another window would
    // put the pointer in the wrong place.
    if (e.type == SDL_MOUSEMOTION && e.motion.windowID == SDL_GetWindowID(window_)) {
        mouseX_ = static_cast<float>(e.motion.x);
        mouseY_ = static_cast<float>(e.motion.y);
        mouseKnown_ = true;
    }
    if (e.type == SDL_QUIT || (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE &&
                               e.window.windowID == SDL_GetWindowID(window_)))
        closeRequested_ = true;
    if (e.type == SDL_KEYDOWN) {
        SDL_Keycode k = e.key.keysym.sym;
        int key = 0;
        // SDL's codes for these keys are their ASCII characters, all below kF1, so they cannot
        // collide with the Key codes. F12 becomes 256 + 11 = 267, and 0 means a key that is not
        // tracked.
        if ((k >= SDLK_a && k <= SDLK_z) || (k >= SDLK_0 && k <= SDLK_9)) key = static_cast<int>(k);
        if (k >= SDLK_F1 && k <= SDLK_F12) key = kF1 + static_cast<int>(k - SDLK_F1);
        if (k == SDLK_DELETE) key = kDelete;
        if (k == SDLK_ESCAPE) key = kEscape;
        if (k == SDLK_HOME) key = kHome;
        if (k == SDLK_LEFT) key = kLeft;
        if (k == SDLK_RIGHT) key = kRight;
        if (k == SDLK_UP) key = kUp;
        if (k == SDLK_DOWN) key = kDown;
        // Held keys repeat only for the arrows (nudging).
        bool arrow = key >= kLeft && key <= kDown;
        if (key && (!e.key.repeat || arrow))
            presses_.push_back(
                {key, (e.key.keysym.mod & KMOD_CTRL) != 0, (e.key.keysym.mod & KMOD_SHIFT) != 0});
    }
}

bool ToolWindow::PollEvents() {
    presses_.clear();
    SDL_Event e;
    while (SDL_PollEvent(&e)) OnEvent(&e);
    // The flag is not reset here, so after a close request later calls return false too.
    return !closeRequested_;
}

// The modifiers must match exactly: Ctrl+S is not found by Pressed('s').
bool ToolWindow::Pressed(int key, bool ctrl, bool shift) const {
    for (const Press& p : presses_)
        if (p.key == key && p.ctrl == ctrl && p.shift == shift) return true;
    return false;
}

bool ToolWindow::PressedAny(int key) const {
    for (const Press& p : presses_)
        if (p.key == key) return true;
    return false;
}

void ToolWindow::NewFrame() {
    // The back ends go first, because ImGui::NewFrame uses the display size, time and input they
    // fill in.
    ImGui_ImplSDLRenderer_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    // The back end reads the pointer only while the window has the keyboard focus or the hover, which
    // a drag (the pointer is captured) or a display without a window manager takes away; the
    // window's own motion events always say where it is.
    if (mouseKnown_) ImGui::GetIO().MousePos = ImVec2(mouseX_, mouseY_);
    ImGui::NewFrame();
    frameStarted_ = true;
}

std::unique_ptr<RenderBackend> ToolWindow::Backend() { return std::make_unique<BorrowedBackend>(*backend_); }

void ToolWindow::SetCanvas(int x, int y, int w, int h) {
    canvasX_ = x;
    canvasY_ = y;
    // A side of 0 or less becomes 1, so the canvas is never empty.
    canvasW_ = w > 0 ? w : 1;
    canvasH_ = h > 0 ? h : 1;
    backend_->SetViewportOverride(canvasX_, canvasY_, canvasW_, canvasH_);
}

void ToolWindow::WindowSize(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }

InputSource& ToolWindow::GameInput() { return *playInput_; }

void ToolWindow::PresentPanelsOnly(Color clear) {
    // With no Draw in between, the frame holds the clear colour and whatever the hook adds.
    backend_->BeginFrame(clear);
    backend_->EndFrame();
}

void ToolWindow::DrawPanels() {
    SDL_Renderer* r = backend_->sdlRenderer();
    // Null resets the viewport to the whole target, as the panels may lie outside the canvas.
    SDL_RenderSetViewport(r, nullptr);
    // ImGui::Render needs an open frame, so a scene rendered without a NewFrame before it shows no
    // panels.
    if (frameStarted_) {
        ImGui::Render();
        ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
        frameStarted_ = false;
    }
    if (screenshotPath_.empty()) return;
    int w = 0, h = 0;
    // Asked of the renderer, since its size in pixels can differ from the window's on a
    // high-density display.
    SDL_GetRendererOutputSize(r, &w, &h);
    std::vector<uint32_t> argb(static_cast<size_t>(w) * h);
    screenshotError_.clear();
    if (w <= 0 || h <= 0 ||
        SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(), w * 4) != 0) {
        screenshotError_ = std::string("cannot read the window: ") + SDL_GetError();
    } else {
        std::vector<Color32> px(argb.size());
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                // SDL delivers the top row first and FromPixels wants the bottom one first: with h
                // 3, row 0 takes source row 2.
                uint32_t c = argb[static_cast<size_t>(h - 1 - y) * w + x];
                // Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0xFF102030
                // becomes 16, 32, 48. Alpha is set to 255 to make the picture opaque.
                px[static_cast<size_t>(y) * w + x] =
                    Color32{static_cast<uint8_t>(c >> 16), static_cast<uint8_t>(c >> 8),
                            static_cast<uint8_t>(c), 255};
            }
        auto tex = Texture::FromPixels(w, h, std::move(px));
        if (!tex || !tex->SavePNG(screenshotPath_)) screenshotError_ = "cannot write " + screenshotPath_;
    }
    // Cleared after a failure too, so one request means one attempt.
    screenshotPath_.clear();
}

}  // namespace engine
