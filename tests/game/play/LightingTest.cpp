/*
 * Checks how a level document becomes blocks, walls and stars, and how light and points travel
 * between blocks. Light starts from a player landing or a direct Collide call, passes on through
 * touching blocks or joints, and earns points according to who lit the block. The tests that
 * subscribe or attach joints do so before the session steps on, since later light depends on those
 * links.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/Wall.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

using namespace Sparkwell::Game;

namespace {
int Points() { return Sparkwell::Data::GameDataBase::PlayerData().ingamePoints(); }
}  // namespace

TEST_F(PlaySession, LevelBuildsTheDocumentsObjects) {
    // The second block has an empty name, which falls back to "Block". Its centre is at y -3 and
    // it is 2 high, so its bottom is -4, below the wall's bottom at 0 - 6 / 2 = -3.
    nlohmann::json stars = nlohmann::json::array({{{"x", 2}, {"y", 4}}, {{"x", 5}, {"y", 6}}});
    Load(playtest::Level(
        1, 3, {playtest::Box(0, 0, 3, 1, {{"name", "First"}}), playtest::Box(6, -3, 2, 2, {{"name", ""}})},
        {playtest::WallAt(10, 0, 1, 6)}, {{"starData", stars}}));
    session->Step(1);
    ASSERT_EQ(level()->blocks.size(), 2u);
    EXPECT_EQ(level()->blocks[0]->gameObject()->name, "First");
    EXPECT_EQ(level()->blocks[1]->gameObject()->name, "Block");
    EXPECT_FLOAT_EQ(level()->blocks[1]->transform()->position().y, -3);
    ASSERT_EQ(level()->walls.size(), 1u);
    EXPECT_EQ(level()->walls[0]->gameObject()->name, "Wall");
    EXPECT_EQ(level()->stars.size(), 2u);
    EXPECT_EQ(level()->GetSpawnedStars().size(), 2u);
    EXPECT_FLOAT_EQ(level()->GetSpawnedStars()[1]->transform()->position().x, 5);
    EXPECT_EQ(level()->gameObject()->name, "Test");
    // The lowest bottom is the wall's (-3) and the second block's (-4): -4 - killPlayerY.
    EXPECT_FLOAT_EQ(level()->lowestY, -4 - Sparkwell::Data::GameSettings::Player().killPlayerY);
    EXPECT_FLOAT_EQ(player()->transform()->position().x, 1);
}

TEST_F(PlaySession, LightSpreadsThroughTouchingBlocksDepthFirst) {
    // Three kinematic blocks edge to edge, and one apart.
    Load(playtest::Level(0, 3,
                         {playtest::Box(0, 0, 3, 1), playtest::Box(3, 0, 3, 1), playtest::Box(6, 0, 3, 1),
                          playtest::Box(20, 0, 3, 1)}));
    // Counts the events of each block, while order takes a block only on its first event, so the
    // repeated raise does not add it twice.
    std::vector<int> events(4, 0);
    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
        level()->blocks[i]->OnLitStateChanged.Subscribe([&, i] {
            if (events[i]++ == 0) order.push_back(i);
        });
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    RunTo(3);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(events, (std::vector<int>{2, 2, 2, 0}));  // each lit block raises its event twice
    const auto& bs = Sparkwell::Data::GameSettings::Block();
    // The player lights only block 0; blocks 1 and 2 are lit by their neighbours and earn the
    // block rate. Block 3 stays dark and adds nothing.
    EXPECT_EQ(Points(), bs.pointsPlayerLightsUp + 2 * bs.pointsBlockLightsUp);
}

TEST_F(PlaySession, JointsSpreadLightOneWay) {
    Load(playtest::Level(
        0, 3, {playtest::Box(-10, 0, 2, 1), playtest::Box(10, 0, 2, 1), playtest::Box(30, 0, 2, 1)}));
    // The blocks are 2 wide with centres 20 apart, so they cannot light each other by touch and
    // the joint is the only link between A and B.
    BlockController* a = level()->blocks[0].get();
    BlockController* b = level()->blocks[1].get();
    auto* joint = a->gameObject()->AddComponent<engine::FixedJoint2D>();
    joint->SetConnectedBody(b->rb2d());
    a->joints = {joint};  // as a template that carries the joint would have it
    session->Step(1);     // first frame: the joint subscription
    a->Collide(true);
    EXPECT_TRUE(a->IsLit());
    EXPECT_FALSE(b->IsLit());  // A's joint points to B, so B does not hear A
    b->Collide(true);
    EXPECT_TRUE(b->IsLit());

    // From the other side: lighting B lights A.
    session.reset();  // one app at a time
    session = std::make_unique<app::LevelSession>();
    Load(playtest::Level(
        0, 3, {playtest::Box(-10, 0, 2, 1), playtest::Box(10, 0, 2, 1), playtest::Box(30, 0, 2, 1)}));
    // The old pointers belonged to the level that went with the previous session, so both blocks
    // are fetched again.
    a = level()->blocks[0].get();
    b = level()->blocks[1].get();
    joint = a->gameObject()->AddComponent<engine::FixedJoint2D>();
    joint->SetConnectedBody(b->rb2d());
    // The list must be filled before the first step, because that is when A subscribes to the body
    // its joint points to.
    a->joints = {joint};
    session->Step(1);
    b->Collide(true);
    EXPECT_TRUE(a->IsLit());
    EXPECT_FALSE(level()->blocks[2]->IsLit());
}

TEST_F(PlaySession, EachBlockGivesPointsOnce) {
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(20, 0, 3, 1)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    RunTo(2);
    BlockController* a = level()->blocks[0].get();
    const auto& bs = Sparkwell::Data::GameSettings::Block();
    EXPECT_EQ(Points(), bs.pointsPlayerLightsUp);
    // Collide reports whether it lit the block, so a second call returns false; neither it nor the
    // PlayerHit after it may change the points.
    EXPECT_FALSE(a->Collide(true));  // already lit
    a->PlayerHit();
    EXPECT_EQ(Points(), bs.pointsPlayerLightsUp);
    a->SetIsExplosionPart();
    level()->blocks[1]->SetIsExplosionPart();
    level()->blocks[1]->Collide(true);  // a fragment earns nothing
    EXPECT_EQ(Points(), bs.pointsPlayerLightsUp);
}
