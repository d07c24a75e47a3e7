#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Animator.h"
#include "game/Content/CharacterAnimations.h"
#include "game/Game/AnimationController.h"
#include "game/Game/BlockController.h"
#include "game/Game/Wall.h"
#include "tests/game/play/PlaySessionFixture.h"
#include "tests/game/play/PlayTestLevels.h"

using namespace Sparkwell::Game;
using C = Sparkwell::Content::CharacterAnimations;

namespace {

class AnimationPlay : public PlaySession {
protected:
    AnimationController* animC() { return player()->animC.get(); }
    engine::Animator* anim() { return animC()->anim.get(); }
    // Steps frame by frame up to `seconds`, noting every state the animator enters.
    void PlayTo(double seconds) {
        while (session->Snapshot().seconds < seconds) {
            session->Step(1);
            const std::string& s = anim()->currentStateName();
            if (states.empty() || states.back() != s) states.push_back(s);
        }
    }
    // The states entered, without the short bracing before a touch-down.
    std::vector<std::string> StatesWithoutBrace() const {
        std::vector<std::string> out;
        for (const std::string& s : states)
            if (s != C::kBrace && (out.empty() || out.back() != s)) out.push_back(s);
        return out;
    }
    float rotation() { return animC()->transform()->localRotation(); }

    std::vector<std::string> states;
};

TEST_F(AnimationPlay, JumpDoubleJumpAndLandingFollowInAPlayedLevel) {
    // The air jump carries the player over the gap to the second block.
    Load(playtest::Level(0, 2,
                         {playtest::Box(0, 0, 3, 1), playtest::Box(9, 0, 3, 1), playtest::Box(30, 0, 3, 1)}));
    ASSERT_TRUE(animC());
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,R@2.3", err));
    PlayTo(1.9);
    EXPECT_EQ(anim()->currentStateName(), C::kIdle);
    EXPECT_EQ(animC()->GetColor(), level()->blocks[0]->color);  // the player's colour goes through it

    PlayTo(4.5);
    ASSERT_EQ(player()->parentBlock(), level()->blocks[1].get());
    const std::vector<std::string> expected = {C::kFall,       C::kLand, C::kIdle, C::kJump,
                                               C::kDoubleJump, C::kFall, C::kLand, C::kIdle};
    EXPECT_EQ(StatesWithoutBrace(), expected);
    EXPECT_EQ(animC()->transform()->localScale().x, -1);  // came in moving right
    EXPECT_NEAR(rotation(), 0, 1e-3f);
    EXPECT_EQ(animC()->GetColor(), level()->blocks[1]->color);
}

TEST_F(AnimationPlay, OnAWallTheCharacterStandsOnItUntilItJumpsAway) {
    // A tall wall right of the start block: the first jump lands on its left face.
    Load(playtest::Level(0, 3, {playtest::Box(0, 0, 3, 1), playtest::Box(-7, 0, 3, 1)},
                         {playtest::WallAt(3.5, 4, 1, 12)}));
    std::string err;
    ASSERT_TRUE(session->SetTaps("R@0.5,R@2,L@3", err));
    PlayTo(2.9);
    ASSERT_NE(player()->lastWallTouched(), nullptr);
    EXPECT_NEAR(rotation(), 90, 1e-3f);  // the wall's normal points left
    EXPECT_EQ(anim()->currentStateName(), C::kWallIdle);
    EXPECT_TRUE(anim()->GetBool("Standing on wall"));
    EXPECT_EQ(animC()->GetColor(), engine::Color::white());

    PlayTo(3.5);
    EXPECT_FALSE(anim()->GetBool("Standing on wall"));
    EXPECT_NEAR(rotation(), 0, 1e-3f);                   // turned back upright within a quarter second
    EXPECT_EQ(animC()->transform()->localScale().x, 1);  // now moving left
    const std::vector<std::string> got = StatesWithoutBrace(),
                                   onWall = {C::kWallLand, C::kWallIdle, C::kJump};
    EXPECT_NE(std::search(got.begin(), got.end(), onWall.begin(), onWall.end()), got.end())
        << ::testing::PrintToString(got);
}

}  // namespace
