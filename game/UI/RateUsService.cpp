/*
 * Gates the rating popup by the player's progress, a seen flag and the SDK wrapper's answer.
 */
#include "game/UI/RateUsService.h"

#include "game/Data/GameDataBase.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/UI/CanvasController.h"

namespace Sparkwell::UI {

void RateUsService::Awake() { Instance = this; }

bool RateUsService::ReachedSatisfactionPoint(int level) const {
    // The unlocked index is zero-based: at index 4 only level 5 can match.
    return Data::GameDataBase::PlayerData().unlockedLevelIdx() + 1 == level &&
           rateUsData.IsSatisfactionPoint(level);
}

bool RateUsService::WillShowRateUsPopup(int level) const {
    if (!ReachedSatisfactionPoint(level)) return false;
    if (DidSeePopup) return false;
    auto* zarvo = HyperCasual::ZarvoSupport::ZarvoWrapper::Instance();
    // Asked last, so a level already ruled out sends no request to the wrapper.
    return zarvo && zarvo->RequestRateUsLargeSatisfactionPoint();
}

void RateUsService::RequestRateUs() {
    if (!ShouldShowRateusPopup || DidSeePopup) return;
    DidSeePopup = true;
    CanvasController::Open(CanvasController::Popups::RateUs);
}

}  // namespace Sparkwell::UI
