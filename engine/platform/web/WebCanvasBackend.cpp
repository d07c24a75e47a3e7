/*
 * Draws a frame into pixels_ with the software rasterizer, then converts it and copies it to the
 * page's canvas. BeginFrame fixes the size and hands the buffer to the rasterizer, Draw submits
 * lists, and EndFrame finishes and presents, so the calls must come in that order. ReadPixels
 * reads the same buffer afterwards.
 */
#include "engine/platform/web/WebCanvasBackend.h"

#include <emscripten.h>

#include <algorithm>

namespace engine {
namespace {
// The canvas's pixel size, as the page last fitted it.
EM_JS(int, sw_canvas_width, (), { return Module.canvas ? Module.canvas.width : 540; });
EM_JS(int, sw_canvas_height, (), { return Module.canvas ? Module.canvas.height : 960; });
// A frame whose size differs from the canvas's is dropped rather than shown partly.
EM_JS(void, sw_present, (const uint8_t* rgba, int w, int h), {
    var canvas = Module.canvas;
    if (!canvas || canvas.width != w || canvas.height != h) return;
    if (!Module.sparkwellContext) Module.sparkwellContext = canvas.getContext("2d", {alpha : false});
    var image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, rgba, w * h * 4), w, h);
    Module.sparkwellContext.putImageData(image, 0, 0);
});
}  // namespace

WebCanvasBackend::WebCanvasBackend() {
    width_ = std::max(1, sw_canvas_width());
    height_ = std::max(1, sw_canvas_height());
}

void WebCanvasBackend::BeginFrame(Color clear) {
    frameStart_ = emscripten_get_now();
    // Read once per frame, so the buffer, the flip and the presented image agree on one size; the
    // lower bound keeps the buffer from being empty.
    width_ = std::clamp(sw_canvas_width(), 1, Texture::kMaxSize);
    height_ = std::clamp(sw_canvas_height(), 1, Texture::kMaxSize);
    pixels_.resize(static_cast<size_t>(width_) * height_);
    // The clear colour is packed as opaque ARGB: red 18, green 52, blue 86 gives 0xFF123456.
    Color32 c = Color32::From(clear);
    rasterizer_.Begin(pixels_.data(), width_, height_, width_,
                      0xFF000000u | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b);
}

void WebCanvasBackend::Draw(const DrawList& list, const Matrix2D& toScreen) {
    // Game screen (y up) to canvas rows (y down).
    Matrix2D flip;
    // Maps y to height - y: on a 960-row canvas, y 100 becomes 860.
    flip.d = -1;
    flip.ty = static_cast<float>(height_);
    rasterizer_.SubmitList(list, flip * toScreen);
}

void WebCanvasBackend::EndFrame() {
    // Drawing must be complete before the pixels are converted.
    rasterizer_.Finish();
    rgba_.resize(pixels_.size() * 4);
    uint8_t* out = rgba_.data();
    // The canvas takes bytes in the order red, green, blue, alpha, so each word is taken apart by
    // shifts; alpha is written as opaque.
    for (uint32_t p : pixels_) {
        *out++ = static_cast<uint8_t>(p >> 16);
        *out++ = static_cast<uint8_t>(p >> 8);
        *out++ = static_cast<uint8_t>(p);
        *out++ = 255;
    }
    sw_present(rgba_.data(), width_, height_);
    drawMs_ = emscripten_get_now() - frameStart_;
}

std::shared_ptr<Texture> WebCanvasBackend::ReadPixels() const {
    std::vector<Color32> px(pixels_.size());
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
            // Rows are turned bottom first for the texture: of 960 rows, row 0 lands in row 959.
            px[static_cast<size_t>(height_ - 1 - y) * width_ + x] = {
                static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p), 255};
        }
    return Texture::FromPixels(width_, height_, std::move(px));
}

}  // namespace engine
