#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "game/Data/GameDataBase.h"
#include "game/Game/BlockController.h"
#include "game/Game/ReviveZone.h"
#include "game/Game/WinConditionChecker.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

using namespace Sparkwell::Game;

TEST_F(PlaySession, LevelWithNoRequiredBlocksIsWonByTheFirstLitChange) {
    nlohmann::json optional = {{"mustBeListToWin", false}};
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1, optional), playtest::Box(7, 0, 3, 1, optional)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    auto o = RunTo(4);
    EXPECT_TRUE(o.won);
    EXPECT_EQ(o.lit, 1);
    // Lit changes after the win are ignored: no second raise of the level's event.
    int raised = 0;
    int token = WinConditionChecker::OnLitChanged.Subscribe([&] { ++raised; });
    level()->blocks[1]->DebugSetLit();
    WinConditionChecker::OnLitChanged.Unsubscribe(token);
    EXPECT_EQ(raised, 0);
}

TEST_F(PlaySession, OptionalBlockNeverBlocksTheWin) {
    Load(playtest::Level(
        0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(30, 0, 3, 1, {{"mustBeListToWin", false}})}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    auto o = RunTo(4);
    EXPECT_TRUE(o.won);
    EXPECT_FALSE(level()->blocks[1]->IsLit());
}

TEST_F(PlaySession, FallingBelowTheKillHeightFailsAndStoresCompletion) {
    LoadNumbered(playtest::Level(
        0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1), playtest::Box(14, 0, 3, 1)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,L@2", err));
    auto o = RunTo(8);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.failType, "falling");
    EXPECT_EQ(o.state, "Fail");
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_LT(o.playerY, level()->lowestY + 0.5f);
    EXPECT_FLOAT_EQ(level()->lowestY, -0.5f - 10.0f);  // lowest bottom minus killPlayerY
    EXPECT_EQ(Sparkwell::Data::GameDataBase::PlayerData().GetCompletionPercentage(1), 34);  // 1 of 3
}

TEST_F(PlaySession, CompletionPercentageRoundsUpAndKeepsTheBest) {
    std::vector<nlohmann::json> nine;
    for (int i = 0; i < 9; ++i) nine.push_back(playtest::Box(i * 7.0f, 0, 3, 1));
    struct Attempt {
        int lit, stored;
    };
    for (Attempt a : {Attempt{7, 78}, Attempt{5, 78}, Attempt{0, 78}}) {
        session.reset();  // one app at a time
        session = std::make_unique<app::LevelSession>();
        LoadNumbered(playtest::Level(0, 3, nine));
        RunTo(0.2);
        for (int i = 0; i < a.lit; ++i) level()->blocks[i]->DebugSetLit();
        player()->GameOver("falling");
        EXPECT_EQ(Sparkwell::Data::GameDataBase::PlayerData().GetCompletionPercentage(1), a.stored) << a.lit;
    }
}

TEST_F(PlaySession, FallingKillsEvenWhileProtected) {
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    RunTo(2);
    player()->ActivateReviveFeatures();
    ASSERT_TRUE(player()->isInvulnerable);
    session->AddTap('L', 2.2);
    auto o = RunTo(8);
    EXPECT_TRUE(o.failed);
    EXPECT_EQ(o.failType, "falling");
}

namespace {
nlohmann::json Zone(int mode, std::vector<std::pair<float, float>> pts, float sx, float sy) {
    nlohmann::json p = nlohmann::json::array();
    for (auto [x, y] : pts) p.push_back({{"x", x}, {"y", y}});
    return {{"positions", p}, {"mode", mode}, {"safeSpotPosition", {{"x", sx}, {"y", sy}}}};
}
}  // namespace

TEST_F(PlaySession, RevivePlacementFollowsZonesAndTheClosestFreeBlock) {
    // Start block A at 0; B (7) and C (14) unlit; B is marked doNotRevive.
    Load(playtest::Level(0, 3,
                         {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1, {{"doNotRevive", true}}),
                          playtest::Box(14, 0, 3, 1)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    RunTo(2);
    engine::Vector3 pos;
    EXPECT_TRUE(player()->CanRevive(pos, ReviveType::ClosestBlock));
    EXPECT_NEAR(pos.x, 14, 1e-4);  // B is skipped, C is the closest candidate
    EXPECT_NEAR(pos.y, 0.5f + 2, 1e-4);
    // The last-touched rule needs another block near the lit one: A has B within 10 units.
    EXPECT_TRUE(player()->CanRevive(pos, ReviveType::LastBlock));
    EXPECT_NEAR(pos.x, 0, 1e-4);
    player()->hasUsedRevive = true;
    EXPECT_FALSE(player()->CanRevive(pos, ReviveType::ClosestBlock));
}

TEST_F(PlaySession, ReviveZonesDecideFirst) {
    struct Case {
        int mode;
        bool allowed;
        float expectX;
    };
    for (Case c : {Case{0, true, 5}, Case{1, false, 0}}) {
        session.reset();  // one app at a time
        session = std::make_unique<app::LevelSession>();
        nlohmann::json zones =
            nlohmann::json::array({Zone(c.mode, {{-3, 0}, {3, 0}, {3, 6}, {-3, 6}}, 5, 4)});
        Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(14, 0, 3, 1)}, {},
                             {{"noReviveZonesData", zones}}));
        std::string err;
        ASSERT_TRUE(session->SetTaps("R@0.5", err));
        // The safe-spot marker shows only on a safe zone (the template is a safe zone).
        ASSERT_EQ(level()->reviveZones.size(), 1u);
        const auto& zone = level()->reviveZones[0];
        EXPECT_EQ(zone->safeSpot->gameObject()->activeSelf(), c.allowed) << c.mode;
        RunTo(2);  // resting at (0, 1), inside the zone
        engine::Vector3 pos;
        EXPECT_EQ(player()->CanRevive(pos, ReviveType::ClosestBlock), c.allowed) << c.mode;
        if (c.allowed) {
            EXPECT_NEAR(pos.x, c.expectX, 1e-4);
            EXPECT_NEAR(pos.y, 4 + 2, 1e-4);
        }
    }
}

TEST_F(PlaySession, OccupiedOrZonedCandidatesFallBackToTheLastTouchedRule) {
    // C's revive spot (14, 2.5) is inside a wall; D's block sits inside a zone, which fails the
    // closest-block search as a whole, so the last-touched rule decides.
    nlohmann::json zones = nlohmann::json::array({Zone(0, {{18, -2}, {22, -2}, {22, 2}, {18, 2}}, 20, 10)});
    Load(playtest::Level(0, 3,
                         {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1), playtest::Box(14, 0, 3, 1),
                          playtest::Box(20, 0, 3, 1)},
                         {playtest::WallAt(14, 2.5f, 2, 1)}, {{"noReviveZonesData", zones}}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err));
    RunTo(2);
    engine::Vector3 pos;
    EXPECT_TRUE(player()->GetRevivePosForLastTouchedBlock(pos));
    EXPECT_FALSE(player()->GetRevivePosForClosestBlock(pos));
    EXPECT_TRUE(player()->CanRevive(pos, ReviveType::ClosestBlock));
    EXPECT_NEAR(pos.x, 0, 1e-4);
}

TEST_F(PlaySession, SingleBlockIsNoReviveSpot) {
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1)}));
    RunTo(0.2);
    EXPECT_FALSE(player()->CanSpawnOnBlock(level()->blocks[0].get()));
}

TEST_F(PlaySession, ReviveGivesAProtectionPeriodWithUnlimitedJumps) {
    LoadNumbered(playtest::Level(
        0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1), playtest::Box(14, 0, 3, 1)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,L@2", err));
    auto o = RunTo(8);
    ASSERT_TRUE(o.failed);
    engine::Vector3 pos;
    ASSERT_TRUE(player()->CanRevive(pos, ReviveConfig::reviveType));
    Sparkwell::Data::GameDataBase::PlayerData().revivePosition = pos;
    level()->RevivePlayer();  // closest-block rule: the next tap brings the player in
    EXPECT_TRUE(level()->reviveOnTap);
    double t = o.seconds;
    session->AddTap('R', t + 0.1);
    session->Step(36);  // past the tap and the 0.1 s entrance delay; Run would stop at the failed state
    EXPECT_EQ(player()->state, PlayerController::State::Normal);
    EXPECT_TRUE(player()->isInvulnerable);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f);
    // Unlimited jumps while protected.
    for (int i = 0; i < 4; ++i) session->AddTap(i % 2 ? 'L' : 'R', t + 0.8 + i * 0.15);
    RunTo(t + 1.6);
    EXPECT_TRUE(player()->inifinteJumps);
    EXPECT_FALSE(player()->PlayerDead());
    // Five seconds of game time at half speed: ten seconds of real time.
    RunTo(t + 0.7 + 10.2);
    EXPECT_FALSE(player()->isInvulnerable);
    EXPECT_FALSE(player()->inifinteJumps);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), player()->PlayerDead() ? 0.0f : 1.0f);
    EXPECT_FALSE(player()->CanRevive(pos, ReviveType::ClosestBlock));  // one revive per level
}
