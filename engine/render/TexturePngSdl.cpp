// PNG files through SDL2_image (the desktop), opened on first need.
#include <SDL.h>

#include <algorithm>
#include <mutex>

#include "engine/core/Log.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {
struct ImageFunctions {
    SDL_Surface* (*load)(const char*) = nullptr;
    int (*savePng)(SDL_Surface*, const char*) = nullptr;
};

// SDL2_image opened at the first PNG read or write: nothing else maps its TIFF, WebP and JPEG codecs.
const ImageFunctions* Images(std::string& error) {
    // The library is opened a single time even when several threads load at once. A failure is
    // kept as well, so later calls report the same reason without trying again.
    static std::once_flag once;
    static ImageFunctions fns;
    static const ImageFunctions* ready = nullptr;
    static std::string failure;
    std::call_once(once, [] {
        // Static, so the library object outlives this lambda, as the function pointers bound from
        // it do.
        static SharedLibrary so;
        if (so.Open(SPARKWELL_IMAGE_SONAME, failure) && so.Bind("IMG_Load", fns.load, failure) &&
            so.Bind("IMG_SavePNG", fns.savePng, failure))
            ready = &fns;
    });
    if (!ready) error = failure;
    return ready;
}

bool ValidPngSize(int w, int h) {
    return w >= 1 && h >= 1 && w <= Texture::kMaxSize && h <= Texture::kMaxSize;
}
}  // namespace

// Decodes the file, converts it to one pixel format and copies the rows in reverse order. Every
// failure is logged and gives null.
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
    // RGBA32 means the bytes r, g, b, a in that order on any endianness, so a pixel can be copied
    // as one Color32 whatever format the file used.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Log::Error("Texture: cannot convert '" + path + "': " + SDL_GetError());
        return nullptr;
    }
    std::shared_ptr<Texture> tex;
    if (ValidPngSize(rgba->w, rgba->h)) {
        std::vector<Color32> px(static_cast<size_t>(rgba->w) * rgba->h);
        SDL_LockSurface(rgba);
        for (int y = 0; y < rgba->h; ++y) {
            // The file's first row is the top one.
            const auto* row =
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
            // Rows are copied one by one because pitch may be larger than the width times 4. With
            // a height of 3, file row 0 goes to texture row 2.
            std::copy_n(reinterpret_cast<const Color32*>(row), rgba->w,
                        px.begin() + static_cast<ptrdiff_t>(rgba->h - 1 - y) * rgba->w);
        }
        SDL_UnlockSurface(rgba);
        // The constructor is private, so std::make_shared could not call it.
        tex = std::shared_ptr<Texture>(new Texture(rgba->w, rgba->h, std::move(px)));
        tex->name = path;
    } else {
        Log::Error("Texture: '" + path + "' is too large");
    }
    // Reached with or without a texture; tex is still null when the size was refused.
    SDL_FreeSurface(rgba);
    return tex;
}

bool Texture::SavePNG(const std::string& path) const {
    std::string error;
    const ImageFunctions* img = Images(error);
    if (!img) {
        Log::Error("Texture: cannot save '" + path + "': " + error);
        return false;
    }
    // The loop below reads pixels_ directly, so a Painted texture has to be painted first.
    EnsurePainted();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("Texture: cannot save '") + path + "': " + SDL_GetError());
        return false;
    }
    SDL_LockSurface(s);
    for (int y = 0; y < height_; ++y) {
        // Here the destination is flipped: texture row 0, the bottom one, becomes the last row of
        // the surface.
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(height_ - 1 - y) * s->pitch;
        std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_, width_,
                    reinterpret_cast<Color32*>(row));
    }
    SDL_UnlockSurface(s);
    // IMG_SavePNG returns 0 on success.
    bool ok = img->savePng(s, path.c_str()) == 0;
    if (!ok) Log::Error("Texture: cannot save '" + path + "': " + SDL_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
