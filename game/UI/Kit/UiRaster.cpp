/*
 * Gives the signed distance from a point to each basic shape, and turns a distance function into
 * the alpha channel of a white texture. Star builds its outline and hands it to Polygon, and Arc
 * falls back on Circle for its ends. Draw samples the given shape once per texel, so callers can
 * combine distances freely before the edge is softened.
 */
#include "game/UI/Kit/UiRaster.h"

#include <algorithm>
#include <cmath>

namespace Sparkwell::UI {
using engine::Vector2;

namespace UiSdf {
namespace {
float Len(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

float Circle(Vector2 p, Vector2 c, float r) { return Len({p.x - c.x, p.y - c.y}) - r; }

float Capsule(Vector2 p, Vector2 a, Vector2 b, float r) {
    Vector2 pa{p.x - a.x, p.y - a.y}, ba{b.x - a.x, b.y - a.y};
    float bb = Dot(ba, ba);
    // Position of the nearest point along the segment, 0 at a and 1 at b. A zero-length segment
    // takes 0, which makes the capsule a circle around a.
    float h = bb > 0 ? std::clamp(Dot(pa, ba) / bb, 0.0f, 1.0f) : 0;
    return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}

float Box(Vector2 p, Vector2 c, Vector2 h, float r) {
    // Offsets are taken from the box shrunk by r, and r is subtracted at the end to round the
    // corners. With h 0.5, r 0.1 and p 0.7 to the right of c, qx is 0.3 and the result 0.2.
    float qx = std::fabs(p.x - c.x) - h.x + r, qy = std::fabs(p.y - c.y) - h.y + r;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float Polygon(Vector2 p, const std::vector<Vector2>& v) {
    // Too few points enclose nothing, so the point counts as far outside and nothing is drawn.
    if (v.size() < 3) return 1e9f;
    Vector2 d0{p.x - v[0].x, p.y - v[0].y};
    float d = Dot(d0, d0);
    float s = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        Vector2 e{v[j].x - v[i].x, v[j].y - v[i].y};
        Vector2 w{p.x - v[i].x, p.y - v[i].y};
        float ee = Dot(e, e);
        float t = ee > 0 ? std::clamp(Dot(w, e) / ee, 0.0f, 1.0f) : 0;
        Vector2 b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, Dot(b, b));
        bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Each edge crossed by the ray from p flips the sign; an odd number of flips leaves it
        // negative, meaning inside.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float Arc(Vector2 p, Vector2 c, float radius, float w, float a0, float a1) {
    Vector2 q{p.x - c.x, p.y - c.y};
    float a = std::atan2(q.y, q.x);
    const float twoPi = 6.2831853f;
    float span = a1 - a0;
    // Angle past a0, wrapped to one turn, so a band may cross the +x axis: from 5.5 to 7, a point
    // at 0.1 gives about 0.88, within the span of 1.5. This needs a1 >= a0.
    float rel = std::fmod(a - a0 + 4 * twoPi, twoPi);
    if (rel <= span) return std::fabs(Len(q) - radius) - w;
    // Outside the band's angles: the nearer round end.
    Vector2 e0{c.x + std::cos(a0) * radius, c.y + std::sin(a0) * radius};
    Vector2 e1{c.x + std::cos(a1) * radius, c.y + std::sin(a1) * radius};
    return std::min(Circle(p, e0, w), Circle(p, e1, w));
}

float Star(Vector2 p, Vector2 c, float r, float ri) {
    std::vector<Vector2> v;
    for (int i = 0; i < 10; ++i) {
        float a = 1.5707963f + i * 3.14159265f / 5;
        float rr = i % 2 ? ri : r;
        v.push_back({c.x + std::cos(a) * rr, c.y + std::sin(a) * rr});
    }
    return Polygon(p, v);
}
}  // namespace UiSdf

std::shared_ptr<engine::Texture> UiRaster::Draw(int w, int h, const Shape& shape) {
    // Painted when first shown: headless runs never pay for the interface art.
    return engine::Texture::Painted(w, h, {255, 255, 255, 0}, [w, h, shape](engine::Texture& t) {
        // The longer side sets the scale, so shapes keep their proportions: 200 x 100 covers x
        // from -1 to 1 but y only from -0.5 to 0.5.
        float half = std::max(w, h) * 0.5f;
        float texel = 1 / half;
        std::vector<engine::Color32> px(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                Vector2 p{(x + 0.5f - w * 0.5f) / half, (y + 0.5f - h * 0.5f) / half};
                // Distance becomes coverage: half a texel inside is opaque, on the edge 0.5, half
                // a texel outside clear.
                float a = std::clamp(0.5f - shape(p) / texel, 0.0f, 1.0f);
                px[static_cast<size_t>(y) * w + x] = {255, 255, 255, static_cast<uint8_t>(a * 255 + 0.5f)};
            }
        t.SetPixels(0, 0, w, h, px.data());
    });
}

}  // namespace Sparkwell::UI
