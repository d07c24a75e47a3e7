#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct SDL_Window;

namespace engine {

class InputSource;
class RenderBackend;
class SdlInputSource;
class SdlRenderBackend;

// A desktop window for tools: the engine draws a scene into a canvas rectangle of it and Dear ImGui
// panels are drawn over the whole window on top (ImGui's SDL2 and SDL-renderer back ends). Apps
// come and go while the window stays (several may live at once): each that draws takes a Backend()
// that draws into the window's one renderer.
//
// Frame order for a tool: PollEvents (or an App's step, whose input is GameInput()), NewFrame, the
// tool's ImGui calls, then a render (an App's RenderSystem, or PresentPanelsOnly); the panels are
// drawn into the frame just before it is shown.
class ToolWindow {
public:
    // nullptr with the reason in *error when there is no display or no renderer.
    static std::unique_ptr<ToolWindow> Open(const std::string& title, int width, int height,
                                            std::string* error = nullptr);
    ~ToolWindow();
    ToolWindow(const ToolWindow&) = delete;
    ToolWindow& operator=(const ToolWindow&) = delete;

    // Hands the window's events to the panels; false once the window was asked to close.
    bool PollEvents();
    bool closeRequested() const { return closeRequested_; }
    void NewFrame();
    // A backend drawing into this window's canvas, for one App's RenderSystem. It must go before
    // the window does.
    std::unique_ptr<RenderBackend> Backend();
    // The canvas in window pixels (the engine's screen); the engine draws nothing outside it.
    void SetCanvas(int x, int y, int w, int h);
    void WindowSize(int& w, int& h) const;
    // A frame with the panels only, on a plain background.
    void PresentPanelsOnly(Color clear);
    // Input for a game played in the canvas: pointer positions mapped to the canvas, and every
    // event also shown to the panels.
    InputSource& GameInput();
    // Keys pressed since the last poll, with the modifiers held at the press (a press and release
    // within one frame still counts): letters and digits by their lowercase character, the rest
    // by these codes. ImGui's own key state misses such quick presses.
    enum Key { kF1 = 256, kDelete = 300, kEscape, kHome, kLeft, kRight, kUp, kDown };
    bool Pressed(int key, bool ctrl = false, bool shift = false) const;
    // Pressed with any modifiers.
    bool PressedAny(int key) const;
    bool FunctionKeyPressed(int n) const { return PressedAny(kF1 + n - 1); }
    // Forgets the keys pressed so far (a key that switched modes must not act again).
    void ForgetKeys() { presses_.clear(); }
    // Writes the next frame shown (scene and panels) as a PNG; false when it cannot be read.
    void RequestScreenshot(const std::string& path) { screenshotPath_ = path; }
    // The result of the last screenshot: empty when it was written, else why not.
    const std::string& screenshotError() const { return screenshotError_; }
    bool screenshotPending() const { return !screenshotPath_.empty(); }

private:
    ToolWindow() = default;
    void DrawPanels();

    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlRenderBackend> backend_;
    std::unique_ptr<SdlInputSource> input_;
    bool closeRequested_ = false;
    bool frameStarted_ = false;
    int canvasX_ = 0, canvasY_ = 0, canvasW_ = 1, canvasH_ = 1;
    std::string screenshotPath_, screenshotError_;
    float mouseX_ = 0, mouseY_ = 0;
    bool mouseKnown_ = false;
    struct Press {
        int key;
        bool ctrl, shift;
    };
    std::vector<Press> presses_;  // since the last poll
    class PlayInput;
    std::unique_ptr<PlayInput> playInput_;
    void OnEvent(const void* sdlEvent);
};

}  // namespace engine
