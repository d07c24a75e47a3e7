#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Color32.h"

namespace engine {

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

// RGBA pixels made in code or loaded from a PNG. Pixel (0, 0) is the bottom-left corner and texture
// coordinate v = 0 is the bottom row, as in the world (y up). Backends upload a texture again whenever
// its version() changes, so pixels may be edited at any time.
class Texture {
public:
    static constexpr int kMaxSize = 8192;

    // nullptr with a logged error for a size outside 1..kMaxSize.
    static std::shared_ptr<Texture> Create(int width, int height, Color32 fill = {255, 255, 255, 255});
    // `pixels` holds width * height colours, bottom row first.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<Color32> pixels);
    // nullptr with a logged error when the file cannot be read as an image.
    static std::shared_ptr<Texture> LoadPNG(const std::string& path);
    // A shared 1 x 1 white texture.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    // Out-of-range coordinates read transparent black and writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Copies a w x h block (bottom row first) to (x, y); the part outside the texture is dropped.
    void SetPixels(int x, int y, int w, int h, const Color32* pixels);
    const std::vector<Color32>& pixels() const { return pixels_; }
    // Writes the texture as a PNG; false with a logged error on failure.
    bool SavePNG(const std::string& path) const;

    TextureWrapMode wrapModeU = TextureWrapMode::Clamp;
    TextureWrapMode wrapModeV = TextureWrapMode::Clamp;
    void SetWrapMode(TextureWrapMode m) { wrapModeU = wrapModeV = m; }
    FilterMode filterMode = FilterMode::Bilinear;
    std::string name;

    uint64_t id() const { return id_; }
    uint64_t version() const { return version_; }

private:
    Texture(int w, int h, std::vector<Color32> px);
    int width_, height_;
    std::vector<Color32> pixels_;  // bottom row first
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
