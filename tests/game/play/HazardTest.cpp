#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Material.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/BlackHoleController.h"
#include "game/Game/BlockController.h"
#include "game/Game/LineMesher.h"
#include "game/Game/PlayerDummy.h"
#include "game/Game/ReviveConfig.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

using namespace Sparkwell::Game;

namespace {
nlohmann::json SpikedSide() { return playtest::Spikes(true); }
}  // namespace

TEST_F(PlaySession, SpikesKillFlyingAndRidingPlayersUnlessTheyAreProtected) {
    struct Case {
        const char* name;
        bool riding;  // carried into the spikes on a moving block, else jumping onto them
        bool protectedAfterRevive;
    };
    for (Case c : {Case{"flying", false, false}, Case{"flying, protected", false, true},
                   Case{"riding", true, false}, Case{"riding, protected", true, true}}) {
        session.reset();  // one app at a time
        session = std::make_unique<app::LevelSession>();
        std::string doc;
        if (c.riding) {
            // The start block moves right once lit and carries the player into the spiked left side
            // of a tall block (a far block keeps the level from being won meanwhile).
            auto start = playtest::Box(0, 0, 3, 1, {{"useMove", true}, {"direction", {{"x", 3}, {"y", 0}}}});
            doc = playtest::Level(0, 3,
                                  {start, playtest::Box(7, 1.5f, 1, 4, {{"leftSpikes", SpikedSide()}}),
                                   playtest::Box(40, 0, 3, 1)});
        } else {
            doc = playtest::Level(
                0, 3,
                {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1, {{"topSpikes", SpikedSide()}}),
                 playtest::Box(14, 0, 3, 1)});
        }
        Load(doc);
        session->AddTap('R', 0.5);
        if (!c.riding) session->AddTap('R', 2);
        RunTo(1.9);
        ASSERT_TRUE(player()->transform()->parent()) << c.name;  // on the start block
        if (c.protectedAfterRevive) player()->ActivateReviveFeatures();
        auto o = RunTo(c.riding ? 5 : 4);
        if (c.protectedAfterRevive) {
            EXPECT_FALSE(o.failed) << c.name;
            EXPECT_TRUE(player()->isInvulnerable) << c.name;
        } else {
            EXPECT_TRUE(o.failed) << c.name;
            EXPECT_EQ(o.failType, "Spikes") << c.name;
            EXPECT_EQ(c.riding, player()->transform()->parent() != nullptr) << c.name;
        }
        if (!c.riding && !c.protectedAfterRevive) EXPECT_FALSE(level()->blocks[1]->IsLit()) << c.name;
    }
}

TEST_F(PlaySession, ASpikedReviveCandidateWhoseDownwardRayMeetsSpikesIsSkipped) {
    // B (7) is the closest unlit block, with spikes on top: the ray down from its revive spot meets
    // them. C (14) is next. Without spikes on B, B is chosen.
    for (bool spiked : {true, false}) {
        session.reset();
        session = std::make_unique<app::LevelSession>();
        nlohmann::json b =
            spiked ? playtest::Box(7, 0, 3, 1, {{"topSpikes", SpikedSide()}}) : playtest::Box(7, 0, 3, 1);
        Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), b, playtest::Box(14, 0, 3, 1)}));
        session->AddTap('R', 0.5);
        RunTo(2);
        ASSERT_EQ(level()->blocks[1]->HasSpikes(), spiked);
        engine::Vector3 pos;
        ASSERT_TRUE(player()->GetRevivePosForClosestBlock(pos)) << spiked;
        EXPECT_NEAR(pos.x, spiked ? 14 : 7, 1e-4) << spiked;
        EXPECT_NEAR(pos.y, 0.5f + 2, 1e-4) << spiked;
    }
}

TEST_F(PlaySession, ABlackHoleAreaUnlightsALitBlockAndKeepsItsPoints) {
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1)}));
    session->AddTap('R', 0.5);
    RunTo(2);
    BlockController* block = level()->blocks[0].get();
    ASSERT_TRUE(block->IsLit());
    const int points = Sparkwell::Data::GameDataBase::PlayerData().ingamePoints();
    const int layer = block->gameObject()->layer;
    int litChanges = 0;
    block->OnLitStateChanged.Subscribe([&] { ++litChanges; });

    // A black-hole area drifts over the lit block.
    auto* hole = engine::GameObject::Create("BlackHole");
    hole->transform()->SetPosition({0, -6, 0});
    auto* body = hole->AddComponent<engine::Rigidbody2D>();
    body->SetBodyType(engine::RigidbodyType2D::Kinematic);
    auto* area = hole->AddComponent<engine::CircleCollider2D>();
    area->SetRadius(1);
    area->SetIsTrigger(true);
    hole->AddComponent<BlackHoleController>();
    session->Step(5);
    EXPECT_TRUE(block->IsLit());  // not there yet
    hole->transform()->SetPosition({0, 0, 0});
    session->Step(3);
    EXPECT_FALSE(block->IsLit());
    EXPECT_GE(litChanges, 1);
    EXPECT_EQ(block->gameObject()->layer, layer);  // still "SolidLit"
    EXPECT_EQ(Sparkwell::Data::GameDataBase::PlayerData().ingamePoints(), points);
    auto* sa = Sparkwell::Data::SpriteAssets::Instance();
    ASSERT_TRUE(sa && block->lineMesher);
    EXPECT_EQ(block->lineMesher->mat().mainTexture, sa->outlineUnlit);
}

TEST_F(PlaySession, TheCelebrationBurstsOnRealTimeWhileTheGameIsStopped) {
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(7, 0, 3, 1)}));
    RunTo(0.5);
    // Each burst moves every block to its next colour.
    struct Counter : engine::Behaviour {
        engine::Ref<BlockController> block;
        int last = -1, bursts = 0;
        void LateUpdate() override {
            if (block && block->colorIdx != last) {
                if (last >= 0) ++bursts;
                last = block->colorIdx;
            }
        }
    };
    auto* counter = engine::GameObject::Create("Counter")->AddComponent<Counter>();
    counter->block = level()->blocks[1].get();
    session->Step(1);
    engine::Time::SetTimeScale(0);
    level()->PlayCelebration();
    RunTo(3.5);                      // three seconds of real time
    EXPECT_GE(counter->bursts, 24);  // a burst past each 0.1 s: every 7th frame at 60 fps
    EXPECT_LE(counter->bursts, 31);
    RunTo(0.5 + 61);
    const int atEnd = counter->bursts;
    EXPECT_NEAR(atEnd, 60 * 60 / 7, 2);
    RunTo(0.5 + 63);
    EXPECT_EQ(counter->bursts, atEnd);  // over after 60 s
}
