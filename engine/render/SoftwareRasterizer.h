#pragma once
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Texture.h"

namespace engine {

// Draws textured, coloured triangles into 32-bit ARGB pixels with straight alpha blending: the
// offscreen backend's renderer. (SDL's software triangles are general but slow; this covers exactly
// what draw lists need.) Pixel centres are at +0.5; a pixel belongs to a triangle when its centre
// does, left and top edges inclusive, so triangles sharing an edge neither overlap nor leave gaps.
// Textures are sampled nearest, or bilinear when a Bilinear texture is magnified; repeating axes wrap
// per pixel, so no triangle needs cutting.
//
// A frame is queued (Begin, Submit...) and drawn by Finish in horizontal bands shared out among the
// threads. Each band draws every triangle in submission order, clipped to its rows, so the pixels
// are the same for any number of threads. Textures must not change until Finish returns.
//
// Frames often begin with the same batches (a background riding with the camera, drawn over the
// whole target with magnified, bilinear texels). When the leading batches of a frame equal those of
// the frame before (the same vertices, clip and texture at the same version and modes), the pixels
// they leave are kept, and a later frame starting with them copies those pixels instead of drawing
// them: the result is the same to the bit.
//
// A bilinear texture magnified at least twice over a whole batch (a sky stretched over the screen) is
// sampled from a copy made k times larger with the same bilinear filter, drawn nearest: the same
// picture within half a screen pixel of sampling position, at the cost of a copy made once per
// texture version and factor.
class SoftwareRasterizer {
public:
    // threads <= 0: one less than the hardware has, at most 4.
    explicit SoftwareRasterizer(int threads = 0);
    ~SoftwareRasterizer();
    SoftwareRasterizer(const SoftwareRasterizer&) = delete;
    SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

    void SetThreadCount(int threads);
    int threadCount() const { return threads_; }

    // `pitch` in pixels. The target is cleared to `clear` by Finish.
    void Begin(uint32_t* pixels, int width, int height, int pitch, uint32_t clear);
    // Vertices in target pixels; uv as the texture stores them (v = 0 is its first stored row).
    // clip: x, y, width, height in target pixels, or null. Indices out of range draw nothing useful
    // but are safe.
    void Submit(const Vertex* vertices, size_t vertexCount, const uint32_t* indices, size_t indexCount,
                std::shared_ptr<const Texture> texture, const int* clip = nullptr);
    // Every command of a draw list, its positions and clip rectangles taken to target pixels by
    // `toTarget` (what a backend drawing through this rasterizer does with each list).
    void SubmitList(const DrawList& list, const Matrix2D& toTarget);
    void Finish();

private:
    struct Clip {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    struct Batch {
        uint32_t firstIndex = 0, indexCount = 0;
        uint32_t firstVertex = 0, vertexCount = 0;
        std::shared_ptr<const Texture> texture;
        uint64_t textureVersion = 0;
        uint8_t textureModes = 0;  // wrap and filter modes at submission
        Clip clip;
    };
    // Batches [0, count) of a frame with their geometry: what the kept pixels were drawn from, or the
    // previous frame's candidates.
    struct Leading {
        std::vector<Batch> batches;
        std::vector<Vertex> vertices;
        std::vector<uint32_t> indices;
        int width = 0, height = 0;
        uint32_t clear = 0;
    };
    // How many leading batches of this frame equal those of `l`.
    size_t SameLeading(const Leading& l) const;
    void KeepLeading(Leading& l, size_t count) const;
    // The texture batch `b` samples: its own, or a magnified copy.
    std::shared_ptr<const Texture> SampledTexture(const Batch& b);
    void Triangle(const Vertex& a, const Vertex& b, const Vertex& c, const Texture* texture,
                  const Clip& clip) const;
    void DrawBand(int y0, int y1);
    void DrawBatches(size_t from, size_t to, int y0, int y1);
    void DrawBands();
    void WorkerLoop(uint64_t seen);
    void StopWorkers();

    uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    uint32_t clear_ = 0xFF000000u;
    std::vector<Vertex> vertices_;
    std::vector<uint32_t> indices_;
    std::vector<Batch> batches_;
    std::vector<Vertex> listVertices_;  // SubmitList's scratch
    std::vector<uint32_t> listIndices_;

    Leading previous_;                  // this frame's batches become the next frame's candidates
    Leading kept_;                      // what keptPixels_ hold, drawn over the clear colour
    std::vector<uint32_t> keptPixels_;  // width_ * height_, packed
    bool keptValid_ = false;
    size_t restoreCount_ = 0;  // this frame: batches covered by keptPixels_
    size_t keepCount_ = 0;     // this frame: batches to draw, then keep

    struct Magnified {
        std::weak_ptr<const Texture> source;
        uint64_t id = 0, version = 0;
        uint8_t modes = 0;
        int factor = 0;
        std::shared_ptr<const Texture> copy;
        uint64_t made = 0, lastUsed = 0;
    };
    std::vector<Magnified> magnified_;
    uint64_t frame_ = 0;

    int threads_ = 0;
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    uint64_t generation_ = 0;
    int bandCount_ = 1;
    std::atomic<int> nextBand_{0};
    int pending_ = 0;
    bool stop_ = false;
};

}  // namespace engine
