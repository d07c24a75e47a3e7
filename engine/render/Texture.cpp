#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"

namespace engine {
namespace {
std::atomic<uint64_t> g_nextTextureId{1};
std::atomic<uint64_t> g_paintCount{0};

struct ImageFunctions {
    SDL_Surface* (*load)(const char*) = nullptr;
    int (*savePng)(SDL_Surface*, const char*) = nullptr;
};

// SDL2_image opened at the first PNG read or write: nothing else maps its TIFF, WebP and JPEG codecs.
const ImageFunctions* Images(std::string& error) {
    static std::once_flag once;
    static ImageFunctions fns;
    static const ImageFunctions* ready = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        static SharedLibrary so;
        if (so.Open(SPARKWELL_IMAGE_SONAME, failure) && so.Bind("IMG_Load", fns.load, failure) &&
            so.Bind("IMG_SavePNG", fns.savePng, failure))
            ready = &fns;
    });
    if (!ready) error = failure;
    return ready;
}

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
    if (painter_.load(std::memory_order_relaxed) == std::this_thread::get_id()) return;
    std::lock_guard<std::mutex> lock(paintMutex_);
    if (!pending_.load(std::memory_order_acquire)) return;
    painter_.store(std::this_thread::get_id(), std::memory_order_relaxed);
    pixels_.assign(static_cast<size_t>(width_) * height_, fill_);
    auto paint = std::move(paint_);
    paint_ = nullptr;
    paint(const_cast<Texture&>(*this));
    ++g_paintCount;
    painter_.store(std::thread::id(), std::memory_order_relaxed);
    pending_.store(false, std::memory_order_release);
}

std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    std::string error;
    const ImageFunctions* img = Images(error);
    if (!img) {
        Log::Error("Texture: cannot load '" + path + "': " + error);
        return nullptr;
    }
    SDL_Surface* loaded = img->load(path.c_str());
    if (!loaded) {
        Log::Error("Texture: cannot load '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Texture: cannot convert '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> tex;
    if (ValidSize(rgba->w, rgba->h)) {
        std::vector<Color32> px(static_cast<size_t>(rgba->w) * rgba->h);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // The file's first row is the top one.
            const auto* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            std::copy_n(reinterpret_cast<const Color32*>(row), rgba->w,
                        px.begin() + static_cast<ptrdiff_t>(rgba->h - 1 - y) * rgba->w);
        }
        SDL_UnlockSurface(rgba);
        tex = std::shared_ptr<Texture>(new Texture(rgba->w, rgba->h, std::move(px)));
        tex->name = path;
    } else {
        Log::Error("Texture: '" + path + "' is too large");
    }
    SDL_FreeSurface(rgba);
    return tex;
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
    ++version_;
}

bool Texture::SavePNG(const std::string& path) const {
    std::string error;
    const ImageFunctions* img = Images(error);
    if (!img) {
        Log::Error("Texture: cannot save '" + path + "': " + error);
        return false;
    }
    EnsurePainted();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Texture: cannot save '") + path + "': " + SDL_GetError());
        return false;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < height_; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(height_ - 1 - y) * s->pitch;
        std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_, width_,
                    reinterpret_cast<Color32*>(row));
    }
    SDL_UnlockSurface(s);
    bool ok = img->savePng(s, path.c_str()) == 0;
    if (!ok) Log::Error("Texture: cannot save '" + path + "': " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
