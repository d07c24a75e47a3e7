/*
 * Exercises materials, sprites, meshes and lines without opening a window: the tests read back
 * bounds, or have a component draw into a DrawList and inspect its vertices and triangles.
 * Rejected input is checked twice, by the returned value and by the messages a LogCapture collects
 * while it is in scope.
 */
#include <gtest/gtest.h>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Font.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

TEST(RenderComponents, MaterialIsPerRendererSharedMaterialIsShared) {
    App app;
    auto shared = std::make_shared<Material>("Outline", Color::red());
    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // Asking for material() gives this renderer an instance of its own, so the green reaches
    // neither the shared material nor b. Later edits of the shared one still show through b.
    a->material().color = Color::green();
    EXPECT_EQ(shared->color, Color::red());
    EXPECT_EQ(b->currentMaterial().color, Color::red());
    EXPECT_EQ(a->currentMaterial().color, Color::green());
    EXPECT_EQ(a->sharedMaterial().get(), &a->material())
        << "the instance replaces the shared one for its renderer";
    shared->color = Color::blue();
    EXPECT_EQ(b->currentMaterial().color, Color::blue());

    LogCapture log;
    a->SetSortingLayerName("Blocks");
    // An unknown layer name is refused with a warning and the renderer stays on its previous
    // layer.
    a->SetSortingLayerName("NoSuchLayer");
    EXPECT_EQ(a->sortingLayerName(), "Blocks");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "NoSuchLayer"));
}

TEST(RenderComponents, SpriteBoundsFollowDrawModeTransformAndPivot) {
    App app;
    auto tex = Texture::Create(64, 32);
    auto sprite = Sprite::Create(tex, Rect(0, 0, 64, 32), {0, 0}, 32);  // 2 x 1 units, pivot bottom-left
    ASSERT_TRUE(sprite);
    GameObject* go = GameObject::Create("Wall");
    go->transform()->SetPosition({10, 0});
    go->transform()->SetLocalScale({2, 1, 1});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->SetSprite(sprite);
    // The sprite reaches 2 units right of its pivot, and the x scale of 2 makes that 4: from 10 to
    // 14.
    Bounds b = sr->bounds();
    EXPECT_FLOAT_EQ(b.min().x, 10);
    EXPECT_FLOAT_EQ(b.max().x, 14);
    EXPECT_FLOAT_EQ(b.size().y, 1);
    sr->flipX = true;  // mirrored about the pivot
    EXPECT_FLOAT_EQ(sr->bounds().min().x, 6);
    EXPECT_FLOAT_EQ(sr->bounds().max().x, 10);
    sr->flipX = false;

    sr->drawMode = SpriteDrawMode::Tiled;
    // In tiled mode this size replaces the sprite's own 2 x 1 and is still scaled by the
    // transform, so the width is 5 * 2 = 10.
    sr->size = {5, 1.5f};
    EXPECT_FLOAT_EQ(sr->bounds().size().x, 10);
    DrawList list(DrawSpace::World);
    sr->Draw(list, {});
    EXPECT_EQ(list.triangleCount(), 2u * 3 * 2) << "3 columns (2 + 2 + 1) by 2 rows (1 + 0.5)";
    float maxU = 0;
    for (const Vertex& v : list.vertices()) maxU = std::max(maxU, v.uv.x);
    // Repeats are separate quads whose u stays within one tile, not one quad with u running past
    // 1.
    EXPECT_FLOAT_EQ(maxU, 1);
}

TEST(RenderComponents, BadResourcesAreRejectedWithAnError) {
    LogCapture log;
    EXPECT_EQ(Texture::Create(0, 5), nullptr);
    EXPECT_EQ(Texture::FromPixels(2, 2, std::vector<Color32>(3)), nullptr);
    EXPECT_EQ(Texture::LoadPNG("/no/such/file.png"), nullptr);
    auto tex = Texture::Create(8, 8);
    // 4 + 8 = 12 reaches past the 8 texel edge. The next call fails on its zero pixels per unit.
    EXPECT_EQ(Sprite::Create(tex, Rect(4, 4, 8, 8)), nullptr);
    EXPECT_EQ(Sprite::Create(tex, Rect(0, 0, 8, 8), {0.5f, 0.5f}, 0), nullptr);
    EXPECT_EQ(Sprite::Create(nullptr), nullptr);
    EXPECT_EQ(Font::Load("/no/such/font.ttf"), nullptr);

    Mesh mesh;
    mesh.SetVertices({{0, 0}, {1, 0}, {0, 1}});
    EXPECT_TRUE(mesh.SetTriangles({0, 1, 2}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1, 3}));
    EXPECT_FALSE(mesh.SetTriangles({0, 1}));
    EXPECT_EQ(mesh.triangles().size(), 3u) << "a rejected list leaves the old one";
    EXPECT_FLOAT_EQ(mesh.Area(), 0.5f);
    // Three textures, three sprites, one font and two triangle lists make nine; the valid calls in
    // between must log nothing.
    EXPECT_EQ(log.lines().size(), 9u) << "one error per bad input";
    for (const auto& l : log.lines()) EXPECT_EQ(l.level, LogLevel::Error) << l.text;
}

TEST(RenderComponents, LineRendererBuildsAStripThroughItsPoints) {
    App app;
    auto* line = GameObject::Create("Line")->AddComponent<LineRenderer>();
    line->SetPositions({{0, 0}, {4, 0}, {4, 4}});
    line->SetWidth(0.5f);
    DrawList list(DrawSpace::World);
    line->Draw(list, {});
    // Two segments with two triangles each.
    EXPECT_EQ(list.triangleCount(), 4u);
    Bounds b = line->bounds();
    EXPECT_FLOAT_EQ(b.min().x, -0.25f);
    EXPECT_FLOAT_EQ(b.max().y, 4.25f);
    // The mitred corner lies on the diagonal through (4, 0), half a width out on each side.
    const auto& v = list.vertices();
    // Vertices come in pairs, one pair per point with the left side first, so 2 and 3 belong to
    // the corner.
    EXPECT_NEAR(v[2].position.x, 3.75f, 1e-4f);
    EXPECT_NEAR(v[2].position.y, 0.25f, 1e-4f);
    EXPECT_NEAR(v[3].position.x, 4.25f, 1e-4f);
    EXPECT_NEAR(v[3].position.y, -0.25f, 1e-4f);
}
