// PNG files through stb_image (the browser build, which has no SDL2_image).
#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STB_IMAGE_STATIC
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace engine {

// Decodes the file, checks its size and copies the rows in reverse order: with a height of 3, file
// row 0 lands in texture row 2.
std::shared_ptr<Texture> Texture::LoadPNG(const std::string& path) {
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels expands grey or RGB files to RGBA, so each pixel fills one Color32.
    // The file's own channel count goes to n, which is not used.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    if (!data) {
        Log::Error("Texture: cannot load '" + path + "': " + stbi_failure_reason());
        return nullptr;
    }
    std::shared_ptr<Texture> tex;
    if (w >= 1 && h >= 1 && w <= kMaxSize && h <= kMaxSize) {
        std::vector<Color32> px(static_cast<size_t>(w) * h);
        // The file's first row is the top one.
        for (int y = 0; y < h; ++y)
            std::copy_n(reinterpret_cast<const Color32*>(data) + static_cast<size_t>(y) * w, w,
                        px.begin() + static_cast<ptrdiff_t>(h - 1 - y) * w);
        tex = std::shared_ptr<Texture>(new Texture(w, h, std::move(px)));
        tex->name = path;
    } else {
        Log::Error("Texture: '" + path + "' is too large");
    }
    // The decoder's buffer is freed whether or not the size was accepted; px holds its own copy.
    stbi_image_free(data);
    return tex;
}

bool Texture::SavePNG(const std::string& path) const {
    EnsurePainted();
    // A flipped copy, because the writer takes the first row as the top of the picture.
    std::vector<Color32> rows(pixels_.size());
    for (int y = 0; y < height_; ++y)
        std::copy_n(pixels_.begin() + static_cast<ptrdiff_t>(y) * width_, width_,
                    rows.begin() + static_cast<ptrdiff_t>(height_ - 1 - y) * width_);
    // The rows are packed without padding, so the stride is width_ * 4 bytes. The writer returns 0
    // on failure.
    bool ok = stbi_write_png(path.c_str(), width_, height_, 4, rows.data(), width_ * 4) != 0;
    if (!ok) Log::Error("Texture: cannot save '" + path + "'");
    return ok;
}

}  // namespace engine
