#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Data/GameDataBase.h"
#include "game/Game/BlockController.h"
#include "game/Game/CameraFocus.h"
#include "game/Game/CollectibleController.h"
#include "game/Game/GameLevel.h"
#include "game/Game/GameLevelManager.h"
#include "game/Game/PlayerController.h"
#include "game/Game/Wall.h"
#include "game/HyperCasual/StatisticsService.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_Game.h"
#include "game/UI/UI_GameEnded.h"
#include "game/UI/UI_GameOver.h"
#include "game/UI/UI_PopupRelayer.h"
#include "tests/game/flow/GameFlowFixture.h"

using namespace Sparkwell;
using UI::CanvasController;

namespace {
// The real levels through the game's own screens, with the desktop services (a rewarded video is
// always ready).
class PlayScreens : public GameFlowFixture {
protected:
    void StartWithServices() {
        app::LevelSession::Options o;
        o.gameFlow = true;
        o.services = true;
        o.servicesOptions.ads = engine::SimulatedAdMode::Skip;
        session = std::make_unique<app::LevelSession>(o);
        // As the privacy consent does at start-up.
        if (auto* ads = HyperCasual::ZarvoSupport::ADManager::Instance()) ads->InitSdk();
    }
    // The level end is up and the ads it asked for are gone.
    void WaitForLevelEnd() {
        WaitFor([] { return Popup() == "GameEnded"; });
        session->Step(240);
    }
    // Level 1 from its recorded winning taps, up to the level end.
    void WinLevel1() {
        std::string err;
        ASSERT_TRUE(session->LoadLevel(1, err)) << err;
        ASSERT_TRUE(session->SetTaps("R@0.51,R@1.42,R@2.32", err)) << err;
        auto o = session->Run(10);
        ASSERT_TRUE(o.won);
        WaitForLevelEnd();
    }
    // Level 1, falling off to the left.
    void DieInLevel1() {
        std::string err;
        ASSERT_TRUE(session->LoadLevel(1, err)) << err;
        ASSERT_TRUE(session->SetTaps("R@0.5,L@1.4", err)) << err;
        auto o = session->Run(10);
        ASSERT_TRUE(o.failed);
        died_ = o.seconds;
    }
    // Frames until `done` holds, at most `seconds` of real time (simulated ads take a few seconds).
    template <class F>
    void WaitFor(F done, double seconds = 10) {
        for (int i = 0; i < seconds * 60 && !done(); ++i) session->Step(1);
    }
    void Seconds(double s) { session->StepUntil(engine::Time::realtimeAsDouble() - startRealtime() + s); }
    double startRealtime() const { return session->level() ? session->level()->createdAtRealtime : 0; }
    static std::string Popup() {
        if (auto* cc = CanvasController::Instance())
            for (auto& p : cc->popups)
                if (p && p->activeSelf()) return p->name;
        return "";
    }
    static std::string Panel() {
        if (auto* cc = CanvasController::Instance())
            for (auto& p : cc->panels)
                if (p && p->activeSelf()) return p->name;
        return "";
    }
    static int CurrentLevelNumber() {
        auto* gm = manager();
        return gm && gm->currentLevel ? gm->currentLevel->levelIdx : 0;
    }
    void Click(engine::Button* b) {
        ASSERT_TRUE(b && b->gameObject()->activeInHierarchy());
        engine::Rect r = b->rectTransform()->screenRect();
        session->TapNow({r.x + r.width / 2, r.y + r.height / 2});
        session->Step(3);
    }
    // The pre-level popup that comes before every level, confirmed without boosters.
    void ConfirmPreLevel() {
        WaitFor([] { return Popup() == "PreLevelPopup"; });
        session->Step(40);
        Click(Named("PreLevelPopup/Frame/Window/Content/Play"));
    }
    static engine::Button* Named(const char* path) {
        auto* cc = CanvasController::Instance();
        engine::Transform* t = cc ? cc->transform()->Find(path) : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
    double died_ = 0;
};
}  // namespace

// A win ends on the level end, which records the result once; reopening it through the relayer
// records nothing more, and "next" starts level 2.
TEST_F(PlayScreens, WinRecordsOnceAndNextStartsTheNextLevel) {
    StartWithServices();
    engine::LogCapture log;
    WinLevel1();
    ASSERT_EQ(Popup(), "GameEnded");
    auto& pd = Data::GameDataBase::PlayerData();
    auto score = pd.GetLevelHighscore(0);
    ASSERT_TRUE(score);
    EXPECT_GT(score->score, 0);
    EXPECT_EQ(pd.selectedLevelIdx(), 1);
    EXPECT_EQ(HyperCasual::StatisticsService::GetStatValueTotal("complete_level"), 1);
    auto* ended = CanvasController::GetPopup<UI::UI_GameEnded>();
    ASSERT_TRUE(ended);
    EXPECT_FALSE(ended->wonElements[0]->activeSelf() == false);
    EXPECT_FALSE(ended->lostElements[0]->activeSelf());

    // Reopened as the relayer does after a popup in between: shown again, recorded once.
    UI::UI_PopupRelayer::Instance()->PutPopupOnHold(UI::Popups::GameEnded);
    CanvasController::Instance()->CloseAllPopups();
    UI::UI_PopupRelayer::Instance()->OpenOnHoldPopup();
    session->Step(30);
    EXPECT_EQ(Popup(), "GameEnded");
    EXPECT_EQ(pd.selectedLevelIdx(), 1);

    Click(Named("GameEnded/Frame/Window/Content/AnyLevelWinPanel/Next"));
    ConfirmPreLevel();
    WaitFor([] { return Panel() == "Game"; });
    EXPECT_EQ(CurrentLevelNumber(), 2);
    EXPECT_EQ(Panel(), "Game");
    EXPECT_EQ(Popup(), "");
    EXPECT_FALSE(log.Contains("No panel with name: "));
    EXPECT_FALSE(log.Contains("No Popup with name: "));
}

// After a win, "retry" plays the same level again: the advance is undone.
TEST_F(PlayScreens, RetryAfterAWinReplaysTheSameLevel) {
    StartWithServices();
    WinLevel1();
    ASSERT_EQ(Popup(), "GameEnded");
    Click(Named("GameEnded/Frame/Window/Content/Buttons/Retry"));
    ConfirmPreLevel();
    WaitFor([] { return Panel() == "Game"; });
    EXPECT_EQ(CurrentLevelNumber(), 1);
    EXPECT_EQ(Data::GameDataBase::PlayerData().selectedLevelIdx(), 0);
    EXPECT_TRUE(manager()->isReplay);
}

// The offer counts 8 s of real time while the game is frozen: the retry button shows after the
// first fifth, the ring drops in thirteen steps, and running out leads to the level end as a loss,
// whose main button plays the same level again.
TEST_F(PlayScreens, ReviveOfferCountsDownToALossAndRetryRestarts) {
    StartWithServices();
    DieInLevel1();
    RunTo(died_ + 2.2);
    ASSERT_EQ(Popup(), "ReviveOffer");
    auto* offer = CanvasController::GetPopup<UI::UI_GameOver>();
    ASSERT_TRUE(offer);
    session->Step(30);  // the slide-in is over
    ASSERT_EQ(offer->state, UI::UI_GameOver::State::Countdown);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_FALSE(offer->retryButton->activeSelf());
    EXPECT_LT(offer->countDown->fillAmount, 1);  // 12/13 at once
    EXPECT_NEAR(offer->countDown->fillAmount, 12.0f / 13, 1e-5);
    while (offer->openedWindowTime < 1.55f) session->Step(1);
    EXPECT_FALSE(offer->retryButton->activeSelf());
    while (offer->openedWindowTime < 1.65f) session->Step(1);
    EXPECT_TRUE(offer->retryButton->activeSelf());
    while (offer->openedWindowTime < 7.9f) session->Step(1);
    EXPECT_EQ(Popup(), "ReviveOffer");
    EXPECT_NEAR(offer->countDown->fillAmount, 1.0f / 13, 1e-5);
    session->Step(30);
    EXPECT_EQ(offer->state, UI::UI_GameOver::State::Timeout);
    WaitForLevelEnd();
    ASSERT_EQ(Popup(), "GameEnded");
    auto* ended = CanvasController::GetPopup<UI::UI_GameEnded>();
    EXPECT_TRUE(ended->lostElements[0]->activeSelf());
    EXPECT_FALSE(ended->wonElements[0]->activeSelf());
    EXPECT_FALSE(Data::GameDataBase::PlayerData().GetLevelHighscore(0));

    Click(Named("GameEnded/Frame/Window/Content/AnyLevelWinPanel/Next"));
    ConfirmPreLevel();
    WaitFor([] { return Panel() == "Game"; });
    EXPECT_EQ(CurrentLevelNumber(), 1);
    EXPECT_EQ(Panel(), "Game");
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

// The back key during the countdown ends the offer at once, as a time-out.
TEST_F(PlayScreens, BackKeyDuringTheCountdownEndsTheOffer) {
    StartWithServices();
    DieInLevel1();
    RunTo(died_ + 2.2);
    ASSERT_EQ(Popup(), "ReviveOffer");
    session->Step(30);
    session->KeyNow(engine::KeyCode::Escape);
    session->Step(2);
    EXPECT_EQ(CanvasController::GetPopup<UI::UI_GameOver>()->state, UI::UI_GameOver::State::Timeout);
    session->Step(30);
    EXPECT_EQ(Popup(), "GameEnded");
}

// Declining by watching a video that pays nothing (skip) also ends as a loss.
TEST_F(PlayScreens, AVideoWithoutRewardEndsTheOfferAsALoss) {
    StartWithServices();
    DieInLevel1();
    RunTo(died_ + 2.2);
    session->Step(30);
    Click(Named("ReviveOffer/Frame/Window/Content/ReviveButton"));
    WaitFor([] { return Popup() == "GameEnded"; });
    EXPECT_EQ(Popup(), "GameEnded");
    EXPECT_EQ(CanvasController::GetPopup<UI::UI_GameOver>()->state, UI::UI_GameOver::State::Timeout);
}

// The HUD's pause: only in play, and the back key does the same; with the pause popup in the
// build it opens over the frozen level.
TEST_F(PlayScreens, PauseOnlyWhilePlaying) {
    StartWithServices();
    std::string err;
    ASSERT_TRUE(session->LoadLevel(1, err)) << err;
    ASSERT_TRUE(session->SetTaps("R@0.5", err)) << err;
    RunTo(1.5);
    auto* hud = CanvasController::GetPanel<UI::UI_Game>();
    ASSERT_TRUE(hud);
    EXPECT_TRUE(hud->pauseButton->interactable);
    session->KeyNow(engine::KeyCode::Escape);
    session->Step(2);
    EXPECT_TRUE(manager()->paused());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    if (CanvasController::HasScreen(UI::Popups::Pause)) EXPECT_EQ(Popup(), "Pause");
    manager()->TogglePause(false);
    CanvasController::Instance()->CloseAllPopups();

    // Dead: the button is off and the key does nothing.
    player()->ChangeState(Game::PlayerController::State::Fail);
    session->Step(1);
    EXPECT_FALSE(hud->pauseButton->interactable);
    session->KeyNow(engine::KeyCode::Escape);
    session->Step(2);
    EXPECT_FALSE(manager()->paused());
}

// Before the first tap the hands and the banner show and the HUD bar waits; the first tap swaps
// them; level 1's tutorial points a finger at the right half over the dimmed level.
TEST_F(PlayScreens, FirstTapShowsTheHudAndTheTutorialPointsAFinger) {
    StartWithServices();
    std::string err;
    ASSERT_TRUE(session->LoadLevel(1, err)) << err;
    auto* hud = CanvasController::GetPanel<UI::UI_Game>();
    ASSERT_TRUE(hud);
    RunTo(0.45);
    // Fresh saves show the controls tutorial: the hands keep tapping.
    EXPECT_EQ(hud->rightHand->currentStateName(), "Tapping");
    EXPECT_TRUE(hud->levelName->gameObject()->activeSelf());
    EXPECT_EQ(hud->levelNameText->text, "关卡 1");
    for (auto& a : hud->anims) EXPECT_FALSE(a->gameObject()->activeSelf());
    ASSERT_TRUE(session->SetTaps("R@0.5", err)) << err;
    // Landing on the first block asks for the right finger.
    WaitFor([this] { return !level()->tutorialTexts.empty(); }, 3);
    session->Step(1);
    for (auto& a : hud->anims) EXPECT_TRUE(a->gameObject()->activeSelf());
    EXPECT_EQ(hud->levelName->currentStateName(), "ScaleOut");
    EXPECT_TRUE(hud->tutorialOverlay->activeSelf());
    EXPECT_TRUE(hud->rightHand->GetBool("Tutorial"));
    EXPECT_FALSE(hud->leftHand->GetBool("Tutorial"));
}

// A video that pays out closes the offer and brings the player back, waiting for a tap with the
// hands shown again.
TEST_F(PlayScreens, AVideoThatPaysRevivesThePlayer) {
    StartWithServices();
    engine::DesktopServices::SetAdMode(engine::SimulatedAdMode::Reward);
    DieInLevel1();
    RunTo(died_ + 2.2);
    session->Step(30);
    Click(Named("ReviveOffer/Frame/Window/Content/ReviveButton"));
    EXPECT_EQ(CanvasController::GetPopup<UI::UI_GameOver>()->state, UI::UI_GameOver::State::Revive);
    WaitFor([] { return Popup().empty(); });
    EXPECT_EQ(Popup(), "");
    EXPECT_TRUE(level()->reviveOnTap);
    EXPECT_EQ(player()->transform()->position(), Data::GameDataBase::PlayerData().revivePosition);
    EXPECT_EQ(Panel(), "Game");
    session->Step(12);
    auto* hud = CanvasController::GetPanel<UI::UI_Game>();
    EXPECT_TRUE(hud->rightHand->currentStateName() == "In" ||
                hud->rightHand->currentStateName() == "Tapping");
}

// The won face shows the stars the level collected one after the other, on real time.
TEST_F(PlayScreens, EarnedStarsAppearOneByOne) {
    StartWithServices();
    std::string err;
    // Level 6 (level 5 asks for a rating first), with its all-stars script.
    ASSERT_TRUE(session->LoadLevel(6, err)) << err;
    const auto* level6 = Game::GameLevelManager::LevelInfo(6);
    ASSERT_TRUE(level6);
    std::ifstream script(std::string(SPARKWELL_SOURCE_DIR) + "/tests/levels/" + level6->name + ".stars.taps");
    std::string taps;
    std::getline(script, taps);
    ASSERT_TRUE(session->SetTaps(taps, err)) << err;
    auto o = session->Run(12);
    ASSERT_TRUE(o.won);
    ASSERT_GE(o.stars, 1);
    WaitFor([] { return Popup() == "GameEnded"; });
    auto* ended = CanvasController::GetPopup<UI::UI_GameEnded>();
    EXPECT_EQ(ended->starsEarned(), o.stars);
    EXPECT_EQ(ended->starsShown(), 0);
    std::vector<int> seen;
    for (int i = 0; i < 120; ++i) {
        session->Step(1);
        if (seen.empty() || seen.back() != ended->starsShown()) seen.push_back(ended->starsShown());
    }
    std::vector<int> expected;
    for (int k = 0; k <= o.stars; ++k) expected.push_back(k);
    EXPECT_EQ(seen, expected);
    auto best = Data::GameDataBase::PlayerData().GetLevelHighscore(5);
    ASSERT_TRUE(best);
    EXPECT_EQ(best->stars, o.stars);
}

// The level's opening view shows every block, wall and star below the level-name banner, on a
// short level and on tall ones (the finale's bomb, stars at the top); from the first tap the camera
// frames the whole screen again.
TEST_F(PlayScreens, OpeningViewShowsTheWholeLevelBelowTheBanner) {
    StartWithServices();
    auto* hud = CanvasController::GetPanel<UI::UI_Game>();
    for (int number : {1, 40, 259, 267}) {
        SCOPED_TRACE(number);
        std::string err;
        ASSERT_TRUE(session->LoadLevel(number, err)) << err;
        ASSERT_TRUE(hud);
        session->Step(2);
        auto* backdrop = dynamic_cast<engine::RectTransform*>(hud->levelNameBackdrop->transform());
        const float bannerBottom = backdrop->screenRect().y;
        ASSERT_GT(bannerBottom, engine::Screen::height() / 2.0f);
        auto* camera = engine::Camera::main();
        ASSERT_TRUE(camera);
        std::vector<engine::Rect> parts;
        for (auto& b : level()->blocks) parts.push_back(b->worldRect());
        for (auto& w : level()->walls) parts.push_back(w->worldRect());
        for (auto& s : level()->GetSpawnedStars()) parts.push_back(s->worldRect());
        ASSERT_FALSE(parts.empty());
        for (const engine::Rect& r : parts) {
            engine::Vector3 top = camera->WorldToScreenPoint({r.x, r.yMax(), 0});
            engine::Vector3 bottom = camera->WorldToScreenPoint({r.x, r.y, 0});
            EXPECT_LT(top.y, bannerBottom) << "a part at (" << r.x << ", " << r.y << ") is under the banner";
            EXPECT_GE(bottom.y, -1.0f);
        }
        auto* focus = player()->cameraFocus();
        EXPECT_GT(focus->topInset, 0);
        ASSERT_TRUE(session->SetTaps("R@0.5", err)) << err;
        RunTo(0.8);
        EXPECT_EQ(focus->topInset, 0);
    }
}
