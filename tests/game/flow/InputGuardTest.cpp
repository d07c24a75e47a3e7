/*
 * Checks which taps the level ignores: those right after the scene loads and those that land on a
 * screen element. Each test follows the ignored taps with an accepted one, so a session that takes
 * no input at all would fail.
 */
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "tests/game/flow/FlowLevels.h"
#include "tests/game/flow/GameFlowFixture.h"

using namespace Sparkwell;

namespace {
class InputGuard : public GameFlowFixture {};
}  // namespace

TEST_F(InputGuard, TapsInTheFirstTenthOfASecondAfterTheSceneLoadsDoNothing) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    const double sceneLoaded = engine::Time::realtimeAsDouble() - session->startRealtime();  // the game scene
    ASSERT_LT(sceneLoaded, 0.05);
    session->AddTap('R', 0.05);
    RunTo(0.09);
    EXPECT_FALSE(level()->hasStarted);
    // Running on to 1 s shows that the early tap is dropped, not held back until the guard ends.
    RunTo(1);
    EXPECT_FALSE(level()->hasStarted);
    EXPECT_FALSE(player()->canInteract);
    session->AddTap('R', 1.2);  // well past the guard
    RunTo(1.3);
    EXPECT_TRUE(level()->hasStarted);
}

TEST_F(InputGuard, TapsOnTheUserInterfaceNeitherStartTheLevelNorJump) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    // A screen element over the whole screen takes the taps.
    auto* canvas = engine::UiBuilder::CreateCanvas("Overlay", 50);
    // Switched off and on again below, so the same kind of tap is tried with and without something
    // in its way.
    auto* blocker = engine::UiBuilder::CreateInputBlocker("Blocker", canvas->transform());
    session->AddTap('R', 0.5);
    RunTo(1.5);
    EXPECT_FALSE(level()->hasStarted);
    blocker->gameObject()->SetActive(false);
    session->AddTap('R', 1.6);
    RunTo(3);  // in and landed on the first block
    ASSERT_TRUE(level()->hasStarted);
    // Having a parent shows that the player rests on a block, so the position and jump count read
    // next are steady.
    ASSERT_TRUE(player()->transform()->parent());
    const int jumps = player()->jumpsRemaining();
    const engine::Vector3 resting = player()->transform()->position();
    blocker->gameObject()->SetActive(true);
    session->AddTap('R', 3.2);
    RunTo(3.6);
    EXPECT_EQ(player()->jumpsRemaining(), jumps);
    EXPECT_NEAR(player()->transform()->position().x, resting.x, 1e-3);
    blocker->gameObject()->SetActive(false);
    // With the blocker off, the same tap costs one jump, so the blocker was what stopped the
    // previous one.
    session->AddTap('R', 3.8);
    RunTo(3.9);
    EXPECT_EQ(player()->jumpsRemaining(), jumps - 1);
}
