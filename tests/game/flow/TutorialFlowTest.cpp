#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/TextMesh.h"
#include "game/Data/GameSettings.h"
#include "game/Game/BlockController.h"
#include "game/Game/TutorialText.h"
#include "game/Game/WinConditionChecker.h"
#include "game/UI/CanvasController.h"
#include "tests/game/flow/FlowLevels.h"
#include "tests/game/flow/GameFlowFixture.h"

using namespace Sparkwell;

namespace {
class TutorialFlow : public GameFlowFixture {
protected:
    // The pooled texts on screen that carry the double-jump tutorial.
    static std::vector<Game::TutorialText*> DoubleJumpTexts() {
        std::vector<Game::TutorialText*> out;
        const std::string& want = Data::GameSettings::InGame().tutorialDoubleJumpText;
        for (auto* t : engine::Scene::current()->FindObjectsOfType<Game::TutorialText>())
            if (t->gameObject()->activeInHierarchy() && t->tutorialText && t->tutorialText->text == want)
                out.push_back(t);
        return out;
    }
};

nlohmann::json DoubleJumpBlock(float x, float y) {
    auto b = flowtest::Box(x, y);
    b["tutorialEffect"] = 1;  // DoubleJump
    return b;
}
}  // namespace

TEST_F(TutorialFlow, LeavingADoubleJumpBlockStopsTimeAtTheTopUntilTheNextTap) {
    StartGame();
    Data::GameSettings::InGame();  // the text the pause shows
    Play(flowtest::Level(0, 2, {DoubleJumpBlock(0, 0), flowtest::Box(7, 0), flowtest::Box(14, 0)}));
    session->AddTap('R', 0.5);
    session->AddTap('R', 2);
    RunTo(2.2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // still rising
    EXPECT_TRUE(DoubleJumpTexts().empty());
    RunTo(2.6);
    ASSERT_EQ(engine::Time::timeScale(), 0.0f);  // past the top: the pause
    ASSERT_EQ(DoubleJumpTexts().size(), 1u);
    const engine::Vector3 top = player()->transform()->position();
    const auto& ig = Data::GameSettings::InGame();
    // Placed where the player was when the pause began (a step of that frame may still follow).
    const engine::Vector3 text = DoubleJumpTexts()[0]->transform()->position();
    EXPECT_NEAR(text.x, top.x + ig.tutorialDoubleJumpTextOffset.x, 0.3f);
    EXPECT_NEAR(text.y, top.y + ig.tutorialDoubleJumpTextOffset.y, 0.3f);
    RunTo(4);
    EXPECT_EQ(player()->transform()->position(), top);  // frozen while the player reads
    EXPECT_EQ(player()->jumpsRemaining(), 1);

    // The next tap is the double jump: time runs again and the text goes back to the pool.
    session->AddTap('R', 4.2);
    RunTo(4.3);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(DoubleJumpTexts().empty());
    EXPECT_EQ(player()->jumpsRemaining(), 0);
    EXPECT_GT(player()->transform()->position().y, top.y);
}

TEST_F(TutorialFlow, AWinWhileAirborneAfterADoubleJumpBlockStartsNoPause) {
    StartGame();
    // The tutorial block moves left once lit and, after the player has jumped off it, lights the
    // last block by touching it: the level is won while the player is still rising.
    auto moving = DoubleJumpBlock(0, 0);
    moving["useMove"] = true;
    moving["direction"] = {{"x", -2.6}, {"y", 0}};
    Play(flowtest::Level(0, 2, {moving, flowtest::Box(-5, 0, 1, 1)}));
    session->AddTap('R', 0.5);
    session->AddTap('R', 2);
    auto o = session->Run(4);
    ASSERT_TRUE(o.won);
    ASSERT_FALSE(player()->transform()->parent());  // airborne
    ASSERT_GT(player()->body()->velocity().y, 0);   // and rising
    engine::LogCapture log;
    RunTo(o.seconds + 1);  // well past the top of the jump
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_TRUE(DoubleJumpTexts().empty());
    RunTo(o.seconds + 2.1);
    EXPECT_TRUE(Sparkwell::UI::CanvasController::IsShown(Sparkwell::UI::CanvasController::Popups::GameEnded));
    EXPECT_FALSE(log.Contains("No Popup with name: "));
}
