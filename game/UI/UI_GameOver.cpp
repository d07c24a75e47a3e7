/*
 * Runs the timed revive offer after a death. The state waits in Init while the popup opens, counts
 * down in Countdown, and leaves it for Revive, Retry or Timeout. Revive and Retry act only during
 * Countdown, apart from a development shortcut, so the first choice wins; a failed video moves on
 * from Revive to Timeout. Game time is stopped meanwhile.
 */
#include "game/UI/UI_GameOver.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/Data/GameManager.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"
#include "game/UI/UI_Game.h"

namespace Sparkwell::UI {
using namespace engine;

void UI_GameOver::SetRing(float fill) {
    if (countDown) countDown->fillAmount = fill;
}

void UI_GameOver::OnShowing() {
    UI_Popup::OnShowing();
    // Init keeps Update from counting before the popup has fully opened.
    state = State::Init;
    Time::SetTimeScale(0);
    SetRing(1);
    if (retryButton) retryButton->SetActive(false);
    if (reviveButton) reviveButton->interactable = true;
    if (secondsText) secondsText->text = std::to_string(maxOpenedTime);
    MenuServices::SetBannerAdArea(dynamic_cast<RectTransform*>(transform()));
}

void UI_GameOver::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    openedWindowTime = 0;
    state = State::Countdown;
    SetRing(1);
    if (retryButton) retryButton->SetActive(false);
    if (reviveButton) reviveButton->interactable = true;
}

void UI_GameOver::Update() {
    UI_Popup::Update();
    if (state != State::Countdown) return;
    // Unscaled time is needed because OnShowing set the time scale to 0; scaled time would never
    // advance the countdown.
    openedWindowTime += Time::unscaledDeltaTime();
    float t = openedWindowTime, T = static_cast<float>(maxOpenedTime);
    if (secondsText) {
        // Rounded up, so with 5 seconds allowed it reads 5 at 0.1 seconds and 1 at 4.2; max keeps
        // it from going below 0.
        std::string s = std::to_string(std::max(0, static_cast<int>(std::ceil(T - t))));
        if (secondsText->text != s) secondsText->text = s;
    }
    if (t > T) {
        SetRing(0);
        TimeOut();
        return;
    }
    // Retry appears after a fifth of the time: at 2 seconds out of 10.
    if (t > 0.2f * T && retryButton && !retryButton->activeSelf()) retryButton->SetActive(true);
    // Thirteen steps: the ring drops a step at once and ends one step short of empty.
    for (int i = 0; i <= 12; ++i)
        if (static_cast<float>(i) / 13 > t / T) {
            // Halfway through, the first step above 0.5 is 7/13, so the ring shows 6/13. Beyond
            // 12/13 of the time no step matches, and the ring keeps 1/13 until the timeout empties
            // it.
            SetRing(1 - static_cast<float>(i) / 13);
            break;
        }
}

void UI_GameOver::ReviveNow() {
    // Leaving Countdown stops the timer, so the offer cannot run out while the video plays.
    state = State::Revive;
    if (retryButton) retryButton->SetActive(false);
    if (reviveButton) reviveButton->interactable = false;
}

void UI_GameOver::Revive() {
#ifdef SPARKWELL_DEVELOPMENT
    if (PreferenceStore::GetInt("debug_free_rv", 0) == 1) {
        ReviveNow();
        ClosePopup([] {
            if (auto* gm = Data::GameManager::Existing()) gm->RevivePlayer();
        });
        return;
    }
#endif
    if (state != State::Countdown) return;
    ReviveNow();
    Log::Info("RV: 'Used revive' rv here!");
    Ref<UI_GameOver> self(this);
    auto success = [self] {
        if (!self) return;
        self->ClosePopup([] {
            if (auto* gm = Data::GameManager::Existing()) gm->RevivePlayer();
        });
    };
    auto failure = [self] {
        if (self) self->TimeOut();
    };
    // Without a ready ads manager no video can play; its request would end silently and leave
    // the offer waiting for ever, so that ends as a failed video.
    auto* ads = HyperCasual::ZarvoSupport::ADManager::Instance();
    if (ads && ads->CheckInitState())
        ads->ShowVideo(success, failure, false);
    else
        failure();
}

void UI_GameOver::Retry() {
    if (state != State::Countdown) return;
    state = State::Retry;
    if (reviveButton) reviveButton->interactable = false;
    if (retryButton) retryButton->SetActive(false);
    // The old level is cleared before the interstitial is requested, not after it.
    if (auto* gm = Data::GameManager::Existing()) gm->CleanupScene();
    Ref<UI_GameOver> self(this);
    // The flow goes on whatever the interstitial request answers.
    MenuServices::ShowInterstitial(MenuServices::Interstitial::Retry, [self] {
        // Only the close depends on the popup still existing; time and the pre-game popup go ahead
        // without it.
        Time::SetTimeScale(1);
        if (self) self->ClosePopup();
        if (auto* gm = Data::GameManager::Existing()) {
            gm->isReplay = true;
            gm->OpenPreGamePopup();
        }
    });
}

void UI_GameOver::TimeOut() {
    // Only a repeated timeout is refused. Revive has to pass, because a failed video arrives here
    // in that state.
    if (state == State::Timeout) return;
    state = State::Timeout;
    ClosePopup([] {
        Time::SetTimeScale(1);
        if (auto* hud = CanvasController::GetPanel<UI_Game>()) hud->Hide();
        if (auto* gm = Data::GameManager::Existing()) gm->OpenGameEnded(false);
    });
}

bool UI_GameOver::HandleBackPressed() {
    // During the countdown the back key declines the offer; in the other states it goes to the
    // shared back handling.
    if (state == State::Countdown)
        TimeOut();
    else
        MenuServices::HandleBackButton();
    return true;
}

}  // namespace Sparkwell::UI
