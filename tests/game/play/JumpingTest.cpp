#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/Wall.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

using namespace Sparkwell::Game;

namespace {
// Records the player's velocity in the fixed step in which a jump was applied (before gravity).
class JumpProbe : public engine::Behaviour {
public:
    engine::Ref<PlayerController> player;
    std::vector<engine::Vector2> jumpVelocities;
    int lastRemaining = -1;
    void FixedUpdate() override {
        if (!player || !player->body()) return;
        if (player->jumpsRemaining() < lastRemaining && player->body()->simulated())
            jumpVelocities.push_back(player->body()->velocity());
        lastRemaining = player->jumpsRemaining();
    }
};
}  // namespace

TEST_F(PlaySession, FirstTapBringsThePlayerInAndItLandsOnTheBlockBelow) {
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1)}));
    auto o = RunTo(0.4);
    EXPECT_FALSE(player()->canInteract);  // waits for the first tap
    session->AddTap('R', 0.5);
    o = RunTo(3);
    EXPECT_TRUE(player()->canInteract);
    EXPECT_EQ(player()->parentBlock(), level()->blocks[0].get());
    EXPECT_NEAR(o.playerY, 1.0f, 0.02f);  // resting on the block's top, radius 0.5
    EXPECT_EQ(o.lit, 1);
    EXPECT_EQ(o.points, Sparkwell::Data::GameSettings::Block().pointsPlayerLightsUp);
}

TEST_F(PlaySession, JumpStartsAtJumpPowerAndTwoJumpsThenTheLabel) {
    Load(playtest::Level(
        0, 3,
        {playtest::Box(0, 0, 3, 1), playtest::Box(30, 0, 3, 1)}));  // the far block keeps the level open
    auto* probe = engine::GameObject::Create("probe")->AddComponent<JumpProbe>();
    probe->player = player();
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,L@2.3,R@2.6", err));
    RunTo(2.7);
    ASSERT_EQ(probe->jumpVelocities.size(), 2u);
    EXPECT_FLOAT_EQ(probe->jumpVelocities[0].x, 7.2f);
    EXPECT_FLOAT_EQ(probe->jumpVelocities[0].y, 18.0f);
    EXPECT_FLOAT_EQ(probe->jumpVelocities[1].x, -7.2f);  // the air jump goes the tapped way
    EXPECT_EQ(player()->jumpsRemaining(), 0);
    ASSERT_TRUE(player()->jumpMaxText);
    EXPECT_TRUE(player()->jumpMaxText->gameObject()->activeSelf());  // third tap: no jumps left
}

TEST_F(PlaySession, LandingRestoresJumpsAndLightsTheNextBlock) {
    Load(playtest::Level(0, 3,
                         {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1), playtest::Box(14, 0, 3, 1)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,R@3.5", err));
    auto o = RunTo(8);
    EXPECT_TRUE(o.won);
    EXPECT_EQ(o.state, "Win");
    EXPECT_EQ(o.lit, 3);
    EXPECT_EQ(o.jumps, 2);
    EXPECT_EQ(o.points, 3 * Sparkwell::Data::GameSettings::Block().pointsPlayerLightsUp);
    EXPECT_EQ(player()->jumpsRemaining(), player()->jumpsAmmount);
}

TEST_F(PlaySession, WallStopsJumpsTowardsItAndAllowsJumpsAway) {
    // A tall wall right of the start block: the first jump lands on its left face.
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(-7, 0, 3, 1)},
                         {playtest::WallAt(3.5, 4, 1, 12)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2", err));
    RunTo(2.6);
    ASSERT_NE(player()->lastWallTouched(), nullptr);
    EXPECT_EQ(player()->transform()->parent(), player()->lastWallTouched()->transform());
    EXPECT_EQ(player()->blockedJumpDirection(), 1);  // the wall is on the right
    float x = player()->transform()->position().x;
    session->AddTap('R', 3.0);
    RunTo(3.3);
    EXPECT_NEAR(player()->transform()->position().x, x, 1e-4);  // "CantJump": still on the wall
    session->AddTap('L', 3.5);
    RunTo(3.8);
    EXPECT_EQ(player()->transform()->parent(), nullptr);
    EXPECT_LT(player()->transform()->position().x, x - 1);
}

TEST_F(PlaySession, JumpFromABlockMovingUpCarriesItsSpeed) {
    nlohmann::json lift = {{"useMove", true}, {"direction", {{"x", 0}, {"y", 3}}}};
    nlohmann::json sink = {{"useMove", true}, {"direction", {{"x", 0}, {"y", -3}}}};
    for (auto [extra, expectedY] : {std::pair{lift, 21.0f}, std::pair{sink, 18.0f}}) {
        session.reset();  // one app at a time
        session = std::make_unique<app::LevelSession>();
        Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1, extra), playtest::Box(30, 0, 3, 1)}));
        auto* probe = engine::GameObject::Create("probe")->AddComponent<JumpProbe>();
        probe->player = player();
        std::string err;
        ASSERT_TRUE(session->SetTaps("R@0.5,R@1.8", err));
        RunTo(2.0);
        ASSERT_EQ(probe->jumpVelocities.size(), 1u);
        EXPECT_NEAR(probe->jumpVelocities[0].y, expectedY, 1e-3);
    }
}

TEST_F(PlaySession, UntouchedMovingBlockNeverMoves) {
    Load(playtest::Level(
        0, 3,
        {playtest::Box(0, 0, 3, 1),
         playtest::Box(8, 5, 2, 1, {{"useMove", true}, {"direction", {{"x", 1}, {"y", 0}}}})}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    RunTo(4);
    EXPECT_FLOAT_EQ(level()->blocks[1]->transform()->position().x, 8.0f);
    EXPECT_FALSE(level()->blocks[1]->isMoving);
}

// Most play tests run a bare level without the game scene; a jump out of a force field must fly
// there exactly as in the game, or those tests would judge flights the game never flies.
TEST_F(PlaySession, FieldFlightIsTheSameWithAndWithoutTheGameScene) {
    const std::pair<float, float> fields[] = {{2.5f, -10}, {3, 25}};
    for (auto [radius, power] : fields) {
        SCOPED_TRACE("field radius " + std::to_string(radius) + " power " + std::to_string(power));
        std::vector<engine::Vector3> paths[2];
        for (bool flow : {false, true}) {
            app::LevelSession::Options start;
            start.gameFlow = flow;
            session = std::make_unique<app::LevelSession>(start);
            nlohmann::json field = {
                {"useEffector", true}, {"effectorRadius", radius}, {"effectorPower", power}};
            Load(playtest::Level(0, 4, {playtest::Box(0, 0, 4, 1, field), playtest::Box(30, -30, 2, 1)}));
            std::string err;
            ASSERT_TRUE(session->SetTaps("R@0.51,R@1.5,R@1.8", err)) << err;
            session->StepUntil(1.45);
            for (int frame = 0; frame < 45; ++frame) {
                session->Step();
                paths[flow].push_back(player()->transform()->position());
            }
        }
        // It leaves the pad and keeps flying.
        EXPECT_GT(paths[0].back().y, paths[0].front().y + 2);
        for (size_t i = 0; i < paths[0].size(); ++i) {
            EXPECT_NEAR(paths[0][i].x, paths[1][i].x, 1e-4) << "frame " << i;
            EXPECT_NEAR(paths[0][i].y, paths[1][i].y, 1e-4) << "frame " << i;
        }
    }
}
