/*
 * Passes the player's answer to the SDK wrapper and then hides the prompt. Rate and No thanks each
 * send their own request, while Later, which Escape also triggers, sends nothing.
 */
#include "game/UI/RateUsHud.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "game/Data/DateTime.h"
#include "game/Data/HCPlayerPrefs.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

namespace Sparkwell::UI {
using HyperCasual::ZarvoSupport::ZarvoWrapper;

void RateUsHud::Start() {
    zarvo = ZarvoWrapper::Instance();
    Data::HCPlayerPrefs::SetDateTime(offeredTimeKey, Data::DateTime::Now());
}

void RateUsHud::Update() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) ProcessBackButton();
}

void RateUsHud::RateButtonClicked() {
    if (zarvo) zarvo->RequestRateUs(true);
    Hide();
}

void RateUsHud::NoThanksButtonClicked() {
    if (zarvo) zarvo->RequestRateUsNeverShow();
    Hide();
}

void RateUsHud::LaterButtonClicked() { Hide(); }

bool RateUsHud::ProcessBackButton() {
    // A hidden prompt leaves the back press unhandled, and the false result tells the caller so.
    if (!gameObject()->activeInHierarchy()) return false;
    LaterButtonClicked();
    return true;
}

void RateUsHud::Hide() { gameObject()->SetActive(false); }

}  // namespace Sparkwell::UI
