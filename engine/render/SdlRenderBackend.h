#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Vertex;

namespace engine {

// SDL backend: a window (SDL_Renderer, accelerated with vsync when available, software otherwise), or
// an offscreen SDL_Surface of any size, which needs no display.
//
// Window geometry goes through SDL_RenderGeometry; repeating textures are drawn by cutting triangles
// at whole texture coordinates (RepeatWrap), since SDL clamps them. Offscreen frames are drawn by
// SoftwareRasterizer straight into the surface (repeat wraps per pixel there); SDL's own software
// renderer (SDL_CreateSoftwareRenderer) can be chosen instead, but is several times slower.
// A window without a GPU (SDL's renderer is its software one, or an OpenGL one on a driver that
// rasterizes on the processor) draws through SoftwareRasterizer too,
// straight into the window's surface (or, for a caller that needs an SDL renderer, into a streaming
// texture copied into the window once a frame); with a GPU, SDL's accelerated renderer draws the
// geometry.
// In a window the game screen keeps the phone's 9:16 aspect: a wider window is letterboxed (black
// bars left and right), a narrower one is used in full. Sizes are in output pixels, so high-DPI
// windows draw at full resolution.
class SdlRenderBackend : public RenderBackend {
public:
    static constexpr float kPhoneAspect = 9.0f / 16.0f;

    enum class OffscreenRenderer { Rasterizer, SdlSoftware };
    // nullptr with the reason in *error.
    static std::unique_ptr<SdlRenderBackend> CreateOffscreen(
        int width, int height, std::string* error = nullptr,
        OffscreenRenderer renderer = OffscreenRenderer::Rasterizer);
    // `sdlRenderer`: the caller draws with sdlRenderer() too (a tool's panels), so a window without
    // a GPU keeps an SDL renderer instead of the window's own pixels.
    static std::unique_ptr<SdlRenderBackend> CreateForWindow(SDL_Window* window, std::string* error = nullptr,
                                                             bool sdlRenderer = false);
    ~SdlRenderBackend() override;
    SdlRenderBackend(const SdlRenderBackend&) = delete;
    SdlRenderBackend& operator=(const SdlRenderBackend&) = delete;

    int screenWidth() const override { return viewW_; }
    int screenHeight() const override { return viewH_; }
    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list, const Matrix2D& toScreen) override;
    void EndFrame() override;
    // Offscreen only; a window backend returns null.
    std::shared_ptr<Texture> ReadPixels() const override;
    const char* name() const override {
        return direct_ ? "window-surface" : !renderer_ ? "offscreen" : software_ ? "sdl-software" : "sdl";
    }

    bool offscreen() const { return surface_ != nullptr; }
    bool software() const { return software_; }
    // A window drawn by the engine's rasterizer (no GPU).
    bool rasterizedWindow() const { return streamed_ || direct_; }
    // Re-reads the output size (a resized window); BeginFrame does it too.
    void UpdateViewport();
    // The game screen inside the window in window coordinates (for mapping pointer input).
    void WindowViewport(int& x, int& y, int& w, int& h) const;
    size_t cachedTextureCount() const { return textures_.size(); }
    // A window: draw the game screen into this rectangle of output pixels instead of the
    // letterboxed phone screen (a tool's canvas); a width of 0 goes back to letterboxing.
    void SetViewportOverride(int x, int y, int w, int h);
    // A window with an SDL renderer: called after the scene is drawn and before the frame is shown
    // (a tool's panels).
    std::function<void()> beforePresent;
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    // Offscreen rasterizer threads (see SoftwareRasterizer); 1 draws on the calling thread.
    void SetRasterThreads(int threads) { rasterizer_.SetThreadCount(threads); }

private:
    SdlRenderBackend() = default;
    SDL_Texture* Upload(const std::shared_ptr<const Texture>& tex);
    void Flush();

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SoftwareRasterizer rasterizer_;  // offscreen without an SDL_Renderer
    bool software_ = false;
    bool streamed_ = false;  // window frames rasterized into `stream_`
    bool direct_ = false;    // window frames rasterized into the window's surface
    SDL_Texture* stream_ = nullptr;
    int streamW_ = 0, streamH_ = 0;
    std::vector<uint32_t> framePixels_;
    int outW_ = 0, outH_ = 0;
    int viewX_ = 0, viewY_ = 0, viewW_ = 1, viewH_ = 1;
    int overX_ = 0, overY_ = 0, overW_ = 0, overH_ = 0;
    uint64_t frame_ = 0;

    struct Cached {
        std::weak_ptr<const Texture> owner;
        uint64_t version = 0;
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    std::unordered_map<uint64_t, Cached> textures_;
    std::vector<uint32_t> uploadBuffer_;

    // The batch being collected: triangles sharing a texture and a clip rectangle.
    SDL_Texture* batchTexture_ = nullptr;
    std::vector<SDL_Vertex> batchVertices_;
    std::vector<int> batchIndices_;
    std::vector<Vertex> splitVertices_;
    std::vector<uint32_t> splitIndices_;
    bool clipOn_ = false;
    int clipX_ = 0, clipY_ = 0, clipW_ = 0, clipH_ = 0;
};

}  // namespace engine
