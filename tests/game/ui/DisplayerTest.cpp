/*
 * Checks the components that keep a label or an image in step with the player data. A test adds a
 * label or picture to the running game's canvas, attaches a displayer to it, changes the data and
 * reads the widget. Attaching already shows the current value, and later updates come with a
 * player-data change. State that is set without such a change, such as lit blocks or the collected
 * stars, is followed by `Touch()` to make the displayers look again. Animated parts are then
 * stepped frame by frame.
 */
#include <gtest/gtest.h>

#include "../flow/FlowLevels.h"
#include "../flow/GameFlowFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Data/SpriteAssets.h"
#include "game/Game/BlockController.h"
#include "game/UI/CanvasController.h"
#include "game/UI/ImageDataDisplayer.h"
#include "game/UI/TextDataDisplayer.h"

using Sparkwell::UI::ImageDataDisplayer;
using Sparkwell::UI::TextDataDisplayer;
using V = Sparkwell::UI::TextDataDisplayer::Values;
using D = Sparkwell::UI::ImageDataDisplayer::ImageData;

namespace {
// The widgets go under the canvas controller, so `StartGame()` comes before `Label()` and
// `Picture()`.
class DisplayerTest : public GameFlowFixture {
protected:
    engine::Text* Label(const std::string& name, const std::string& text = "") {
        auto* cc = Sparkwell::UI::CanvasController::Instance();
        return engine::UiBuilder::CreateText(name, cc->transform(), text);
    }
    engine::Image* Picture(const std::string& name) {
        auto* cc = Sparkwell::UI::CanvasController::Instance();
        return engine::UiBuilder::CreateImage(name, cc->transform(), engine::Color::white());
    }
    static Sparkwell::Data::PlayerData& pd() { return Sparkwell::Data::GameDataBase::PlayerData(); }
    // A player-data change, as lighting a block by a landing makes one.
    static void Touch() { pd().ingamePoints(pd().ingamePoints() + 1); }
};

TEST_F(DisplayerTest, TextFollowsThePlayerDataWhileShown) {
    StartGame();
    engine::Text* progress = Label("Progress");
    // The placeholders are filled in the order of the value list: lit blocks first, then the
    // total.
    TextDataDisplayer::AddTo(progress, {V::Game_BlocksLitUp, V::Game_BlocksTotal}, "{0}/{1}");
    EXPECT_EQ(progress->text, "0/0");  // the menu, no level

    Play(flowtest::Level(0, 2,
                         {flowtest::Box(0, 0), flowtest::Box(7, 0), flowtest::Box(14, 0),
                          flowtest::Box(21, 0), flowtest::Box(28, 0)}));
    for (int i = 0; i < 3; ++i) level()->blocks[i]->DebugSetLit();
    Touch();
    EXPECT_EQ(progress->text, "3/5");

    engine::Text* points = Label("Points");
    TextDataDisplayer::AddTo(points, {V::Ingame_Points});
    pd().ingamePoints(42);
    // Without a format the value is shown as it is.
    EXPECT_EQ(points->text, "42");
    // Hidden: left alone; shown again: caught up.
    points->gameObject()->SetActive(false);
    pd().ingamePoints(50);
    EXPECT_EQ(points->text, "42");
    points->gameObject()->SetActive(true);
    EXPECT_EQ(points->text, "50");

    engine::Text* number = Label("LevelNumber");
    TextDataDisplayer::AddTo(number, {V::Game_CurrentLevel}, "", "Game_CurrenLevel");
    // The stored index is zero-based while the label shows the level number, so 6 reads as 7.
    pd().selectedLevelIdx(6);
    EXPECT_EQ(number->text, "关卡 7");

    engine::Text* fixed = Label("Fixed", "as built");
    // With no values there is nothing to follow. The format is ignored and the label keeps its
    // text, both on attaching and after a change.
    TextDataDisplayer::AddTo(fixed, {}, "{0} never");
    Touch();
    EXPECT_EQ(fixed->text, "as built");

    engine::Text* version = Label("Version");
    TextDataDisplayer::AddTo(version, {V::Application_VersionNumber}, "v{0}");
    EXPECT_EQ(version->text, "v1.0.0");
}

TEST_F(DisplayerTest, ValueOutsideTheTableIsEmptyWithAnError) {
    StartGame();
    // Has to exist before the displayer is attached, because the error is logged during that call.
    // The old text is replaced by an empty one instead of staying on screen.
    engine::LogCapture log;
    engine::Text* label = Label("Odd", "old");
    TextDataDisplayer::AddTo(label, {static_cast<V>(55)});
    EXPECT_EQ(label->text, "");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No value with type: 55"));
}

// A star is filled once the count reaches its number, so a count of 2 fills both pictures. The
// change of sprite starts a short scale-up, which is over within the 35 frames stepped here.
TEST_F(DisplayerTest, StarsSwapAndPopOnlyWhenTheyChange) {
    StartGame();
    Play(flowtest::ThreeBlocks());
    auto* sprites = Sparkwell::Data::SpriteAssets::Instance();
    ASSERT_TRUE(sprites && sprites->starEmpty && sprites->starFilled);
    engine::Image* star2 = Picture("Star2");
    engine::Image* star1 = Picture("Star1");
    ImageDataDisplayer::AddTo(star2, D::Ingame_Star2);
    ImageDataDisplayer::AddTo(star1, D::Ingame_Star1);
    EXPECT_EQ(star2->sprite, sprites->starEmpty);

    pd().starsCollectedInLevel = 2;
    Touch();
    EXPECT_EQ(star2->sprite, sprites->starFilled);
    EXPECT_EQ(star1->sprite, sprites->starFilled);
    session->Step(5);
    EXPECT_GT(star2->transform()->localScale().x, 1.05f);  // popping
    session->Step(30);
    EXPECT_NEAR(star2->transform()->localScale().x, 1, 1e-3);
    // Checked after 5 frames, the point at which the first change was above 1.05, so a second pop
    // would be noticed.
    Touch();  // the same count: no pop
    session->Step(5);
    EXPECT_NEAR(star2->transform()->localScale().x, 1, 1e-3);
}

// First checks the formula by itself with thresholds of 150 jumps for one star and 100 for two,
// then the attached bar with the thresholds of a real level.
TEST_F(DisplayerTest, StarProgressFollowsTheJumpThresholds) {
    struct Case {
        int jumps;
        bool changes;
        float fill;
    } cases[] = {{0, true, 1},      {50, true, 5.0f / 6}, {100, true, 2.0f / 3},
                 {125, true, 0.5f}, {150, false, 0},      {400, false, 0}};
    for (const Case& c : cases) {
        float fill = -1;
        EXPECT_EQ(ImageDataDisplayer::StarProgressFill(c.jumps, 150, 100, fill), c.changes) << c.jumps;
        if (c.changes) {
            EXPECT_NEAR(fill, c.fill, 1e-5) << c.jumps;
        }
    }

    StartGame();
    Play(flowtest::ThreeBlocks());  // thresholds from the level
    engine::Image* bar = Picture("StarBar");
    // A start value that matches none of the expected fills, so the first check shows that the
    // displayer wrote the bar.
    bar->fillAmount = 0.25f;
    ImageDataDisplayer::AddTo(bar, D::Ingame_StarProgress);
    int j1 = level()->jumps1Star, j2 = level()->jumps2Star;
    pd().jumpCount(0);
    EXPECT_NEAR(bar->fillAmount, 1, 1e-5);
    pd().jumpCount(j2);
    EXPECT_NEAR(bar->fillAmount, 2.0f / 3, 1e-5);
    // The jump count is a whole number. With an odd distance the division below would round, and
    // the fill would not be exactly one half.
    ASSERT_EQ((j1 - j2) % 2, 0) << "the level's thresholds give no midpoint";
    pd().jumpCount((j1 + j2) / 2);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-5);
    pd().jumpCount(j1);  // from the last threshold on the bar stays
    EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-5);
    pd().jumpCount(j1 + 5);
    EXPECT_NEAR(bar->fillAmount, 0.5f, 1e-5);
}

// The fill is animated, not set at once. Two of four blocks lit aim at 0.5, and a third one moves
// the target to 0.75 while the first animation is still running.
TEST_F(DisplayerTest, BlockProgressFillsOverHalfASecondFromWhereItStands) {
    StartGame();
    Play(flowtest::Level(
        0, 2, {flowtest::Box(0, 0), flowtest::Box(7, 0), flowtest::Box(14, 0), flowtest::Box(21, 0)}));
    engine::Image* bar = Picture("BlockBar");
    bar->fillAmount = 0;
    auto* d = ImageDataDisplayer::AddTo(bar, D::Game_BlockProgress);
    level()->blocks[0]->DebugSetLit();
    level()->blocks[1]->DebugSetLit();
    Touch();
    EXPECT_TRUE(d->isFilling);
    // Half of the fill time, so the bar has to be under way but still short of its 0.5 target.
    session->Step(15);  // a quarter second
    float mid = bar->fillAmount;
    EXPECT_GT(mid, 0.1f);
    EXPECT_LT(mid, 0.45f);
    // A new change restarts from the current fill, never from zero.
    level()->blocks[2]->DebugSetLit();
    Touch();
    session->Step(1);
    EXPECT_GE(bar->fillAmount, mid);
    // At 60 frames per second 40 frames are about 0.67 s, more than the half second that the
    // restarted fill takes.
    session->Step(40);
    EXPECT_FALSE(d->isFilling);
    EXPECT_NEAR(bar->fillAmount, 0.75f, 0.05f);
}

}  // namespace
