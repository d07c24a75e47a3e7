/*
 * Checks how a box is cut into fragments and what happens when it blows up. Cut points in the
 * record become polygons and hidden fragment blocks at load time. The explosion later only shows
 * these, frees them from the bomb and gives them speed. The first tests look at the geometry right
 * after loading, and the last plays a level until the player lands on the bomb.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameSettings.h"
#include "game/Game/ExplodePartsController.h"
#include "game/Game/LineMesher.h"
#include "game/Game/ShapeMesh.h"
#include "tests/game/blocks/BlockTestLevels.h"

using namespace Sparkwell::Game;
using blocktest::Points;
using engine::Vector2;
using engine::Vector3;
using playtest::Box;

namespace {
// A 4 x 4 box around its centre, so its sides lie at -2 and 2 and its area is 16. Cut points are
// relative to that centre.
nlohmann::json Bomb(float x, float y, std::vector<std::pair<float, float>> cuts) {
    return Box(x, y, 4, 4,
               {{"useExplode", true}, {"explodePoints", Points(std::move(cuts))}, {"colorIdx", 2}});
}

// Shoelace formula; the modulo joins the last corner to the first. Taking the absolute value makes
// the direction of the corners irrelevant, and an empty polygon gives 0.
float Area(const std::vector<Vector3>& poly) {
    float a = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vector3 &p = poly[i], &q = poly[(i + 1) % poly.size()];
        a += p.x * q.y - q.x * p.y;
    }
    return std::fabs(a) / 2;
}

class ExplodeSession : public BlockSession {};
}  // namespace

// Each cut runs from its point straight away from the centre to the box edge: (1, -0.5) reaches it
// at (2, -1). Three cuts give three outer pieces and the triangle between the points.
TEST_F(ExplodeSession, ClockwiseCutPointsTileTheBombIntoWaitingFragments) {
    auto* bomb = One(Bomb(0, 0, {{0, 1}, {1, -0.5f}, {-1, -0.5f}}));
    ASSERT_TRUE(bomb && bomb->explodeController);
    ExplodePartsController* ec = bomb->explodeController.get();
    EXPECT_EQ(ec->gameObject()->name, "ExplodeParts");
    const std::vector<std::vector<Vector2>> want = {
        {{2, -1}, {1, -0.5f}, {0, 1}, {0, 2}, {2, 2}},
        {{-2, -1}, {-1, -0.5f}, {1, -0.5f}, {2, -1}, {2, -2}, {-2, -2}},
        {{0, 2}, {0, 1}, {-1, -0.5f}, {-2, -1}, {-2, 2}},
        {{0, 1}, {1, -0.5f}, {-1, -0.5f}},
    };
    ASSERT_EQ(ec->allPolys.size(), want.size());
    ASSERT_EQ(ec->parts.size(), want.size());
    for (size_t j = 0; j < want.size(); ++j) {
        SCOPED_TRACE(j);
        const auto& poly = ec->allPolys[j];
        ASSERT_EQ(poly.size(), want[j].size());
        Vector2 mean;
        for (size_t i = 0; i < poly.size(); ++i) {
            EXPECT_NEAR(poly[i].x, want[j][i].x, 1e-5f);
            EXPECT_NEAR(poly[i].y, want[j][i].y, 1e-5f);
            mean += want[j][i];
        }
        // For the first piece the sums are 5 and 3.5 over five corners, so the mean is (1, 0.7)
        // and its first corner (2, -1) becomes (1, -1.7).
        mean = mean / static_cast<float>(poly.size());
        // Each fragment sits at its polygon's mean with the corners centred on it.
        BlockController* part = ec->parts[j].get();
        EXPECT_TRUE(part->isExplosionPart);
        EXPECT_EQ(part->shape, ShapeType::Polygon);
        EXPECT_EQ(part->colorIdx, 2);
        EXPECT_EQ(part->transform()->parent(), ec->partsPivot.get());
        EXPECT_NEAR(part->transform()->localPosition().x, mean.x, 1e-5f);
        EXPECT_NEAR(part->transform()->localPosition().y, mean.y, 1e-5f);
        auto corners = part->shapeMesh->GetPolygonPoints();
        ASSERT_EQ(corners.size(), poly.size());
        EXPECT_NEAR(corners[0].x, want[j][0].x - mean.x, 1e-5f);
        EXPECT_NEAR(corners[0].y, want[j][0].y - mean.y, 1e-5f);
        EXPECT_FALSE(part->gameObject()->activeInHierarchy());  // hidden until the explosion
    }
    // Pieces that overlap or leave a gap would change the sum from the box's 4 x 4 = 16.
    float total = 0;
    for (auto& p : ec->allPolys) total += Area(p);
    EXPECT_NEAR(total, 16, 1e-4f);

    EXPECT_TRUE(bomb->IsBomb());
    EXPECT_EQ(level()->explodeParts.size(), 4u);
    EXPECT_EQ(bomb->polyDots.size(), 4u + 3u * 2);  // corners, then each cut's two ends
    auto outline = bomb->lineMesher->mf->mesh();
    EXPECT_EQ(outline->vertexCount(), (4 + 3 + 3) * 4);
    auto saved = bomb->SaveBlock();
    ASSERT_EQ(saved.explodePoints.size(), 3u);
    EXPECT_EQ(saved.explodePoints[1], Vector2(1, -0.5f));
}

TEST_F(ExplodeSession, TwoCutPointsGiveTwoPiecesCoveringTheBox) {
    // Cuts ending on different sides, and both on the top side (the second piece then goes all round).
    for (auto cuts : {std::vector<std::pair<float, float>>{{0, 1}, {0, -1}},
                      std::vector<std::pair<float, float>>{{-0.5f, 1}, {0.5f, 1}}}) {
        // Loads a new level on each pass, so the bomb of the pass before must not be used any
        // more.
        auto* bomb = One(Bomb(0, 0, cuts));
        ASSERT_TRUE(bomb && bomb->explodeController);
        auto& polys = bomb->explodeController->allPolys;
        ASSERT_EQ(polys.size(), 2u);
        EXPECT_NEAR(Area(polys[0]) + Area(polys[1]), 16, 1e-4f);
        EXPECT_EQ(bomb->explodeController->parts.size(), 2u);
    }
}

// The point (0, 0) has no direction from the centre and (3, 0) lies beyond the side at 2. That
// leaves one usable point, and a bomb needs at least two.
TEST_F(ExplodeSession, UnusableCutPointsAreSkippedAndTooFewMakeNoBomb) {
    // Has to exist before the level loads, because the warnings are logged while the block is
    // built.
    engine::LogCapture log;
    auto* bomb = One(Bomb(0, 0, {{0, 0}, {3, 0}, {0, 1}}));
    ASSERT_TRUE(bomb && bomb->explodeController);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "centre"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "outside"));
    EXPECT_TRUE(bomb->explodeController->allPolys.empty());
    EXPECT_TRUE(bomb->explodeController->parts.empty());
    EXPECT_FALSE(bomb->IsBomb());
    // A direction taken from the centre point would divide by zero, so this makes sure no such
    // value reached a dot.
    for (auto& d : bomb->polyDots) {
        Vector3 p = d->transform()->localPosition();
        EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
    }
    // A box has corners 0 to 3, so 4 is out of range and must give the zero point and a logged
    // error.
    EXPECT_EQ(bomb->explodeController->GetCornerPoint(4), Vector2(0, 0));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Invalid corner idx"));
    // A plain box from now on: lighting it starts no explosion.
    bomb->Collide(true);
    session->Step(90);
    EXPECT_TRUE(bomb->gameObject()->activeSelf());
}

TEST_F(ExplodeSession, LandingOnABombReleasesThePlayerAndFlingsTheLitFragmentsOutwards) {
    Load(playtest::Level(0, 4, {Bomb(0, 0, {{0, 1}, {1, -0.5f}, {-1, -0.5f}})}));
    BlockController* bomb = level()->blocks[0].get();
    session->AddTap('R', 0.5);
    engine::LogCapture log;
    // The frame limit ends the loop if the player never lands, and the check below then fails
    // instead of hanging.
    for (int frame = 0; frame < 240 && player()->parentBlock() != bomb; ++frame) session->Step(1);
    ASSERT_EQ(player()->parentBlock(), bomb);
    ASSERT_TRUE(log.Contains("Play delayed explosion animation"));
    EXPECT_TRUE(bomb->IsLit());

    // Kept from before the explosion as the fixed point for offsets and distances.
    const Vector3 centre = bomb->transform()->position();
    // Steps one frame at a time to stop in the very frame of the explosion. A frame later the
    // fragments would have moved, and their offsets would no longer match their speeds.
    for (int frame = 0; frame < 120 && bomb->gameObject()->activeSelf(); ++frame) session->Step(1);
    ASSERT_FALSE(bomb->gameObject()->activeSelf());
    EXPECT_EQ(player()->transform()->parent(), nullptr);
    for (auto& part : level()->explodeParts) {
        ASSERT_TRUE(part);
        EXPECT_TRUE(part->IsLit());
        EXPECT_TRUE(part->gameObject()->activeInHierarchy());
        // The fragments hang under the level now, as children of the switched-off bomb would be
        // inactive too.
        EXPECT_EQ(part->transform()->parent(), level()->transform());
        // Set in the explosion frame: ten times the fragment's offset from the bomb's centre.
        Vector2 offset = part->transform()->position() - centre;
        Vector2 v = part->rb2d()->velocity();
        EXPECT_NEAR(v.x, offset.x * 10, 1e-3f);
        EXPECT_NEAR(v.y, offset.y * 10, 1e-3f);
    }
    // Only the landing gave points; the fragments give none.
    EXPECT_EQ(Sparkwell::Data::GameDataBase::PlayerData().ingamePoints(),
              Sparkwell::Data::GameSettings::Block().pointsPlayerLightsUp);
    session->Step(30);
    float spread = 0;
    for (auto& part : level()->explodeParts)
        spread += Vector2::Distance(part->transform()->position(), centre);
    // The distances start at about 3.6 in all: 1.22 twice, 1.17, and 0 for the middle triangle,
    // which gets no speed. Passing 6 therefore takes real movement by the outer three.
    EXPECT_GT(spread, 4 * 1.5f);  // they fly apart
}
