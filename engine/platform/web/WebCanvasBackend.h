#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/RenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"

namespace engine {

// The browser build's renderer: the engine's SoftwareRasterizer draws each frame into memory and the
// page's 2D canvas shows it (one putImageData a frame). The canvas keeps the phone's 9:16 shape; the
// page sizes it, and the backend follows its pixel size from frame to frame.
class WebCanvasBackend : public RenderBackend {
public:
    WebCanvasBackend();
    int screenWidth() const override { return width_; }
    int screenHeight() const override { return height_; }
    void BeginFrame(Color clear) override;
    void Draw(const DrawList& list, const Matrix2D& toScreen) override;
    void EndFrame() override;
    std::shared_ptr<Texture> ReadPixels() const override;
    const char* name() const override { return "web-canvas"; }
    // A frame stepped in parts draws only its last part.
    bool drawsNothing() const override { return skip; }
    bool skip = false;
    // Milliseconds the last drawn frame took, from BeginFrame to the canvas.
    double drawMs() const { return drawMs_; }

private:
    int width_ = 540, height_ = 960;
    double frameStart_ = 0, drawMs_ = 0;
    SoftwareRasterizer rasterizer_{1};  // no threads in the page
    std::vector<uint32_t> pixels_;      // ARGB, rows top first
    std::vector<uint8_t> rgba_;         // what the canvas takes
};

}  // namespace engine
