/*
 * Plays small fixture levels and checks what boosters and pickups change: which blocks light, how
 * the run ends and what the player shows. Boosters are handed to the session before the level
 * loads, while pickups are placed in the running level or activated directly on the player. The
 * paired cases run without the effect first, which shows that the level alone does not give the
 * result. RunTo takes a point in session time, not a duration, so its values rise within a case
 * and many are chosen to fall just before or after an expected change.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Data/BoosterService.h"
#include "game/Data/TemplateAssets.h"
#include "game/Game/BlockController.h"
#include "game/Game/FX/LightUpAura.h"
#include "game/Game/FX/LitArea.h"
#include "tests/game/play/PlaySessionFixture.h"

using namespace Sparkwell::Game;
using Sparkwell::Data::BoosterType;

namespace {

// The macro is wrapped in a std::string so that + joins text. The path is not checked here; a
// wrong name shows up as a failed LoadFile in Play.
std::string BoosterFixture(const char* name) {
    return std::string(SPARKWELL_TEST_FIXTURES) + "/boosters/" + name;
}

// A fixture level played with the given boosters bought for its start.
class BoosterPlay : public PlaySession {
protected:
    // Boosters are set before the load because they apply to the start of the level that follows.
    // The fatal ASSERT checks need a function returning void.
    void Play(const char* fixture, const std::vector<BoosterType>& boosters, const std::string& taps) {
        session->SetBoosters(boosters);
        std::string err;
        ASSERT_TRUE(session->LoadFile(BoosterFixture(fixture), err)) << err;
        ASSERT_TRUE(session->SetTaps(taps, err)) << err;
    }
    // A fresh session and saves for the next case of a table.
    void Restart() {
        // The test framework runs these two only around a whole test, so a second case has to call
        // them itself. Fetch player(), level() and blocks again afterwards.
        TearDown();
        SetUp();
    }
    // Blocks in the fixture's order.
    BlockController* block(size_t i) { return level()->blocks.at(i).get(); }
    // Counts by activeInHierarchy, so a decoration that is itself switched on still counts as 0
    // under a hidden parent. Empty references count as 0 too.
    static int ShownDecorations(const std::vector<engine::Ref<engine::GameObject>>& list) {
        int n = 0;
        for (auto& o : list) n += o && o->activeInHierarchy();
        return n;
    }
};

}  // namespace

TEST_F(BoosterPlay, SpringShoesReachABlockOnlyAThirdJumpReaches) {
    // Three taps, each at the top of the previous jump; "High" is above the top of a double jump.
    const std::string taps = "R@0.5,R@2,L@2.49,R@2.98";
    // The tap at 0.5 only brings the character in, which leaves 2, 2.49 and 2.98 as jumps. With
    // two jumps allowed, the tap at 2.98 has none left to use.
    for (bool shoes : {false, true}) {
        if (shoes) Restart();
        Play("third_jump.json", shoes ? std::vector{BoosterType::SpringShoes} : std::vector<BoosterType>{},
             taps);
        auto o = RunTo(6);
        EXPECT_EQ(block(1)->IsLit(), shoes) << "shoes " << shoes;
        EXPECT_EQ(o.won, shoes);
        EXPECT_EQ(player()->jumpsAmmount, shoes ? 3 : 2);
        EXPECT_EQ(ShownDecorations(player()->visualStyleObjects2), shoes ? 2 : 0) << "both feet";
        EXPECT_EQ(ShownDecorations(player()->visualStyleObjects1), 0);
        EXPECT_EQ(ShownDecorations(player()->visualStyleObjects12), 0);
    }
}

TEST_F(BoosterPlay, MetalBootsLandOnSpikesAndLiveAndTheSpikesKillWithoutThem) {
    // Both cases use the same level and taps, so the boots alone decide between landing on block 1
    // and dying on its spikes.
    for (bool boots : {false, true}) {
        if (boots) Restart();
        Play("spiked_landing.json", boots ? std::vector{BoosterType::MetalBoots} : std::vector<BoosterType>{},
             "R@0.5,R@2,R@3.5");
        auto o = RunTo(6);
        if (boots) {
            // Through the spikes onto the block itself, then on to the last block.
            EXPECT_FALSE(o.failed);
            EXPECT_TRUE(block(1)->IsLit());
            EXPECT_TRUE(o.won);
            EXPECT_TRUE(player()->isSpikeImmune);
            EXPECT_EQ(ShownDecorations(player()->visualStyleObjects1), 2);
        } else {
            EXPECT_TRUE(o.failed);
            EXPECT_EQ(o.failType, "Spikes");
            EXPECT_FALSE(block(1)->IsLit());
        }
    }
}

TEST_F(BoosterPlay, BothFootBoostersTogetherShowTheCombinedDecoration) {
    Play("spiked_landing.json", {BoosterType::SpringShoes, BoosterType::MetalBoots}, "R@0.5");
    // Before the entry tap at 0.5 the boosters' rules already hold, with all three jumps unused,
    // while their decorations are still hidden.
    RunTo(0.2);
    EXPECT_EQ(player()->jumpsAmmount, 3);
    EXPECT_EQ(player()->jumpsRemaining(), 3);
    EXPECT_TRUE(player()->isSpikeImmune);
    EXPECT_FALSE(player()->magicHatActive);
    EXPECT_EQ(ShownDecorations(player()->visualStyleObjects12), 0)
        << "hidden with the character until it enters";
    RunTo(1.5);
    EXPECT_EQ(ShownDecorations(player()->visualStyleObjects12), 2);
    // Counts cannot be negative, so a sum of 0 means neither single-booster set is showing beside
    // the combined one.
    EXPECT_EQ(
        ShownDecorations(player()->visualStyleObjects1) + ShownDecorations(player()->visualStyleObjects2), 0);
    EXPECT_EQ(player()->boosterVisualSprites.size(), 2u);
    // The choice was for this start only.
    EXPECT_TRUE(Sparkwell::Data::BoosterService::Instance()->GetCurrentActiveBoosters().empty());
}

TEST_F(BoosterPlay, MagicHatLightsStillBlocksWithinTheAuraWithoutATouchAndNothingElse) {
    // Blocks: Start (landed on), Near (inside the aura), Far (outside), then a mover, a spinner, a
    // force field and a bomb, all inside the aura.
    for (bool hat : {false, true}) {
        if (hat) Restart();
        Play("aura_reach.json", hat ? std::vector{BoosterType::MagicHat} : std::vector<BoosterType>{},
             "R@0.5");
        RunTo(3);
        EXPECT_TRUE(block(0)->IsLit());
        EXPECT_EQ(block(1)->IsLit(), hat) << "hat " << hat;
        // Indices 2 to 6 are Far, the mover, the spinner, the force field and the bomb; they stay
        // unlit with the hat as well as without it.
        for (size_t i = 2; i < 7; ++i) EXPECT_FALSE(block(i)->IsLit()) << i;
        EXPECT_EQ(player()->lastTouchedBlock(), block(0)) << "Near was never touched";
        LightUpAura* aura = player()->lightUpAura();
        EXPECT_EQ(aura != nullptr, hat);
        // Without the hat there is no aura to look at, and this also keeps a null pointer from the
        // checks below.
        if (!aura) continue;
        EXPECT_TRUE(aura->isActivated);
        EXPECT_EQ(aura->transform()->position().x, player()->transform()->position().x);
        auto* sr = aura->GetComponent<engine::SpriteRenderer>();
        ASSERT_NE(sr, nullptr);
        EXPECT_NE(sr->sprite(), nullptr);
        // Death puts the aura out.
        player()->GameOver("falling");
        EXPECT_FALSE(aura->isActivated);
        EXPECT_EQ(sr->sprite(), nullptr);
    }
}

TEST_F(BoosterPlay, TaserPickedUpInTheAirLightsABlockWithinReachForThreeSeconds) {
    // A taser on the arc of the first jump; "Zapped" passes just out of the player's touch.
    for (bool taser : {false, true}) {
        if (taser) Restart();
        Play("pickups.json", {}, "R@0.5,R@2");
        RunTo(1.5);
        if (taser) {
            const auto* t = Sparkwell::Data::TemplateAssets::GetCollectible(CollectibleEffect::Taser);
            ASSERT_NE(t, nullptr);
            // Put in at 1.5, before the jump at 2 whose arc passes through this point.
            engine::GameObject* pickup = engine::Instantiate(t->prefab, level()->transform());
            pickup->transform()->SetPosition({1.44f, 3.86f, 0});
        }
        RunTo(2.3);
        EXPECT_EQ(player()->litArea->activeSelf(), taser);
        RunTo(3);
        EXPECT_EQ(block(1)->IsLit(), taser) << "taser " << taser;
        EXPECT_NE(player()->lastTouchedBlock(), block(1));
        // Off by 5.2 means the taser was picked up no later than 2.2, as 2.2 + 3 = 5.2.
        RunTo(5.2);
        EXPECT_FALSE(player()->litArea->activeSelf()) << "off after three seconds";
    }
}

TEST_F(BoosterPlay, LightWaveSweepsOutFromThePlayerAndGoesBackToThePool) {
    Play("pickups.json", {}, "R@0.5");
    RunTo(1.5);
    player()->ActivateCollectible(CollectibleEffect::LightWave, {});
    auto waves = engine::Scene::current()->FindObjectsOfType<LitArea>();
    ASSERT_EQ(waves.size(), 1u);
    // Having no parent, the wave stays where it started and does not follow the player.
    EXPECT_EQ(waves[0]->transform()->parent(), nullptr);
    EXPECT_NEAR(waves[0]->transform()->position().x, player()->transform()->position().x, 1e-4f);
    RunTo(3);
    EXPECT_TRUE(block(3)->IsLit()) << "4.5 units away: swept by the wave";
    EXPECT_FALSE(block(1)->IsLit()) << "beyond the wave";
    EXPECT_FALSE(waves[0]->gameObject()->activeInHierarchy()) << "returned when its clip ended";
}

TEST_F(BoosterPlay, TimedPickupsRunThreeSecondsOfGameTimeAndEveryPickupEndsTheLastEffect) {
    Play("pickups.json", {}, "R@0.5");
    RunTo(1.5);
    PlayerController* p = player();
    p->ActivateCollectible(CollectibleEffect::InfiniteJumps, {});
    EXPECT_TRUE(p->inifinteJumps);
    RunTo(3.5);
    p->ActivateCollectible(CollectibleEffect::InfiniteJumps, {});
    // The first pickup at 1.5 runs out at 4.5, so 4.4 and 4.6 lie on either side of it. A timer
    // restarted at 3.5 would have lasted until 6.5.
    RunTo(4.4);
    EXPECT_TRUE(p->inifinteJumps);
    RunTo(4.6);
    EXPECT_FALSE(p->inifinteJumps) << "the first timer ends the second pickup's effect a second in";

    // A taser's area and the jumps of the post-revive protection end at the next pickup of any kind.
    for (CollectibleEffect e :
         {CollectibleEffect::HomingJumps, CollectibleEffect::Star, CollectibleEffect::None}) {
        p->ActivateCollectible(CollectibleEffect::Taser, {});
        // Set after the taser so that the taser's own pickup cannot clear it; only the pickup on
        // the next line can.
        p->inifinteJumps = true;
        p->ActivateCollectible(e, {});
        EXPECT_FALSE(p->litArea->activeSelf()) << static_cast<int>(e);
        EXPECT_FALSE(p->inifinteJumps) << static_cast<int>(e);
    }
}

TEST_F(BoosterPlay, StarsCountAtOnceAndTellTheListenersAFifthOfASecondLater) {
    Play("pickups.json", {}, "R@0.5");
    RunTo(1.5);
    auto& pd = Sparkwell::Data::GameDataBase::PlayerData();
    int told = 0;
    // The callback holds a reference to the local told, so it must be unsubscribed before the test
    // returns. The checks in between are EXPECTs, which do not return early.
    int sub = pd.OnValueChanged.Subscribe([&told] { ++told; });
    for (int i = 0; i < 3; ++i) player()->ActivateCollectible(CollectibleEffect::Star, {});
    EXPECT_EQ(pd.starsCollectedInLevel, 3);
    EXPECT_EQ(session->Snapshot().stars, 3);
    // The stars were taken at 1.5 and the notice is due at 1.7, between the looks at 1.6 and 1.8.
    // Three stars give three separate calls, not one merged call.
    RunTo(1.6);
    EXPECT_EQ(told, 0);
    RunTo(1.8);
    EXPECT_EQ(told, 3);
    pd.OnValueChanged.Unsubscribe(sub);
}
