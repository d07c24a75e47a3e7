/*
 * Draws textured and coloured triangles on the processor into a caller's 32-bit pixels, spread
 * over threads. Begin names the target, Submit and SubmitList only record batches, and the drawing
 * happens in Finish, so the target must stay valid until Finish returns. Finish first swaps
 * strongly magnified bilinear textures for enlarged copies and checks whether the leading batches
 * match an earlier frame, whose pixels can then be restored. After that the calling thread and the
 * workers take horizontal bands from a shared counter. Each band draws the batches in submission
 * order, cut to its own rows, so threads share the target without locking it.
 */
#include "engine/render/SoftwareRasterizer.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <thread>

#include "engine/core/Transform.h"

namespace engine {
namespace {

// Keeps a coordinate where the int conversions below are defined (NaN goes to the low end). Values
// this far out are off every target and texture period anyway.
inline float Saturate(float f) { return f > -1e9f ? (f < 1e9f ? f : 1e9f) : -1e9f; }

inline int FloorToInt(float f) {
    f = Saturate(f);
    int i = static_cast<int>(f);
    return f < static_cast<float>(i) ? i - 1 : i;
}

// std::ceil is a library call without SSE4.1; this runs per row.
inline int CeilToInt(float f) {
    f = Saturate(f);
    int i = static_cast<int>(f);
    return f > static_cast<float>(i) ? i + 1 : i;
}

// Brings i into [0, n); n must be positive. The unsigned comparison catches negative and too large
// values in one test, so the division runs only outside the texture. With n = 4, -1 % 4 is -1 and
// becomes 3.
inline int Wrap(int i, int n) {
    if (static_cast<unsigned>(i) < static_cast<unsigned>(n)) return i;
    i %= n;
    return i < 0 ? i + n : i;
}

// Expects n of at least 1, since the last valid index is n - 1.
inline int Clamp(int i, int n) { return i < 0 ? 0 : (i >= n ? n - 1 : i); }

// NaN (an attribute plane of a sliver far out) reads as 0.
inline int Byte(float f) { return f > 0 ? (f < 255 ? static_cast<int>(f + 0.5f) : 255) : 0; }

// Straight-alpha "over" into an opaque ARGB pixel.
inline void Blend(uint32_t& d, int r, int g, int b, int a) {
    if (a <= 0) return;
    if (a >= 255) {
        d = 0xFF000000u | (static_cast<uint32_t>(r) << 16) | (static_cast<uint32_t>(g) << 8) |
            static_cast<uint32_t>(b);
        return;
    }
    int dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
    // a + 1 makes a = 254 reach the source exactly enough; the shift floors towards the destination.
    ++a;
    // With d = 0, r = 255 and a = 128 (129 after the increment), 255 * 129 >> 8 gives 128.
    dr += ((r - dr) * a) >> 8;
    dg += ((g - dg) * a) >> 8;
    db += ((b - db) * a) >> 8;
    d = 0xFF000000u | (static_cast<uint32_t>(dr) << 16) | (static_cast<uint32_t>(dg) << 8) |
        static_cast<uint32_t>(db);
}

// Texel coordinates in 16.16 fixed point.
using Fixed = int64_t;
// 1.5 becomes 98304. Triangle passes only values below 1e9 in size, which stay under 2^47 here and
// leave room for stepping along a span.
inline Fixed ToFixed(float f) { return static_cast<Fixed>(static_cast<double>(f) * 65536.0); }

// One span of nearest-sampled texels tinted by a constant colour. Inside: the span's coordinates stay
// within the texture, so no wrapping or clamping per pixel.
// Outside: repeating coordinates are kept inside [0, size) by adding or taking away one period per
// pixel (a step is less than a period), clamped ones are clamped.
template <bool kInside, bool kWhite>
void NearestSpan(uint32_t* row, int xa, int xb, Fixed u, Fixed v, Fixed du, Fixed dv, const Color32* texels,
                 int w, int h, bool repeatU, bool repeatV, Color32 c) {
    const Fixed periodU = static_cast<Fixed>(w) << 16, periodV = static_cast<Fixed>(h) << 16;
    if constexpr (!kInside) {
        // The second modulo makes negative starts positive: in a texture 4 wide, -0.25 texels
        // (-16384) becomes 245760, which is texel 3.75.
        if (repeatU) u = ((u % periodU) + periodU) % periodU;
        if (repeatV) v = ((v % periodV) + periodV) % periodV;
        // Reducing the step below one period is what lets a single addition or subtraction after
        // each pixel bring the coordinate back into range.
        if (repeatU) du %= periodU;
        if (repeatV) dv %= periodV;
    }
    for (int x = xa; x < xb; ++x) {
        // The shift rounds down for negative values too, so -0.25 gives texel -1, which the clamp
        // then moves to 0.
        int iu = static_cast<int>(u >> 16), iv = static_cast<int>(v >> 16);
        if constexpr (!kInside) {
            if (!repeatU) iu = Clamp(iu, w);
            if (!repeatV) iv = Clamp(iv, h);
        }
        const Color32 t = texels[iv * w + iu];
        // A white tint leaves the texel unchanged in the formula below, so skipping the
        // multiplications gives the same pixels.
        if constexpr (kWhite) {
            Blend(row[x], t.r, t.g, t.b, t.a);
        } else {
            // Adding 255 makes full values exact without a division: 255 * 255 + 255 = 65280,
            // shifted to 255, while a factor of 0 still gives 0.
            Blend(row[x], (t.r * c.r + 255) >> 8, (t.g * c.g + 255) >> 8, (t.b * c.b + 255) >> 8,
                  (t.a * c.a + 255) >> 8);
        }
        u += du;
        v += dv;
        if constexpr (!kInside) {
            if (repeatU) u = u >= periodU ? u - periodU : (u < 0 ? u + periodU : u);
            if (repeatV) v = v >= periodV ? v - periodV : (v < 0 ? v + periodV : v);
        }
    }
}

// Reads a texture at coordinates measured in texels, not in 0 to 1. Texel i covers [i, i + 1), so
// its centre is at i + 0.5. The pixels are borrowed and must outlive the sampler, and both sizes
// must be positive.
struct Sampler {
    const Color32* texels = nullptr;
    int w = 0, h = 0;
    bool repeatU = false, repeatV = false;

    Color32 Nearest(float u, float v) const {
        int iu = FloorToInt(u), iv = FloorToInt(v);
        iu = repeatU ? Wrap(iu, w) : Clamp(iu, w);
        iv = repeatV ? Wrap(iv, h) : Clamp(iv, h);
        return texels[iv * w + iu];
    }
    Color32 Bilinear(float u, float v) const {
        // Moves the origin to texel centres, so the whole part names the left texel and the
        // fraction is the weight of its right neighbour. For u = 2.75 that is texel 2 with fu = 64
        // of 256.
        u = Saturate(u) - 0.5f;
        v = Saturate(v) - 0.5f;
        int iu = FloorToInt(u), iv = FloorToInt(v);
        int fu = static_cast<int>((u - static_cast<float>(iu)) * 256),
            fv = static_cast<int>((v - static_cast<float>(iv)) * 256);
        // The neighbour is wrapped or clamped on its own. At iu = 3 in a texture 4 wide, repeating
        // mixes texel 3 with texel 0, and clamping mixes texel 3 with itself.
        int u0 = repeatU ? Wrap(iu, w) : Clamp(iu, w), u1 = repeatU ? Wrap(iu + 1, w) : Clamp(iu + 1, w);
        int v0 = repeatV ? Wrap(iv, h) : Clamp(iv, h), v1 = repeatV ? Wrap(iv + 1, h) : Clamp(iv + 1, h);
        const Color32 &a = texels[v0 * w + u0], &b = texels[v0 * w + u1], &c = texels[v1 * w + u0],
                      &d = texels[v1 * w + u1];
        // Each of the two passes scales by 256, hence the final shift by 16. With 0 and 255 across
        // the top, fu = 128 and fv = 0, top is 32640 and the result 127.
        auto mix = [&](int x00, int x10, int x01, int x11) {
            int top = x00 * 256 + (x10 - x00) * fu, bottom = x01 * 256 + (x11 - x01) * fu;
            return static_cast<uint8_t>((top * 256 + (bottom - top) * fv) >> 16);
        };
        return {mix(a.r, b.r, c.r, d.r), mix(a.g, b.g, c.g, d.g), mix(a.b, b.b, c.b, d.b),
                mix(a.a, b.a, c.a, d.a)};
    }
};

// Linear attribute over the triangle: value at (x, y) = base + dx * x + dy * y.
struct Plane {
    // base is the value at the target's origin, which may lie well outside the triangle.
    float base = 0, dx = 0, dy = 0;
    float At(float x, float y) const { return base + dx * x + dy * y; }
};

// invArea is one over the signed cross product of the two edges from p[0]. The same sign appears
// in both numerators, so either winding gives the same plane. For points (0,0), (4,0), (0,2) with
// values 0, 8, 2 the product is 8, dx is 2 and dy is 1.
Plane MakePlane(const Vector2 p[3], const float a[3], float invArea) {
    Plane pl;
    pl.dx = ((a[1] - a[0]) * (p[2].y - p[0].y) - (a[2] - a[0]) * (p[1].y - p[0].y)) * invArea;
    pl.dy = ((a[2] - a[0]) * (p[1].x - p[0].x) - (a[1] - a[0]) * (p[2].x - p[0].x)) * invArea;
    pl.base = a[0] - pl.dx * p[0].x - pl.dy * p[0].y;
    return pl;
}

// x along an edge as a function of y.
struct Edge {
    float x0 = 0, y0 = 0, slope = 0;
    Edge(Vector2 a, Vector2 b) : x0(a.x), y0(a.y) {
        float dy = b.y - a.y;
        if (dy != 0) {
            slope = (b.x - a.x) / dy;
        } else {
            // A horizontal edge has no slope; it keeps 0 and reports its left end for every y.
            x0 = std::min(a.x, b.x);
        }
    }
    float At(float y) const { return x0 + slope * (y - y0); }
};

}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int threads) { SetThreadCount(threads); }

// Workers use this object's members, and destroying a std::thread that is still joinable ends the
// program, so they are joined first.
SoftwareRasterizer::~SoftwareRasterizer() { StopWorkers(); }

// The count includes the calling thread. Workers are not started here but by the first Finish that
// needs them.
void SoftwareRasterizer::SetThreadCount(int n) {
    if (n <= 0) {
        unsigned hw = std::thread::hardware_concurrency();
        // Leaves one hardware thread free: 8 give 4, 2 give 1, and an unknown count, reported as
        // 0, also gives 1.
        n = std::clamp(static_cast<int>(hw) - 1, 1, 4);
    }
    n = std::clamp(n, 1, 16);
    if (n == threads_) return;
    // Finish waits for exactly threads_ - 1 reports, so workers left from a larger count would
    // upset pending_.
    StopWorkers();
    threads_ = n;
}

void SoftwareRasterizer::StopWorkers() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Set under the mutex so that a worker between testing its condition and going to sleep
        // cannot miss it.
        stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
    workers_.clear();
    // Workers started later share this flag and would leave at once if it stayed set.
    stop_ = false;
}

// pitch counts pixels, not bytes, because it is added to a uint32_t pointer. With null pixels,
// Submit and Finish return without doing anything.
void SoftwareRasterizer::Begin(uint32_t* pixels, int width, int height, int pitch, uint32_t clear) {
    pixels_ = pixels;
    width_ = width;
    height_ = height;
    pitch_ = pitch;
    clear_ = clear;
    vertices_.clear();
    indices_.clear();
    batches_.clear();
}

// Copies vertices and indices into arrays shared by the whole frame, so the caller may reuse its
// own right away. clip is x, y, width, height in target pixels, or null for the whole target.
void SoftwareRasterizer::Submit(const Vertex* vertices, size_t vertexCount, const uint32_t* indices,
                                size_t indexCount, std::shared_ptr<const Texture> texture, const int* clip) {
    if (!pixels_ || indexCount < 3) return;
    auto base = static_cast<uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    Batch b;
    b.firstVertex = base;
    b.vertexCount = static_cast<uint32_t>(vertexCount);
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    // Drops an incomplete last triangle: 8 indices become 6.
    b.indexCount = static_cast<uint32_t>(indexCount - indexCount % 3);
    // Indices become positions in the shared array. With base 10 and 4 vertices, 2 becomes 12, and
    // 7, which is out of range, becomes 10.
    for (size_t i = 0; i < b.indexCount; ++i)
        indices_.push_back(indices[i] < vertexCount ? base + indices[i] : base);
    if (texture) {
        // Taken down at submission because the same texture object can change between frames;
        // SameLeading compares these values as well as the pointer.
        b.textureVersion = texture->version();
        b.textureModes = static_cast<uint8_t>(static_cast<int>(texture->wrapModeU) |
                                              static_cast<int>(texture->wrapModeV) << 1 |
                                              static_cast<int>(texture->filterMode) << 2);
    }
    b.texture = std::move(texture);
    b.clip = {0, 0, width_, height_};
    // Turns the rectangle into a half-open box inside the target: x = -10 with width 30 becomes 0
    // to 20. The far side is clamped from the near side up, so a rectangle off the target becomes
    // empty instead of inverted.
    if (clip) {
        b.clip.x0 = std::clamp(clip[0], 0, width_);
        b.clip.y0 = std::clamp(clip[1], 0, height_);
        b.clip.x1 = std::clamp(clip[0] + clip[2], b.clip.x0, width_);
        b.clip.y1 = std::clamp(clip[1] + clip[3], b.clip.y0, height_);
    }
    batches_.push_back(std::move(b));
}

void SoftwareRasterizer::SubmitList(const DrawList& list, const Matrix2D& m) {
    const auto& verts = list.vertices();
    const auto& idx = list.indices();
    for (const DrawCommand& cmd : list.commands()) {
        // The lowest and highest index are dereferenced below, so an empty command must not get
        // that far.
        if (cmd.indexCount == 0) continue;
        int clip[4] = {0, 0, 0, 0};
        if (cmd.clipped) {
            // Two opposite corners give the exact box as long as the matrix does not rotate or
            // skew. min and max sort them again when it flips an axis.
            Vector2 a = m.MultiplyPoint(cmd.clip.min()), b = m.MultiplyPoint(cmd.clip.max());
            // Rounds outwards so partly covered pixels stay in: 10.4 to 20.2 becomes x = 10, width
            // 11.
            clip[0] = static_cast<int>(std::floor(std::min(a.x, b.x)));
            clip[1] = static_cast<int>(std::floor(std::min(a.y, b.y)));
            clip[2] = static_cast<int>(std::ceil(std::max(a.x, b.x))) - clip[0];
            clip[3] = static_cast<int>(std::ceil(std::max(a.y, b.y))) - clip[1];
        }
        // Only the vertices this command uses, renumbered from its lowest.
        std::span<const uint32_t> is(idx.data() + cmd.firstIndex, cmd.indexCount);
        auto [lo, hi] = std::minmax_element(is.begin(), is.end());
        // A command using indices 100 to 103 submits 4 vertices numbered 0 to 3, instead of
        // copying the whole list again for each command.
        listVertices_.resize(*hi - *lo + 1);
        for (uint32_t i = *lo; i <= *hi; ++i) {
            Vertex v = verts[i];
            v.position = m.MultiplyPoint(v.position);
            listVertices_[i - *lo] = v;
        }
        listIndices_.resize(is.size());
        for (size_t k = 0; k < is.size(); ++k) listIndices_[k] = is[k] - *lo;
        Submit(listVertices_.data(), listVertices_.size(), listIndices_.data(), listIndices_.size(),
               cmd.texture, cmd.clipped ? clip : nullptr);
    }
}

// Draws batches [from, to) inside rows [y0, y1). Cutting the clip to the band is what keeps
// threads off each other's rows; a triangle crossing several bands is set up again in each.
void SoftwareRasterizer::DrawBatches(size_t from, size_t to, int y0, int y1) {
    for (size_t i = from; i < to; ++i) {
        const Batch& b = batches_[i];
        Clip c = b.clip;
        c.y0 = std::max(c.y0, y0);
        c.y1 = std::min(c.y1, y1);
        if (c.y0 >= c.y1 || c.x0 >= c.x1) continue;
        const uint32_t* idx = indices_.data() + b.firstIndex;
        for (uint32_t t = 0; t + 2 < b.indexCount; t += 3)
            Triangle(vertices_[idx[t]], vertices_[idx[t + 1]], vertices_[idx[t + 2]], b.texture.get(), c);
    }
}

void SoftwareRasterizer::DrawBand(int y0, int y1) {
    const auto row = [this](int y) { return pixels_ + static_cast<size_t>(y) * pitch_; };
    // Kept rows are packed at width_, without the padding that pitch_ may add to the target.
    const auto keptRow = [this](int y) { return keptPixels_.data() + static_cast<size_t>(y) * width_; };
    if (restoreCount_ > 0) {
        for (int y = y0; y < y1; ++y) std::copy(keptRow(y), keptRow(y) + width_, row(y));
    } else {
        for (int y = y0; y < y1; ++y) std::fill(row(y), row(y) + width_, clear_);
        // The rows are saved between the leading batches and the rest, so the kept pixels hold
        // only the part that is expected to repeat. Each band writes its own rows of the copy.
        if (keepCount_ > 0) {
            DrawBatches(0, keepCount_, y0, y1);
            for (int y = y0; y < y1; ++y) std::copy(row(y), row(y) + width_, keptRow(y));
        }
    }
    // At most one of the two counts is above zero, and the larger one is the first batch not yet
    // in the pixels.
    DrawBatches(std::max(restoreCount_, keepCount_), batches_.size(), y0, y1);
}

namespace {
// Leading batches compared from frame to frame: the background comes first.
constexpr size_t kLeadingMax = 8;

// Compares exactly. A NaN differs from itself, so a batch containing one counts as changed.
bool SameVertex(const Vertex& a, const Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && a.uv.x == b.uv.x &&
           a.uv.y == b.uv.y && a.color == b.color;
}
}  // namespace

// Counts how many batches from the start are identical to the remembered ones. It stops at the
// first difference, because everything after it is drawn on top of something that changed.
size_t SoftwareRasterizer::SameLeading(const Leading& l) const {
    // Size and clear colour are part of the saved picture, so a change in either rules out every
    // batch.
    if (l.width != width_ || l.height != height_ || l.clear != clear_) return 0;
    size_t n = 0;
    for (; n < l.batches.size() && n < batches_.size(); ++n) {
        const Batch &a = batches_[n], &b = l.batches[n];
        // The counts and offsets are compared before the arrays, so the ranges below have equal
        // lengths, and indices into the shared array can be compared directly.
        if (a.texture != b.texture || a.textureVersion != b.textureVersion ||
            a.textureModes != b.textureModes || a.clip.x0 != b.clip.x0 || a.clip.y0 != b.clip.y0 ||
            a.clip.x1 != b.clip.x1 || a.clip.y1 != b.clip.y1 || a.indexCount != b.indexCount ||
            a.vertexCount != b.vertexCount || a.firstVertex != b.firstVertex || a.firstIndex != b.firstIndex)
            break;
        if (!std::equal(indices_.begin() + a.firstIndex, indices_.begin() + a.firstIndex + a.indexCount,
                        l.indices.begin() + b.firstIndex))
            break;
        if (!std::equal(vertices_.begin() + a.firstVertex, vertices_.begin() + a.firstVertex + a.vertexCount,
                        l.vertices.begin() + b.firstVertex, SameVertex))
            break;
    }
    return n;
}

// Remembers up to count leading batches with their geometry. The batches share ownership of their
// textures, so a remembered pointer cannot come to mean a different texture.
void SoftwareRasterizer::KeepLeading(Leading& l, size_t count) const {
    count = std::min(count, batches_.size());
    l.batches.assign(batches_.begin(), batches_.begin() + static_cast<std::ptrdiff_t>(count));
    // Batches are appended in order, so the end of the last one bounds the data of all before it.
    const size_t vertexEnd = count ? batches_[count - 1].firstVertex + batches_[count - 1].vertexCount : 0;
    const size_t indexEnd = count ? batches_[count - 1].firstIndex + batches_[count - 1].indexCount : 0;
    l.vertices.assign(vertices_.begin(), vertices_.begin() + static_cast<std::ptrdiff_t>(vertexEnd));
    l.indices.assign(indices_.begin(), indices_.begin() + static_cast<std::ptrdiff_t>(indexEnd));
    l.width = width_;
    l.height = height_;
    l.clear = clear_;
}

// Returns the texture to draw a batch with: its own, or an enlarged copy with the bilinear filter
// already worked in, so that drawing needs one lookup per pixel. A texture 64 texels wide shown on
// 256 pixels has density 0.25 and gets a copy 256 wide. It changes magnified_ without a lock, so
// Finish calls it before handing work to the threads.
std::shared_ptr<const Texture> SoftwareRasterizer::SampledTexture(const Batch& b) {
    const Texture* t = b.texture.get();
    if (!t || t->filterMode != FilterMode::Bilinear) return b.texture;
    // The least magnified triangle decides: texels per pixel along its steeper texture axis.
    float density = 0;
    const uint32_t* idx = indices_.data() + b.firstIndex;
    for (uint32_t i = 0; i + 2 < b.indexCount; i += 3) {
        const Vertex* v[3] = {&vertices_[idx[i]], &vertices_[idx[i + 1]], &vertices_[idx[i + 2]]};
        const Vector2 p[3] = {v[0]->position, v[1]->position, v[2]->position};
        const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
        // Triangle skips the same shapes, so they have no say in the density.
        if (!(std::fabs(area) > 1e-8f) || !std::isfinite(area)) continue;
        float u[3], w[3];
        for (int k = 0; k < 3; ++k) u[k] = v[k]->uv.x * t->width(), w[k] = v[k]->uv.y * t->height();
        const Plane pu = MakePlane(p, u, 1 / area), pv = MakePlane(p, w, 1 / area);
        density =
            std::max({density, std::fabs(pu.dx) + std::fabs(pu.dy), std::fabs(pv.dx) + std::fabs(pv.dy)});
        // The maximum only grows, so the first triangle showing a texel on two pixels or fewer
        // settles it.
        if (!(density < 0.5f)) return b.texture;
    }
    // Past 4096 copy texels a side anyway (and keeps the factor's arithmetic small).
    if (!(density >= 1.0f / 4096)) return b.texture;
    // A texture painted on first use changes version as it is painted: paint it before keying.
    const Color32* src = t->pixels().data();
    const uint64_t version = t->version();
    // Copy texels about a pixel in size (0.75 to 1.25). A copy already made serves while its texels
    // stay between 0.7 and 1.5 pixels, so a slow zoom makes no new copy per frame.
    for (Magnified& m : magnified_) {
        if (m.id != t->id()) continue;
        // Pixels covered by one copy texel. A copy with factor 4 made at density 0.25 gives 1; at
        // 0.2 it gives 1.25 and still serves, at 0.15 it gives 1.67 and a copy with factor 7 is
        // made.
        const float texel = 1 / (density * static_cast<float>(m.factor));
        // The modes must match too, because wrapping or clamping at the border is part of the
        // copied texels.
        if (m.version == version && m.modes == b.textureModes && texel >= 0.7f && texel <= 1.5f) {
            m.lastUsed = frame_;
            return m.copy;
        }
        // A texture edited again soon after its last copy is sampled as it is.
        if (m.version != version && frame_ - m.made < 60) return b.texture;
    }
    const int64_t factor = static_cast<int64_t>(std::lround(1 / density));
    const int sw = t->width(), sh = t->height();
    // At most 4096 texels a side and 4194304 in all: a 512 square texture may grow by 4 to 2048,
    // but not by 5. Larger ones are filtered per pixel while drawing.
    if (sw * factor > 4096 || sh * factor > 4096 || sw * factor * sh * factor > (int64_t{1} << 22))
        return b.texture;
    const int w = static_cast<int>(sw * factor), h = static_cast<int>(sh * factor);
    // Sampler::Bilinear at every copy texel's centre, in two passes (the filter is separable): the
    // same taps, weights and integer sums, so the same bytes.
    struct Tap {
        int i0, i1, f;
    };
    const bool repeatU = t->wrapModeU == TextureWrapMode::Repeat,
               repeatV = t->wrapModeV == TextureWrapMode::Repeat;
    const float step = 1.0f / static_cast<float>(factor);
    // The vertical pass writes the copy as plain bytes, four to a texel in the order r, g, b, a.
    static_assert(sizeof(Color32) == 4);
    // Works out the two source texels and the weight for every position along one axis. With
    // factor 4, x = 0 lies at -0.375, so i is -1 and f is 160; in a texture 8 wide, repeating
    // takes texels 7 and 0, and clamping takes 0 twice.
    auto taps = [step](int n, int size, bool repeat) {
        std::vector<Tap> out(static_cast<size_t>(n));
        for (int x = 0; x < n; ++x) {
            const float u = Saturate((static_cast<float>(x) + 0.5f) * step) - 0.5f;
            const int i = FloorToInt(u);
            out[static_cast<size_t>(x)] = {repeat ? Wrap(i, size) : Clamp(i, size),
                                           repeat ? Wrap(i + 1, size) : Clamp(i + 1, size),
                                           static_cast<int>((u - static_cast<float>(i)) * 256)};
        }
        return out;
    };
    const std::vector<Tap> across = taps(w, sw, repeatU), down = taps(h, sh, repeatV);
    // Filtered across only, still at the source height, so each source row is widened once however
    // many copy rows read it.
    std::vector<int32_t> rows(static_cast<size_t>(sh) * w * 4);  // x00 * 256 + (x10 - x00) * fu
    for (int y = 0; y < sh; ++y)
        for (int x = 0; x < w; ++x) {
            const Tap& a = across[static_cast<size_t>(x)];
            const Color32 &p0 = src[y * sw + a.i0], &p1 = src[y * sw + a.i1];
            int32_t* o = &rows[(static_cast<size_t>(y) * w + x) * 4];
            o[0] = p0.r * 256 + (p1.r - p0.r) * a.f;
            o[1] = p0.g * 256 + (p1.g - p0.g) * a.f;
            o[2] = p0.b * 256 + (p1.b - p0.b) * a.f;
            o[3] = p0.a * 256 + (p1.a - p0.a) * a.f;
        }
    std::vector<Color32> px(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        const Tap& d = down[static_cast<size_t>(y)];
        const int32_t* top = &rows[static_cast<size_t>(d.i0) * w * 4];
        const int32_t* bottom = &rows[static_cast<size_t>(d.i1) * w * 4];
        uint8_t* out = reinterpret_cast<uint8_t*>(px.data() + static_cast<size_t>(y) * w);
        for (int k = 0; k < w * 4; ++k)
            out[k] = static_cast<uint8_t>((top[k] * 256 + (bottom[k] - top[k]) * d.f) >> 16);
    }
    // Texture coordinates are fractions of the size, so the batch's vertices fit the larger copy
    // unchanged.
    auto copy = Texture::FromPixels(w, h, std::move(px));
    if (!copy) return b.texture;
    copy->wrapModeU = t->wrapModeU;
    copy->wrapModeV = t->wrapModeV;
    // The filter is already in the texels; filtering again would blur them.
    copy->filterMode = FilterMode::Point;
    Magnified m;
    m.source = b.texture;
    m.id = t->id();
    m.version = version;
    m.modes = b.textureModes;
    m.factor = static_cast<int>(factor);
    m.copy = std::move(copy);
    m.made = m.lastUsed = frame_;
    // Drops copies of the texture's older contents. Those of the same version with another factor
    // stay, so a texture shown at two sizes keeps both.
    std::erase_if(magnified_, [&](const Magnified& o) { return o.id == m.id && o.version != m.version; });
    magnified_.push_back(std::move(m));
    return magnified_.back().copy;
}

// Draws everything recorded since Begin and returns once all threads are done with it. An
// unchanged background is drawn normally in its first frame, drawn and saved in the second, and
// copied back from the third on.
void SoftwareRasterizer::Finish() {
    if (!pixels_) return;
    // Counts finished frames and serves as the clock for the ages of the magnified copies.
    ++frame_;
    // Comes before the comparisons below, which look at the textures actually sampled. Each batch
    // shares ownership of its copy, so the clean-up that follows cannot free one in use.
    for (Batch& b : batches_) b.texture = SampledTexture(b);
    // Copies unused for a few seconds, or of textures gone, are let go.
    std::erase_if(magnified_,
                  [this](const Magnified& m) { return m.source.expired() || frame_ - m.lastUsed > 300; });
    restoreCount_ = keepCount_ = 0;
    // Restoring needs every kept batch to match, because the saved pixels contain all of them.
    if (keptValid_ && !kept_.batches.empty() && SameLeading(kept_) == kept_.batches.size()) {
        restoreCount_ = kept_.batches.size();
    } else if (size_t same = SameLeading(previous_); same > 0) {
        keepCount_ = same;
        // kept_ must describe exactly the batches whose pixels DrawBand saves during this frame.
        KeepLeading(kept_, same);
        keptPixels_.resize(static_cast<size_t>(width_) * height_);
        keptValid_ = true;
    }
    // Only after the comparison, since it overwrites the record of the frame before.
    KeepLeading(previous_, kLeadingMax);
    // Small targets are not worth the hand-over. Bands outnumber threads and are taken in turn, so a
    // thread the system holds back (a busy machine) or a band with more to draw delays the frame by
    // a small band, not by a share of the screen.
    const int helpers = height_ >= 128 ? threads_ - 1 : 0;
    if (helpers <= 0) {
        DrawBand(0, height_);
    } else {
        while (static_cast<int>(workers_.size()) < helpers) {
            // The generation it starts from is taken here: it must not see the coming one as old.
            workers_.emplace_back([this, start = generation_] { WorkerLoop(start); });
        }
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // At least 32 rows a band and at most four bands a thread: 1920 rows with 4 threads
            // give 16 bands of 120 rows.
            bandCount_ = std::clamp(height_ / 32, 1, threads_ * 4);
            // Relaxed order is enough: workers take the mutex before drawing, and that makes this
            // frame's data visible to them.
            nextBand_.store(0, std::memory_order_relaxed);
            // Every helper reports back, even one that found no band left, so none still reads the
            // batches when Finish goes on to clear them.
            pending_ = helpers;
            ++generation_;
        }
        wake_.notify_all();
        DrawBands();
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
    }
    batches_.clear();  // lets go of the textures
}

// Runs on the calling thread and the workers alike; the atomic counter gives each band to one of
// them. Neighbouring bands compute their common border with the same formula, so no row is missed
// or drawn twice: 130 rows in 4 bands split at 32, 65 and 97.
void SoftwareRasterizer::DrawBands() {
    for (int i; (i = nextBand_.fetch_add(1, std::memory_order_relaxed)) < bandCount_;)
        DrawBand(height_ * i / bandCount_, height_ * (i + 1) / bandCount_);
}

// seen is the last generation this worker handled. Comparing numbers makes a stray wake-up
// harmless and gives each worker one turn per frame.
void SoftwareRasterizer::WorkerLoop(uint64_t seen) {
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
            if (stop_) return;
            seen = generation_;
        }
        DrawBands();
        std::lock_guard<std::mutex> lock(mutex_);
        if (--pending_ == 0) done_.notify_one();
    }
}

// Fills the pixels whose centres lie inside the triangle, with left and top borders included and
// right and bottom ones left out, so neighbours sharing an edge do not blend a pixel twice. It
// runs on several threads at once and writes only inside clip.
void SoftwareRasterizer::Triangle(const Vertex& va, const Vertex& vb, const Vertex& vc,
                                  const Texture* texture, const Clip& clip) const {
    const Vector2 p[3] = {va.position, vb.position, vc.position};
    // One NaN or infinite coordinate spoils the whole sum, so a single test covers all six.
    if (!std::isfinite(p[0].x + p[0].y + p[1].x + p[1].y + p[2].x + p[2].y)) return;
    // Twice the area, with a sign that depends on the winding; both windings are drawn.
    const float area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y);
    // Degenerate, or so large that float cannot hold its area (nor the gradients made from it).
    if (!(std::fabs(area) > 1e-8f) || !std::isfinite(area)) return;
    const float ymin = std::min({p[0].y, p[1].y, p[2].y}), ymax = std::max({p[0].y, p[1].y, p[2].y});
    if (!(ymin < 1e7f && ymax > -1e7f)) return;
    // The first row whose centre is at or below the top: ymin = 2.3 gives row 2, with its centre
    // at 2.5. The end row is found the same way and left out, so ymax = 5.5 stops before row 5.
    // Limiting the values first keeps the conversion to int in range.
    const int ys = std::max(clip.y0, CeilToInt(std::max(ymin, -1.0f) - 0.5f));
    const int ye = std::min(clip.y1, CeilToInt(std::min(ymax, static_cast<float>(height_) + 1.0f) - 0.5f));
    if (ys >= ye) return;
    const float inv = 1.0f / area;

    const Vertex* v[3] = {&va, &vb, &vc};
    const bool flat = va.color == vb.color && va.color == vc.color;
    Plane cr, cg, cb, ca;
    if (!flat) {
        float r[3], g[3], b[3], a[3];
        for (int i = 0; i < 3; ++i)
            r[i] = v[i]->color.r, g[i] = v[i]->color.g, b[i] = v[i]->color.b, a[i] = v[i]->color.a;
        cr = MakePlane(p, r, inv), cg = MakePlane(p, g, inv), cb = MakePlane(p, b, inv),
        ca = MakePlane(p, a, inv);
    }
    Sampler s;
    Plane pu, pv;
    bool bilinear = false;
    if (texture) {
        s.texels = texture->pixels().data();
        s.w = texture->width();
        s.h = texture->height();
        s.repeatU = texture->wrapModeU == TextureWrapMode::Repeat;
        s.repeatV = texture->wrapModeV == TextureWrapMode::Repeat;
        float u[3], w[3];
        for (int i = 0; i < 3; ++i) u[i] = v[i]->uv.x * s.w, w[i] = v[i]->uv.y * s.h;
        pu = MakePlane(p, u, inv), pv = MakePlane(p, w, inv);
        // Bilinear only pays when a texel covers more than a pixel.
        float density = std::max(std::fabs(pu.dx) + std::fabs(pu.dy), std::fabs(pv.dx) + std::fabs(pv.dy));
        bilinear = texture->filterMode == FilterMode::Bilinear && density < 0.9f;
    }

    // Vertices by y for the span edges.
    Vector2 q[3] = {p[0], p[1], p[2]};
    // Three swaps sort three points. With every edge running from top to bottom, triangles sharing
    // one compute the same x along it.
    if (q[1].y < q[0].y) std::swap(q[0], q[1]);
    if (q[2].y < q[1].y) std::swap(q[1], q[2]);
    if (q[1].y < q[0].y) std::swap(q[0], q[1]);

    const Color32 fc = va.color;
    const Edge longEdge(q[0], q[2]), upper(q[0], q[1]), lower(q[1], q[2]);
    for (int y = ys; y < ye; ++y) {
        const float yc = static_cast<float>(y) + 0.5f;
        float xl = longEdge.At(yc);
        // The long edge spans all rows, while the other side changes edges at the middle vertex.
        // That vertex can lie left or right of the long edge, hence the swap.
        float xs = yc < q[1].y ? upper.At(yc) : lower.At(yc);
        if (xs < xl) std::swap(xs, xl);
        // Spans far outside the target (or NaN from an edge of a sliver) are clamped before the integer
        // conversion.
        const float right = static_cast<float>(width_) + 1.0f;
        xl = xl > -1.0f ? (xl < right ? xl : right) : -1.0f;
        xs = xs > -1.0f ? (xs < right ? xs : right) : -1.0f;
        // The same centre rule as for rows: 3.2 to 7.5 covers pixels 3 to 6.
        const int xa = std::max(clip.x0, CeilToInt(xl - 0.5f));
        const int xb = std::min(clip.x1, CeilToInt(xs - 0.5f));
        if (xa >= xb) continue;
        uint32_t* row = pixels_ + static_cast<size_t>(y) * pitch_;
        // Attributes are worked out afresh at the first pixel centre of each row, so rounding from
        // stepping does not build up down the triangle.
        const float x0 = static_cast<float>(xa) + 0.5f;

        if (!texture && flat) {
            if (fc.a == 255) {
                std::fill(row + xa, row + xb,
                          0xFF000000u | (uint32_t{fc.r} << 16) | (uint32_t{fc.g} << 8) | fc.b);
            } else {
                for (int x = xa; x < xb; ++x) Blend(row[x], fc.r, fc.g, fc.b, fc.a);
            }
            continue;
        }
        float u = pu.At(x0, yc), w = pv.At(x0, yc);
        // Fixed-point stepping takes over when no filter or colour gradient is needed. The limits
        // keep the converted values, and the sums along a span, within 64 bits.
        if (flat && !bilinear && std::fabs(u) < 1e9f && std::fabs(w) < 1e9f && std::fabs(pu.dx) < 1e9f &&
            std::fabs(pv.dx) < 1e9f) {
            const Fixed fu = ToFixed(u), fv = ToFixed(w), du = ToFixed(pu.dx), dv = ToFixed(pv.dx);
            const Fixed n = xb - xa - 1;
            // Integer steps add up exactly, so this is the very coordinate of the last pixel. The
            // path between is straight, so two ends inside the texture mean the whole span is, and
            // the per-pixel wrapping can be left out.
            const Fixed u1 = fu + du * n, v1 = fv + dv * n;
            const bool inside = std::min(fu, u1) >= 0 && (std::max(fu, u1) >> 16) < s.w &&
                                std::min(fv, v1) >= 0 && (std::max(fv, v1) >> 16) < s.h;
            const bool white = fc == Color32{255, 255, 255, 255};
            if (inside && white)
                NearestSpan<true, true>(row, xa, xb, fu, fv, du, dv, s.texels, s.w, s.h, false, false, fc);
            else if (inside)
                NearestSpan<true, false>(row, xa, xb, fu, fv, du, dv, s.texels, s.w, s.h, false, false, fc);
            else if (white)
                NearestSpan<false, true>(row, xa, xb, fu, fv, du, dv, s.texels, s.w, s.h, s.repeatU,
                                         s.repeatV, fc);
            else
                NearestSpan<false, false>(row, xa, xb, fu, fv, du, dv, s.texels, s.w, s.h, s.repeatU,
                                          s.repeatV, fc);
            continue;
        }
        // Reached for bilinear sampling, or for coordinates too large for the fixed-point path.
        if (flat) {
            const int r = fc.r, g = fc.g, b = fc.b, a = fc.a;
            for (int x = xa; x < xb; ++x, u += pu.dx, w += pv.dx) {
                Color32 t = bilinear ? s.Bilinear(u, w) : s.Nearest(u, w);
                Blend(row[x], (t.r * r + 255) >> 8, (t.g * g + 255) >> 8, (t.b * b + 255) >> 8,
                      (t.a * a + 255) >> 8);
            }
            continue;
        }
        // Colours vary across the triangle here. Stepping can carry a channel slightly past 0 or
        // 255, which Byte limits before the multiplication.
        float r = cr.At(x0, yc), g = cg.At(x0, yc), b = cb.At(x0, yc), a = ca.At(x0, yc);
        for (int x = xa; x < xb;
             ++x, u += pu.dx, w += pv.dx, r += cr.dx, g += cg.dx, b += cb.dx, a += ca.dx) {
            Color32 t = !texture ? Color32{} : bilinear ? s.Bilinear(u, w) : s.Nearest(u, w);
            Blend(row[x], (t.r * Byte(r) + 255) >> 8, (t.g * Byte(g) + 255) >> 8, (t.b * Byte(b) + 255) >> 8,
                  (t.a * Byte(a) + 255) >> 8);
        }
    }
}

}  // namespace engine
