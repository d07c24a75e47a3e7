// Rendering benchmark: one frame of 200 sprites, 60 outline meshes of 48 vertices and 2,000 live
// particles, drawn offscreen at 540 x 960 by the software rasterizer. Reports the median and the 99th
// percentile of the frame time (target: under 8 ms). The argument is the rasterizer's thread count
// (0: the default for this machine, 1: the calling thread only).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <vector>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// A box outline as the blocks build it: 12 quads (three per side), u repeating along each side.
std::shared_ptr<Mesh> OutlineMesh(float w, float h, float thickness) {
    std::vector<Vector3> v;
    std::vector<Vector2> uv;
    std::vector<int> t;
    // Corners run clockwise from the top left, and the modulo below joins the last one to the
    // first.
    Vector2 c[4] = {{-w / 2, h / 2}, {w / 2, h / 2}, {w / 2, -h / 2}, {-w / 2, -h / 2}};
    for (int side = 0; side < 4; ++side) {
        Vector2 a = c[side], b = c[(side + 1) % 4];
        for (int part = 0; part < 3; ++part) {
            // Splits the side into thirds: with w = 2.4 the first top piece runs from x = -1.2 to
            // -0.4.
            Vector2 p1 = Vector2::Lerp(a, b, part / 3.0f), p2 = Vector2::Lerp(a, b, (part + 1) / 3.0f);
            Vector2 d = p2 - p1;
            // The left-hand normal, which points outwards on a clockwise walk. Half the thickness
            // goes to each side, so the outline is centred on the box edge.
            Vector2 n = Vector2(-d.y, d.x).normalized() * (thickness / 2);
            // Must be read before the insert, since it is the index of this quad's first vertex.
            // Quads share no vertices, which gives 12 * 4 = 48.
            int q = static_cast<int>(v.size());
            v.insert(v.end(), {p1 + n, p1 - n, p2 + n, p2 - n});
            // One texture repeat per 4 units of length, but at least one: a 0.8 long piece gives
            // floor(0.2) = 0, raised to 1.
            float rep = std::max(1.0f, std::floor(d.magnitude() * 0.25f));
            uv.insert(uv.end(), {{0, 1}, {0, 0}, {rep, 1}, {rep, 0}});
            // Both triangles have the same winding and share the diagonal from q + 1 to q + 2.
            t.insert(t.end(), {q, q + 2, q + 1, q + 1, q + 2, q + 3});
        }
    }
    auto m = std::make_shared<Mesh>();
    m->SetVertices(std::move(v));
    m->SetUVs(std::move(uv));
    m->SetTriangles(std::move(t));
    return m;
}

void BM_RenderFrame540x960(benchmark::State& state) {
    App app;
    // A fixed seed gives the same layout in each run, so times can be compared.
    Random::InitState(7);
    auto backend = SdlRenderBackend::CreateOffscreen(540, 960);
    if (!backend) {
        state.SkipWithError("no offscreen renderer");
        return;
    }
    backend->SetRasterThreads(static_cast<int>(state.range(0)));
    // The render system takes ownership of the backend; rs is a plain pointer, used below while
    // app is still alive.
    RenderSystem* rs = app.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));

    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 8;

    auto spriteTex = Texture::Create(32, 32, {240, 200, 60, 255});
    auto sprite = Sprite::Create(spriteTex, 64);  // half a unit
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Sprite");
        go->transform()->SetPosition({Random::Range(-4.0f, 4.0f), Random::Range(-7.5f, 7.5f)});
        go->AddComponent<SpriteRenderer>()->SetSprite(sprite);
    }

    auto outline = Texture::Create(64, 32, {255, 255, 255, 255});
    // Needed for pieces whose u runs past 1; at the size used here each has a single repeat.
    outline->wrapModeU = TextureWrapMode::Repeat;
    // One mesh and one material serve all 60 blocks.
    auto mesh = OutlineMesh(2.4f, 1.2f, 0.3f);
    auto mat = std::make_shared<Material>("Outline", Color(0.9f, 0.3f, 0.3f, 1), outline);
    for (int i = 0; i < 60; ++i) {
        GameObject* go = GameObject::Create("Block");
        go->transform()->SetPosition({Random::Range(-3.5f, 3.5f), Random::Range(-7.0f, 7.0f)});
        go->transform()->SetLocalRotation(Random::Range(0.0f, 360.0f));
        go->AddComponent<MeshFilter>()->SetMesh(mesh);
        go->AddComponent<MeshRenderer>()->SetSharedMaterial(mat);
    }

    for (int i = 0; i < 4; ++i) {
        auto* ps = GameObject::Create("FX")->AddComponent<ParticleSystem>();
        // The single Emit below is meant to be the only source of particles. With a lifetime of a
        // million seconds none expire during the run, so the load stays at 4 * 500 = 2000.
        ps->main.playOnAwake = false;
        ps->main.startLifetime = 1e6f;
        ps->main.startSpeed = 0.05f;
        ps->main.startSize = 0.15f;
        ps->main.maxParticles = 500;
        ps->shape.shapeType = ParticleSystemShapeType::Box;
        ps->shape.scale = {8, 15, 0};
        ps->Emit(500);
    }

    app.RunFrames(2);  // uploads and glyph caches out of the way
    std::vector<double> ms;
    for (auto _ : state) {
        // Each frame is timed separately because percentiles need the single samples, not the
        // library's average.
        auto t0 = std::chrono::steady_clock::now();
        app.Step(1.0 / 60.0);
        auto t1 = std::chrono::steady_clock::now();
        ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    std::sort(ms.begin(), ms.end());
    // Expects sorted samples and at least one of them. The position is cut down to a whole index:
    // with 250 frames, p = 0.99 gives 246.51 and so picks index 246.
    auto pct = [&](double p) {
        return ms[std::min(ms.size() - 1, static_cast<size_t>(p * (ms.size() - 1)))];
    };
    state.counters["median_ms"] = pct(0.5);
    state.counters["p99_ms"] = pct(0.99);
    state.counters["triangles"] = static_cast<double>(rs->stats().triangles);
}
// Two seconds give the 99th percentile enough samples: at 8 ms a frame that is about 250, with
// only two or three above it.
BENCHMARK(BM_RenderFrame540x960)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
