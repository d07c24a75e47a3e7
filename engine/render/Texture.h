#pragma once
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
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
    // Pixels painted by `paint` when they are first read or written (from any thread), so art drawn
    // in code costs nothing in a process that never shows it. `paint` gets the texture filled with
    // `fill` and may use GetPixel/SetPixel/SetPixels on it.
    static std::shared_ptr<Texture> Painted(int width, int height, Color32 fill,
                                            std::function<void(Texture&)> paint);
    // A shared 1 x 1 white texture.
    static const std::shared_ptr<Texture>& White();

    int width() const { return width_; }
    int height() const { return height_; }
    // Out-of-range coordinates read transparent black and writes are ignored.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 c);
    // Copies a w x h block (bottom row first) to (x, y); the part outside the texture is dropped.
    void SetPixels(int x, int y, int w, int h, const Color32* pixels);
    const std::vector<Color32>& pixels() const {
        EnsurePainted();
        return pixels_;
    }
    // False while a Painted texture has not been painted yet.
    bool painted() const { return !pending_.load(std::memory_order_acquire); }
    // How many Painted textures this process has painted so far.
    static uint64_t PaintCount();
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
    void EnsurePainted() const {
        if (pending_.load(std::memory_order_acquire)) PaintNow();
    }
    void PaintNow() const;
    int width_, height_;
    mutable std::vector<Color32> pixels_;  // bottom row first
    // A Painted texture before its first use: the painter, the fill, and who is painting it now
    // (its own reads and writes go straight through).
    mutable std::atomic<bool> pending_{false};
    mutable std::function<void(Texture&)> paint_;
    Color32 fill_{};
    mutable std::atomic<std::thread::id> painter_{};
    mutable std::mutex paintMutex_;
    uint64_t id_;
    uint64_t version_ = 1;
};

}  // namespace engine
