#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "tests/game/ui/GameDriveFixture.h"

namespace {
using SimulatedNativeAd = GameDrive;
}  // namespace

// The pre-level popup asks for a native ad; the desktop's card stays a few seconds into the level,
// over the lower screen where the tap hints point. A tap there must still start the level.
TEST_F(SimulatedNativeAd, ATapOnTheCardStillReachesTheLevel) {
    Steps(
        "wait-for panel Menu\n"
        "click Play\n"
        "wait-for popup PreLevelPopup\n"
        "wait 0.5\n"
        "click PreLevelPopup/Play\n"
        "wait 1.1\n");
    engine::GameObject* card = engine::Scene::current()->Find("SimulatedNativeAd");
    ASSERT_TRUE(card && card->activeInHierarchy()) << "the card shows over the level's start";
    Steps(
        "tap 0.75 0.85\n"
        "wait 1.5\n"
        "expect state Normal\n");
    // The player came in and landed on the first block.
    EXPECT_EQ(session->Inspect().lit, 1);
}
