/*
 * Creates textures and edits their pixels, which are either filled at once or painted on first
 * use. Each factory checks the size before it constructs, so a texture has sides of 1 to kMaxSize.
 * For a deferred texture, pixel access passes through EnsurePainted, which calls PaintNow while
 * pending_ is set. Edits raise version_, the signal that the pixels changed.
 */
#include "engine/render/Texture.h"

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
std::atomic<uint64_t> g_paintCount{0};

bool ValidSize(int w, int h) { return w >= 1 && h >= 1 && w <= Texture::kMaxSize && h <= Texture::kMaxSize; }
}  // namespace

Texture::Texture(int w, int h, std::vector<Color32> px)
    : width_(w), height_(h), pixels_(std::move(px)), id_(g_nextTextureId++) {}

std::shared_ptr<Texture> Texture::Create(int width, int height, Color32 fill) {
    if (!ValidSize(width, height)) {
        Log::Error("Texture: invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    std::vector<Color32> px(static_cast<size_t>(width) * height, fill);
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(px)));
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<Color32> pixels) {
    if (!ValidSize(width, height) || pixels.size() != static_cast<size_t>(width) * height) {
        Log::Error("Texture: pixel data does not match the size " + std::to_string(width) + "x" +
                   std::to_string(height));
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(pixels)));
}

std::shared_ptr<Texture> Texture::Painted(int width, int height, Color32 fill,
                                          std::function<void(Texture&)> paint) {
    if (!ValidSize(width, height)) {
        Log::Error("Texture: invalid size " + std::to_string(width) + "x" + std::to_string(height));
        return nullptr;
    }
    // Holds no pixels yet; PaintNow allocates them, or the assign below does when there is no
    // painter.
    auto t = std::shared_ptr<Texture>(new Texture(width, height, {}));
    t->fill_ = fill;
    if (paint) {
        t->paint_ = std::move(paint);
        t->pending_.store(true, std::memory_order_release);
    } else {
        t->pixels_.assign(static_cast<size_t>(width) * height, fill);
    }
    return t;
}

uint64_t Texture::PaintCount() { return g_paintCount.load(); }

void Texture::PaintNow() const {
    // The paint callback's own GetPixel and SetPixel calls arrive here while pending_ is still
    // true. Returning at once keeps the thread from locking paintMutex_ twice. Relaxed order is
    // enough, since a thread finds its own id here only if it stored it itself.
    if (painter_.load(std::memory_order_relaxed) == std::this_thread::get_id()) return;
    std::lock_guard<std::mutex> lock(paintMutex_);
    // A thread that waited for the lock finds the painting done and must not repeat it.
    if (!pending_.load(std::memory_order_acquire)) return;
    painter_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    pixels_.assign(static_cast<size_t>(width_) * height_, fill_);
    // Moved into a local so that whatever the callback captured is released when painting ends.
    auto paint = std::move(paint_);
    paint_ = nullptr;
    paint(const_cast<Texture&>(*this));
    ++g_paintCount;
    painter_.store(std::thread::id(), std::memory_order_relaxed);
    // Cleared last: until then other threads wait on the mutex, and the release store makes the
    // finished pixels visible to those that load the flag with acquire.
    pending_.store(false, std::memory_order_release);
}

const std::shared_ptr<Texture>& Texture::White() {
    static const std::shared_ptr<Texture> white = [] {
        auto t = Create(1, 1);
        t->name = "White";
        return t;
    }();
    return white;
}

Color32 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    EnsurePainted();
    // Rows follow each other from the bottom: in a texture 4 wide, (1, 2) is index 2 * 4 + 1 = 9.
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    EnsurePainted();
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
    ++version_;
}

void Texture::SetPixels(int x, int y, int w, int h, const Color32* pixels) {
    if (!pixels || w <= 0 || h <= 0) return;
    EnsurePainted();
    for (int row = 0; row < h; ++row) {
        int ty = y + row;
        if (ty < 0 || ty >= height_) continue;
        for (int col = 0; col < w; ++col) {
            int tx = x + col;
            if (tx < 0 || tx >= width_) continue;
            pixels_[static_cast<size_t>(ty) * width_ + tx] = pixels[static_cast<size_t>(row) * w + col];
        }
    }
    // One step for the whole block, however many pixels it wrote.
    ++version_;
}

}  // namespace engine
