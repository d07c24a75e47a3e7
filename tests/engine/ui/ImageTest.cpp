/*
 * Checks the shape an image draws when filled radially, horizontally or vertically, and when it
 * preserves its sprite's aspect. Each test configures one shared image and builds its mesh
 * directly, without running a frame. The triangles are reduced to a total area and a centroid, so
 * the tests pin down how much is drawn and where without depending on how the mesh is split up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

struct MeshStats {
    float area = 0;
    Vector2 centroid;
};

// Sums triangle areas and averages their centroids weighted by area. Overlapping triangles count
// twice, so an overlap shows up as too much area. An empty mesh gives area 0 and leaves the
// centroid at its default.
MeshStats Measure(const std::vector<Vertex>& v, const std::vector<uint32_t>& idx) {
    MeshStats s;
    Vector2 weighted;
    // Written as i + 2 < size because size() - 2 would wrap around for an empty index list.
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        Vector2 a = v[idx[i]].position, b = v[idx[i + 1]].position, c = v[idx[i + 2]].position;
        // The absolute value makes the result independent of the winding order.
        float area = std::fabs(Vector2::Cross(b - a, c - a)) * 0.5f;
        s.area += area;
        weighted += (a + b + c) * (area / 3);
    }
    if (s.area > 0) s.centroid = weighted / s.area;
    return s;
}

// A 200 x 200 image centred on its pivot: local x and y run from -100 to 100.
class UIImage : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas");
        image = UiBuilder::CreateImage("Ring", canvas->transform(), Color::white(), {200, 200});
        image->type = Image::Type::Filled;
    }
    // Leaves fillAmount changed on the shared image; the other fill settings must be set before
    // the call.
    MeshStats Fill(float amount) {
        image->fillAmount = amount;
        std::vector<Vertex> v;
        std::vector<uint32_t> idx;
        image->BuildMesh(v, idx, Color::white());
        return Measure(v, idx);
    }
    Canvas* canvas = nullptr;
    Image* image = nullptr;
};

TEST_F(UIImage, RadialFillFromTheTopSweepsClockwiseOrNot) {
    image->fillMethod = Image::FillMethod::Radial360;
    image->fillOrigin = Image::RadialTop;
    struct Case {
        bool clockwise;
        float amount;
        float area;
        Vector2 centroid;
    };
    // The triangle (0,0), (0,100), (100,100) has its centroid at (100/3, 200/3) and an area of
    // 5000, an eighth of the square.
    const float q = 100.0f / 3;  // centroid offset of a half square
    const Case cases[] = {
        {true, 0.25f, 10000, {50, 50}},    // the top-right quarter
        {false, 0.25f, 10000, {-50, 50}},  // the top-left quarter
        {true, 0.5f, 20000, {50, 0}},      // the right half
        {true, 0.125f, 5000, {q, 2 * q}},  // the triangle up to the top-right corner
        {true, 1.0f, 40000, {0, 0}},      {true, 0.0f, 0, {0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "amount " << c.amount << (c.clockwise ? " cw" : " ccw"));
        image->fillClockwise = c.clockwise;
        MeshStats s = Fill(c.amount);
        EXPECT_NEAR(s.area, c.area, 1);
        EXPECT_NEAR(s.centroid.x, c.centroid.x, 0.5f);
        EXPECT_NEAR(s.centroid.y, c.centroid.y, 0.5f);
    }
    // The countdown ring drops in thirteenths: area grows with the amount, never overshoots.
    float last = -1;
    // Starting from -1 lets the empty fill, with area 0, pass the strict comparison too. The
    // direction is still clockwise from the last case.
    for (int i = 0; i <= 13; ++i) {
        float a = Fill(i / 13.0f).area;
        EXPECT_GT(a, last);
        EXPECT_LE(a, 40000.5f);
        last = a;
    }
    // Out-of-range amounts are clamped.
    EXPECT_NEAR(Fill(1.7f).area, 40000, 1);
    EXPECT_EQ(Fill(-0.3f).area, 0);
}

TEST_F(UIImage, HorizontalAndVerticalFillsCropFromTheirOrigin) {
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = Image::Left;
    MeshStats s = Fill(0.3f);
    // 30 % of 200 is a bar 60 wide from x -100 to -40: area 60 x 200, centre -70. From the right
    // the centre mirrors to 70.
    EXPECT_NEAR(s.area, 12000, 1);
    EXPECT_NEAR(s.centroid.x, -70, 0.01f);
    image->fillOrigin = Image::Right;
    EXPECT_NEAR(Fill(0.3f).centroid.x, 70, 0.01f);
    image->fillMethod = Image::FillMethod::Vertical;
    image->fillOrigin = Image::Top;
    EXPECT_NEAR(Fill(0.5f).centroid.y, 50, 0.01f);

    // The texture is cropped with the shape: the bar shows the left 30 % of the sprite.
    image->sprite = Sprite::Create(Texture::Create(64, 32), 100);
    image->fillMethod = Image::FillMethod::Horizontal;
    image->fillOrigin = Image::Left;
    image->fillAmount = 0.3f;
    std::vector<Vertex> v;
    std::vector<uint32_t> idx;
    image->BuildMesh(v, idx, Color::white());
    float maxU = 0;
    for (auto& vx : v) maxU = std::max(maxU, vx.uv.x);
    // A sprite squeezed into the bar instead of cropped would still reach u = 1.
    EXPECT_NEAR(maxU, 0.3f, 1e-5);
}

// A 2:1 sprite in a 200 x 200 rectangle is drawn 200 x 100, centred. The point tested for the
// pointer is 90 above the centre, outside the drawn half height of 50 but inside the rectangle's
// 100.
TEST_F(UIImage, PreserveAspectFitsTheSpriteInsideTheRectangle) {
    image->type = Image::Type::Simple;
    image->sprite = Sprite::Create(Texture::Create(100, 50), 100);  // 2:1
    image->preserveAspect = true;
    MeshStats s = Fill(1);
    EXPECT_NEAR(s.area, 200 * 100, 1);
    EXPECT_NEAR(s.centroid.y, 0, 1e-3);
    // It still takes the pointer over its whole rectangle.
    EXPECT_TRUE(image->Raycast({540, 960 + 90}));
}

}  // namespace
