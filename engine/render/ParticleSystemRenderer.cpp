/*
 * Turns the live particles of the ParticleSystem on the same object into quads in the frame's draw
 * list, and gives the box the render system culls with. Both methods read the particle list afresh
 * and place particles alike: in Local simulation space a position goes through the transform's
 * matrix, otherwise it is already a world position. Draw reserves room for the whole list first
 * and fills it from the front, so the slots of skipped particles have to be made harmless at the
 * end.
 */
#include "engine/render/ParticleSystemRenderer.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

const std::shared_ptr<Texture>& ParticleSystemRenderer::DotTexture() {
    // Built on the first call and then shared by every renderer that falls back to the dot.
    static const std::shared_ptr<Texture> dot = [] {
        constexpr int n = 32;
        std::vector<Color32> px(n * n);
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                // Samples at pixel centres over -1..1: column 0 gives 0.5 / 32 * 2 - 1 = -0.969
                // and column 31 gives +0.969, so the dot is symmetric.
                float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
                float d = std::sqrt(dx * dx + dy * dy);
                // Solid core, soft rim.
                float a = Mathf::Clamp01((1.0f - d) / 0.35f);
                // The shape lives in alpha alone, so the vertex colour tints the dot. At distance
                // 0.65 or less alpha is 255; at 0.825 it is (0.175 / 0.35) * 255 + 0.5 = 128.
                px[y * n + x] = {255, 255, 255, static_cast<uint8_t>(a * 255.0f + 0.5f)};
            }
        auto t = Texture::FromPixels(n, n, std::move(px));
        t->name = "ParticleDot";
        return t;
    }();
    return dot;
}

Bounds ParticleSystemRenderer::bounds() const {
    auto* ps = GetComponent<ParticleSystem>();
    Vector3 origin = transform()->position();
    if (!ps || ps->particles().empty()) return Bounds(origin, {});
    const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix2D& m = transform()->localToWorldMatrix();
    // Starts inside out, so the first particle sets both corners.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Particle& p : ps->particles()) {
        Vector2 c = local ? m.MultiplyPoint(p.position) : Vector2(p.position);
        // A square of side 2 turned by 45 degrees reaches 1.414 from its centre; 2 * 0.75 = 1.5
        // covers that.
        float h = ps->CurrentSize(p) * 0.75f;  // room for a rotated quad
        lo = Vector2::Min(lo, c - Vector2(h, h));
        hi = Vector2::Max(hi, c + Vector2(h, h));
    }
    return Bounds::MinMax({lo.x, lo.y, origin.z}, {hi.x, hi.y, origin.z});
}

void ParticleSystemRenderer::Draw(DrawList& list, const SortKey& key) {
    auto* ps = GetComponent<ParticleSystem>();
    if (!ps || ps->particles().empty()) return;
    const Material& mat = currentMaterial();
    std::shared_ptr<const Texture> tex;
    Rect uv{0, 0, 1, 1};
    if (sprite) {
        tex = sprite->texture();
        uv = sprite->uvRect();
    } else if (mat.mainTexture) {
        tex = mat.mainTexture;
    } else if (roundParticles) {
        tex = DotTexture();
    }
    const bool local = ps->main.simulationSpace == ParticleSystemSimulationSpace::Local;
    const Matrix2D& m = transform()->localToWorldMatrix();
    // The root of the determinant is the even scale that keeps the area: scales of 2 and 8 give 4.
    // The absolute value keeps a mirrored object from yielding the root of a negative number.
    const float localScale = local ? std::sqrt(std::fabs(m.a * m.d - m.b * m.c)) : 1.0f;
    const float localTurn = local ? transform()->rotation() : 0.0f;

    const auto& parts = ps->particles();
    auto n = static_cast<uint32_t>(parts.size());
    DrawList::Allocation a = list.Allocate(n * 4, n * 6, tex, key);
    uint32_t drawn = 0;
    for (const Particle& p : parts) {
        Color c = ps->CurrentColor(p) * mat.color;
        float half = ps->CurrentSize(p) * localScale * 0.5f;
        // `drawn` does not advance here, so visible quads stay packed without gaps.
        if (c.a <= 0 || half <= 0) continue;
        Vector2 center = local ? m.MultiplyPoint(p.position) : Vector2(p.position);
        Vector2 ax{half, 0}, ay{0, half};
        float rot = p.rotation + localTurn;
        if (rot != 0) {
            // ax and ay are the quad's half axes, at right angles: a turn of 90 degrees gives ax =
            // (0, half) and ay = (-half, 0).
            float r = rot * Mathf::Deg2Rad, cs = std::cos(r) * half, sn = std::sin(r) * half;
            ax = {cs, sn};
            ay = {-sn, cs};
        }
        Color32 col = Color32::From(c);
        Vertex* v = a.vertices + drawn * 4;
        v[0] = {center - ax - ay, col, {uv.x, uv.y}};
        v[1] = {center + ax - ay, col, {uv.xMax(), uv.y}};
        v[2] = {center + ax + ay, col, {uv.xMax(), uv.yMax()}};
        v[3] = {center - ax + ay, col, {uv.x, uv.yMax()}};
        // Indices count from the start of the whole list, while a.vertices already points at this
        // allocation; hence baseVertex here and not above.
        uint32_t b = a.baseVertex + drawn * 4;
        uint32_t* ix = a.indices + drawn * 6;
        ix[0] = b, ix[1] = b + 1, ix[2] = b + 2, ix[3] = b, ix[4] = b + 2, ix[5] = b + 3;
        ++drawn;
    }
    // Invisible particles leave degenerate triangles behind.
    for (uint32_t i = drawn; i < n; ++i) {
        // Six equal indices span no area. Pointing them at baseVertex keeps the command's index
        // range inside its own vertex block.
        uint32_t* ix = a.indices + i * 6;
        for (int k = 0; k < 6; ++k) ix[k] = a.baseVertex;
        a.vertices[i * 4] = {};
    }
}

}  // namespace engine
