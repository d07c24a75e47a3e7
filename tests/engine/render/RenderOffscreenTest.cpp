#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SdlRenderBackend.h"
#include "engine/render/SoftwareRasterizer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace engine {
// Test listings name the renderer instead of printing its bytes.
void PrintTo(SdlRenderBackend::OffscreenRenderer r, std::ostream* os) {
    *os << (r == SdlRenderBackend::OffscreenRenderer::Rasterizer ? "Rasterizer" : "SdlSoftware");
}
}  // namespace engine

namespace {
constexpr int kW = 180, kH = 320;  // 32 pixels per unit with orthographicSize 5

bool Near(Color32 a, Color32 b, int tol = 40) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

std::shared_ptr<Sprite> SolidSprite(Color32 c, int texels, float ppu) {
    return Sprite::Create(Texture::Create(texels, texels, c), ppu);
}

// Both offscreen renderers must draw the same scene.
class RenderOffscreen : public ::testing::TestWithParam<SdlRenderBackend::OffscreenRenderer> {
protected:
    void SetUp() override {
        std::string error;
        auto backend = SdlRenderBackend::CreateOffscreen(kW, kH, &error, GetParam());
        ASSERT_TRUE(backend) << error;
        rs = app.AddSystem(std::make_unique<RenderSystem>(std::move(backend)));
        GameObject* cam = GameObject::Create("Main Camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::FromBytes(20, 20, 20);
    }
    Color32 At(Vector2 world) {
        Vector3 s = camera->WorldToScreenPoint(world);
        return frame->GetPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    void RenderFrame() {
        app.Step(1.0 / 60.0);
        frame = rs->ReadPixels();
        ASSERT_TRUE(frame);
    }

    App app;
    RenderSystem* rs = nullptr;
    Camera* camera = nullptr;
    std::shared_ptr<Texture> frame;
};
}  // namespace

const Color32 red{230, 30, 30}, white{255, 255, 255}, blue{30, 60, 230}, green{30, 220, 60};

// A sprite, a mesh strip with a repeating texture, a particle burst and a Chinese label.
ParticleSystem* BuildScene() {
    GameObject* s = GameObject::Create("Sprite");
    s->transform()->SetPosition({-1.5f, 3});
    s->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite(red, 16, 16));

    // A 5 x 1 strip whose u runs 0..4 over a texture that is white in its left half, blue in its right:
    // tiled it shows four white/blue periods; clamped, everything past the first period would be blue.
    auto stripes = Texture::Create(8, 2, blue);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) stripes->SetPixel(x, y, white);
    stripes->wrapModeU = TextureWrapMode::Repeat;
    stripes->filterMode = FilterMode::Point;
    auto mesh = std::make_shared<Mesh>();
    mesh->SetVertices({{-2.5f, 0}, {-2.5f, 1}, {2.5f, 0}, {2.5f, 1}});
    mesh->SetUVs({{0, 0}, {0, 1}, {4, 0}, {4, 1}});
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 1, 3, 2}));
    GameObject* strip = GameObject::Create("Strip");
    strip->AddComponent<MeshFilter>()->SetMesh(mesh);
    auto* mr = strip->AddComponent<MeshRenderer>();
    mr->material().mainTexture = stripes;

    GameObject* fx = GameObject::Create("Burst");
    fx->transform()->SetPosition({1.5f, -3});
    auto* ps = fx->AddComponent<ParticleSystem>();
    ps->main.playOnAwake = false;
    ps->main.startSpeed = 0;
    ps->main.startSize = 0.6f;
    ps->main.startColor = green.ToColor();
    ps->shape.radius = 0.01f;
    ps->Emit(80);

    auto font = Font::Default();
    if (!font || !font->HasGlyph(U'点')) {
        ADD_FAILURE() << "the CJK font is missing";
        return nullptr;
    }
    GameObject* label = GameObject::Create("Label");
    label->transform()->SetPosition({0, -1});
    auto* text = label->AddComponent<TextMesh>();
    text->text = "点亮所有方块";
    text->fontSize = 10;  // one unit: 32 pixels
    text->anchor = TextAnchor::MiddleCenter;
    text->color = Color::yellow();
    return ps;
}

TEST_P(RenderOffscreen, SceneDrawsSpriteRepeatingMeshParticlesAndChineseText) {
    ParticleSystem* ps = BuildScene();
    ASSERT_NE(ps, nullptr);
    RenderFrame();
    EXPECT_EQ(ps->particleCount(), 80);
    EXPECT_TRUE(Near(At({-1.5f, 3}), red));
    EXPECT_TRUE(Near(At({1.5f, -3}), green));
    // Period k covers u in [k, k+1) = x in [-2.5 + 1.25k, -1.25 + 1.25k); white in its first half.
    for (int k = 0; k < 4; ++k) {
        float x0 = -2.5f + 1.25f * k;
        EXPECT_TRUE(Near(At({x0 + 0.3f, 0.5f}), white)) << "period " << k;
        EXPECT_TRUE(Near(At({x0 + 0.95f, 0.5f}), blue)) << "period " << k;
    }
    // The label: yellow ink inside its box (six glyphs of about 1 x 1 unit), none above it.
    int ink = 0, stray = 0;
    const Color32 yellow = Color32::From(Color::yellow());
    for (float x = -3; x <= 3; x += 1.0f / 32)
        for (float y = -1.5f; y <= -0.5f; y += 1.0f / 32) ink += Near(At({x, y}), yellow, 60);
    for (float x = -3; x <= 3; x += 1.0f / 32) stray += Near(At({x, -0.2f}), yellow, 60);
    EXPECT_GT(ink, 300);
    EXPECT_EQ(stray, 0);
    EXPECT_TRUE(Near(At({0, 4.5f}), {20, 20, 20}, 2)) << "background";
}

TEST_P(RenderOffscreen, LayersOrderAndCullingDecideWhatIsSeen) {
    auto make = [&](const char* name, Color32 c, const char* layer, int order, Vector3 pos) {
        GameObject* go = GameObject::Create(name);
        go->transform()->SetPosition(pos);
        auto* r = go->AddComponent<SpriteRenderer>();
        r->SetSprite(SolidSprite(c, 4, 2));  // 2 x 2 units
        r->SetSortingLayerName(layer);
        r->sortingOrder = order;
        return r;
    };
    // Created front to back so that submission order alone would get it wrong.
    make("fx", {0, 0, 250}, "FX", 0, {0, 0});
    make("blocksHigh", {0, 250, 0}, "Blocks", 5, {0.5f, 0});
    make("blocksLow", {250, 0, 0}, "Blocks", -5, {1, 0});
    make("farAway", {250, 250, 250}, "UI", 0, {100, 0});
    // Same layer and order: the nearer one (smaller z) is drawn over the farther.
    make("near", {250, 250, 0}, "Default", 0, {-1.5f, 3, -1});
    make("far", {0, 250, 250}, "Default", 0, {-1.5f, 3, 1});

    RenderFrame();
    EXPECT_TRUE(Near(At({0, 0}), {0, 0, 250}));
    EXPECT_TRUE(Near(At({1.2f, 0}), {0, 250, 0}));
    EXPECT_TRUE(Near(At({1.8f, 0}), {250, 0, 0}));
    EXPECT_TRUE(Near(At({-1.5f, 3}), {250, 250, 0}));
    EXPECT_EQ(rs->stats().culled, 1);
    EXPECT_EQ(rs->stats().renderers, 5);
}

// Shake and pop move only the picture: conversions, bounds and the transform stay where they were.
TEST_P(RenderOffscreen, RenderOffsetAndDrawScaleMoveOnlyThePicture) {
    GameObject* go = GameObject::Create("Square");
    auto* r = go->AddComponent<SpriteRenderer>();
    r->SetSprite(SolidSprite(red, 4, 4));  // 1 x 1 unit at the origin
    const Vector3 screenBefore = camera->WorldToScreenPoint({0.4f, 0});
    const Bounds boundsBefore = r->bounds();

    camera->renderOffset = {1, 0};
    r->drawScale = {2, 1};
    r->drawPivot = {0, 0};
    RenderFrame();
    Vector3 s = camera->WorldToScreenPoint({0.4f, 0});
    EXPECT_EQ(s.x, screenBefore.x);
    EXPECT_EQ(r->bounds().size(), boundsBefore.size());
    // Drawn 2 units wide from x = 0 to 2 (moved right by 1): the square's old left edge is empty.
    EXPECT_TRUE(Near(At({1.8f, 0}), red));
    EXPECT_TRUE(Near(At({0.1f, 0}), red));
    EXPECT_TRUE(Near(At({-0.3f, 0}), {20, 20, 20}, 2));

    camera->renderOffset = {};
    r->drawScale = {1, 1};
    r->drawAlpha = 0.5f;
    RenderFrame();
    EXPECT_TRUE(Near(At({-0.3f, 0}), {125, 25, 25}, 12)) << "half red over the dark background";
    r->drawAlpha = 1;
    RenderFrame();
    EXPECT_TRUE(Near(At({-0.3f, 0}), red));
    EXPECT_TRUE(Near(At({0.8f, 0}), {20, 20, 20}, 2));
}

TEST_P(RenderOffscreen, OverlayDrawsInScreenPixelsOverTheWorldAndScreenshotsArePngs) {
    GameObject* s = GameObject::Create("Sprite");
    s->AddComponent<SpriteRenderer>()->SetSprite(SolidSprite({200, 0, 0}, 16, 1));  // fills the view
    rs->AddOverlay([](DrawList& ui) { ui.DrawQuad(Rect(10, 20, 30, 40), Color::FromBytes(0, 0, 200)); });
    RenderFrame();
    EXPECT_TRUE(Near(frame->GetPixel(25, 40), {0, 0, 200}));  // inside the overlay quad (origin bottom-left)
    EXPECT_TRUE(Near(frame->GetPixel(25, 70), {200, 0, 0}));  // above it
    EXPECT_TRUE(Near(frame->GetPixel(5, 40), {200, 0, 0}));   // left of it

    // One file per process and backend: ctest runs the parameterised cases side by side.
    auto path = std::filesystem::temp_directory_path() /
                ("sparkwell-render-shot-" + std::to_string(::getpid()) + "-" +
                 std::to_string(static_cast<int>(GetParam())) + ".png");
    ASSERT_TRUE(rs->SaveScreenshot(path.string()));
    auto loaded = Texture::LoadPNG(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), kW);
    EXPECT_EQ(loaded->height(), kH);
    EXPECT_EQ(loaded->GetPixel(25, 40), frame->GetPixel(25, 40));
}

TEST(RenderRasterizer, BandsOnThreadsGiveTheSamePixelsAsOneThread) {
    App app;
    auto owned = SdlRenderBackend::CreateOffscreen(kW, kH);
    ASSERT_TRUE(owned);
    SdlRenderBackend* backend = owned.get();
    auto* rs = app.AddSystem(std::make_unique<RenderSystem>(std::move(owned)));
    GameObject* cam = GameObject::Create("Main Camera");
    cam->AddComponent<Camera>();
    ASSERT_NE(BuildScene(), nullptr);
    backend->SetRasterThreads(1);
    app.Step(1.0 / 60.0);
    auto single = rs->ReadPixels();
    backend->SetRasterThreads(5);  // bands of uneven height
    app.Step(1.0 / 60.0);
    auto banded = rs->ReadPixels();
    ASSERT_TRUE(single && banded);
    EXPECT_TRUE(single->pixels() == banded->pixels());
}

INSTANTIATE_TEST_SUITE_P(Renderers, RenderOffscreen,
                         ::testing::Values(SdlRenderBackend::OffscreenRenderer::Rasterizer,
                                           SdlRenderBackend::OffscreenRenderer::SdlSoftware),
                         [](const auto& info) { return ::testing::PrintToString(info.param); });

namespace {
constexpr int kRasterW = 32, kRasterH = 24;
constexpr uint32_t kRasterClear = 0xFF000000u;

// Draws one triangle of colours a, b, c into a cleared target and returns the pixels.
std::vector<uint32_t> DrawOne(Vector2 p0, Vector2 p1, Vector2 p2, Color32 a, Color32 b, Color32 c) {
    std::vector<uint32_t> px(kRasterW * kRasterH);
    SoftwareRasterizer r(1);
    r.Begin(px.data(), kRasterW, kRasterH, kRasterW, kRasterClear);
    const Vertex v[3] = {{p0, a, {}}, {p1, b, {}}, {p2, c, {}}};
    const uint32_t idx[3] = {0, 1, 2};
    r.Submit(v, 3, idx, 3, nullptr);
    r.Finish();
    return px;
}

int Painted(const std::vector<uint32_t>& px) {
    int n = 0;
    for (uint32_t p : px) n += p != kRasterClear;
    return n;
}
}  // namespace

// Coordinates far past the target: every float-to-int conversion stays defined (the sanitized builds
// trap otherwise), a triangle off the target paints nothing and one around it paints everything.
TEST(RenderRasterizer, HugeCoordinatesClampInsteadOfOverflowing) {
    const Color32 red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255};
    struct Case {
        const char* name;
        Vector2 p0, p1, p2;
        bool gradient;
        int painted;  // -1: the whole target
    } cases[] = {
        {"far right", {1e30f, -10}, {2e30f, -10}, {1.5e30f, 100}, false, 0},
        {"far right, shaded", {1e30f, -10}, {2e30f, -10}, {1.5e30f, 100}, true, 0},
        {"far left", {-2e30f, -10}, {-1e30f, -10}, {-1.5e30f, 100}, true, 0},
        {"around the target", {-1e8f, -1e8f}, {1e8f, -1e8f}, {0, 1e8f}, false, -1},
        {"around the target, shaded", {-1e8f, -1e8f}, {1e8f, -1e8f}, {0, 1e8f}, true, -1},
        {"area past the float range", {-3e38f, -3e38f}, {3e38f, -3e38f}, {0, 3e38f}, true, 0},
        {"sliver reaching far out", {0, 0}, {3e38f, 12}, {3e38f, 12.0001f}, true, -2},
        {"steep sliver", {5, -1e20f}, {5.0001f, 1e20f}, {5, 1e20f}, true, -2},
    };
    for (const Case& c : cases) {
        auto px = DrawOne(c.p0, c.p1, c.p2, red, c.gradient ? green : red, c.gradient ? blue : red);
        if (c.painted == -1)
            EXPECT_EQ(Painted(px), kRasterW * kRasterH) << c.name;
        else if (c.painted >= 0)
            EXPECT_EQ(Painted(px), c.painted) << c.name;
        else
            EXPECT_LT(Painted(px), kRasterW * kRasterH)
                << c.name;  // some pixels of a sliver, never whole rows
    }
}

// A line whose length overflows float still gets finite widths and its end colours: inf / inf once
// made the position along it NaN.
TEST(RenderRasterizer, LineLongerThanTheFloatRangeKeepsItsColours) {
    App app;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{-3e38f, 0}, {0, 0}, {3e38f, 0}});
    line->SetWidth(1);
    line->startColor = Color(1, 0, 0, 1);
    line->endColor = Color(0, 0, 1, 1);
    DrawList list(DrawSpace::World);
    line->Draw(list, {});
    ASSERT_EQ(list.triangleCount(), 4u);
    const auto& v = list.vertices();
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[0].color, (Color32{255, 0, 0, 255}));
    EXPECT_EQ(v[4].color, (Color32{0, 0, 255, 255}));
    EXPECT_EQ(v[2].color.r, v[2].color.b) << "half way";
    EXPECT_NEAR(v[4].position.y, 0.5f, 1e-4f);
}

// A textured quad far bigger than a 1080x1920 target (a zoom from close up): SDL's software
// triangles overflow their integer arithmetic on it and read outside the texture (a crash, or colours
// from elsewhere).
TEST(RenderSdlSoftware, HugeTexturedTrianglesSampleOnlyTheirTexture) {
    std::string error;
    auto backend = SdlRenderBackend::CreateOffscreen(1080, 1920, &error,
                                                     SdlRenderBackend::OffscreenRenderer::SdlSoftware);
    ASSERT_TRUE(backend) << error;
    const Color32 fill{200, 40, 40, 255};
    for (float half : {3000.0f, 60000.0f}) {
        DrawList list;
        const Vector2 c{540, 960};
        // Corners a little off a rectangle, so SDL cannot take it for a copy of the texture.
        const Vector2 corners[4] = {c + Vector2{-half, -half}, c + Vector2{half, -half * 0.9f},
                                    c + Vector2{half, half}, c + Vector2{-half * 0.9f, half}};
        list.DrawQuad(corners, Color::white(), Texture::Create(180, 320, fill));
        backend->BeginFrame(Color::FromBytes(0, 0, 0));
        backend->Draw(list, Matrix2D{});
        backend->EndFrame();
        auto frame = backend->ReadPixels();
        ASSERT_TRUE(frame);
        int wrong = 0;
        for (const Color32& p : frame->pixels()) wrong += !Near(p, fill, 2);
        EXPECT_EQ(wrong, 0) << half;
    }
}
