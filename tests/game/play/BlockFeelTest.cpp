// What a block shows of itself, on its drawing only: a lit block pops, a block that need not be lit
// is ghostly inside a dashed frame, a lit bomb blinks faster and faster and shakes the screen when
// it blows.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/Game/BlockController.h"
#include "game/Game/FX/BlockFeel.h"
#include "game/Game/FX/CameraShake.h"
#include "tests/game/play/PlaySessionFixture.h"

namespace {
// The bomb lies straight below the player's start at x = 0, where the player comes down on it.
// "Optional" sets mustBeListToWin to false and "Required" leaves the key out, and the frame and
// alpha checks compare those two.
const char* kFeelLevel = R"({
  "uid": "feel", "version": 1, "player": {"x": 0, "y": 2.5},
  "blockData": [
    {"name": "Bomb", "position": {"x": 0, "y": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "colorIdx": 2,
     "isKinematic": true, "shape": 0, "boxSize": {"x": 4, "y": 2}, "useExplode": true,
     "explodePoints": [{"x": 0.8, "y": 0.3}, {"x": -0.9, "y": -0.2}],
     "topSpikes": {"useSpikes": false}, "botSpikes": {"useSpikes": false},
     "leftSpikes": {"useSpikes": false}, "rightSpikes": {"useSpikes": false}},
    {"name": "Optional", "position": {"x": 9, "y": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "colorIdx": 1,
     "isKinematic": true, "shape": 0, "boxSize": {"x": 3, "y": 1}, "mustBeListToWin": false,
     "topSpikes": {"useSpikes": false}, "botSpikes": {"useSpikes": false},
     "leftSpikes": {"useSpikes": false}, "rightSpikes": {"useSpikes": false}},
    {"name": "Required", "position": {"x": -9, "y": 0}, "rotation": {"x": 0, "y": 0, "z": 0, "w": 1}, "colorIdx": 3,
     "isKinematic": true, "shape": 0, "boxSize": {"x": 3, "y": 1},
     "topSpikes": {"useSpikes": false}, "botSpikes": {"useSpikes": false},
     "leftSpikes": {"useSpikes": false}, "rightSpikes": {"useSpikes": false}}
  ],
  "wallData": []
})";

// Takes the first block with this name and skips empty references. Gives null when none matches,
// so the caller asserts its results before using them.
Sparkwell::Game::BlockController* Named(Sparkwell::Game::GameLevel* level, const std::string& name) {
    for (auto& b : level->blocks)
        if (b && b->gameObject()->name == name) return b.get();
    return nullptr;
}

// Adds one per child renderer that is both named FeelFrame and enabled, so a frame part that
// exists but is switched off counts as 0.
int FrameParts(Sparkwell::Game::BlockController* b) {
    int n = 0;
    for (auto* sr : b->gameObject()->GetComponentsInChildren<engine::SpriteRenderer>())
        n += sr->gameObject()->name == "FeelFrame" && sr->enabled();
    return n;
}
}  // namespace

class BlockFeelPlay : public PlaySession {};

TEST_F(BlockFeelPlay, PopGhostAndFuse) {
    using Sparkwell::Game::BlockFeel;
    // The old session is destroyed before its replacement is built; assigning alone would leave
    // both alive while the new one is constructed.
    session.reset();
    app::LevelSession::Options o;
    o.gameFlow = true;
    session = std::make_unique<app::LevelSession>(o);
    Load(kFeelLevel);
    std::string error;
    ASSERT_TRUE(session->SetTaps("R@0.5", error)) << error;
    // Stops ahead of the tap at 0.5, so the checks below see the optional block still unlit.
    session->StepUntil(0.3);

    auto* bomb = Named(level(), "Bomb");
    auto* optional = Named(level(), "Optional");
    auto* required = Named(level(), "Required");
    ASSERT_TRUE(bomb && optional && required);
    ASSERT_TRUE(bomb->IsBomb());
    // Ghostly in a dashed frame, unlike a block that must be lit.
    EXPECT_EQ(FrameParts(optional), 4);
    EXPECT_EQ(optional->sr->drawAlpha, BlockFeel::kOptionalAlphaUnlit);
    EXPECT_EQ(FrameParts(required), 0);
    EXPECT_EQ(required->sr->drawAlpha, 1);

    auto* feel = bomb->GetComponent<BlockFeel>();
    ASSERT_TRUE(feel);
    while (!bomb->IsLit() && session->Snapshot().seconds < 3) session->Step();
    // The loop above also ends at 3 seconds, so leaving it does not prove a landing.
    ASSERT_TRUE(bomb->IsLit()) << "the player lands on the bomb";
    const engine::Vector2 boxBefore = bomb->boxSize;
    // Starts at the normal scale, so a drawing that never grows leaves 1 and misses the 1.08
    // bound. Sampled after each step because the pop may have shrunk back by the twelfth.
    float peak = 1;
    for (int f = 0; f < 12; ++f) {
        session->Step();
        peak = std::max(peak, bomb->sr->drawScale.x);
    }
    EXPECT_GT(peak, 1.08f) << "the lit block's drawing pops";
    EXPECT_EQ(bomb->transform()->localScale(), engine::Vector3(1, 1, 1)) << "only the drawing";
    EXPECT_EQ(bomb->boxSize, boxBefore);

    ASSERT_TRUE(feel->armed());
    const float early = feel->blinkRate();
    float shake = 0, late = early;
    for (int f = 0; f < 90 && bomb->gameObject()->activeSelf(); ++f) {
        // Read before the step, so late keeps the last rate of a bomb that was still active. An
        // early rate of 2 would need a late one above 4.
        late = feel->blinkRate();
        session->Step();
    }
    EXPECT_GT(late, early * 2) << "the fuse blinks faster towards the blast";
    EXPECT_FALSE(bomb->gameObject()->activeSelf()) << "the bomb blew";
    for (int f = 0; f < 3; ++f) {
        session->Step();
        // With no shake instance the maximum stays 0 and the check after the loop fails.
        if (auto* s = Sparkwell::Game::CameraShake::Instance())
            shake = std::max(shake, s->offset().magnitude());
    }
    EXPECT_GT(shake, 0.05f) << "the blast shakes the picture";
}
