/*
 * Offers a booster for a rewarded video and renews the offer after each attempt. ShowButton checks
 * that a video is ready, chooses the booster and fills in its name, text and picture.
 * OnRvAttempted plays the video and passes the outcome to ResolveResult, which grants the charge
 * and calls ShowButton again. OnGoToShop instead puts the level-end popup on hold, and the shop
 * reopens it once its closing animation ends.
 */
#include "game/UI/UI_BoosterRVOffer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/Data/BoosterService.h"
#include "game/Data/Localization.h"
#include "game/Data/SpriteAssets.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"
#include "game/UI/CanvasController.h"
#include "game/UI/UI_BoosterShopPopup.h"
#include "game/UI/UI_PopupRelayer.h"

namespace Sparkwell::UI {
using namespace engine;
using Data::BoosterType;
using HyperCasual::ZarvoSupport::ZarvoWrapper;

void UI_BoosterRVOffer::InitBoosterRVOffer(BoosterType type) {
    boosterType = type;
    if (auto* service = Data::BoosterService::Instance()) {
        const Data::BoosterConfiguration* c = service->boosterConfig.GetSpecificBoosterConfigByType(type);
        if (boosterName) boosterName->text = c ? Data::Localization::ContentText(c->BoosterName) : "";
        if (boosterDescription)
            boosterDescription->text = c ? Data::Localization::ContentText(c->BoosterDescription) : "";
    }
    // Any type other than MagicHat and SpringShoes gets the boots picture.
    if (auto* sa = Data::SpriteAssets::Instance(); sa && boosterIcon)
        boosterIcon->sprite = type == BoosterType::MagicHat      ? sa->boosterButtonAuraDefault
                              : type == BoosterType::SpringShoes ? sa->boosterButtonShoesDefault
                                                                 : sa->boosterButtonBootsDefault;
}

void UI_BoosterRVOffer::ShowButton() {
    ZarvoWrapper* services = ZarvoWrapper::Instance();
    if (!services || !services->IsRVReady()) {
        HideButton();
        return;
    }
    gameObject()->SetActive(true);
    // Drawn anew on each call, so a random offer can change after a video attempt.
    if (isRandomBooster) boosterType = Data::kAllBoosterTypes[Random::Range(0, 3)];
    InitBoosterRVOffer(boosterType);
}

void UI_BoosterRVOffer::HideButton() { gameObject()->SetActive(false); }

void UI_BoosterRVOffer::OnRvAttempted() {
    ZarvoWrapper* services = ZarvoWrapper::Instance();
    // Further taps are ignored until the running video reports its result.
    if (!services || _waiting) return;
    _waiting = true;
    // The offer may be gone when the video ends; the callback checks this reference before
    // touching any member.
    Ref<UI_BoosterRVOffer> self(this);
    services->ShowRV().Then([self](const bool& success) {
        if (!self) return;
        self->_waiting = false;
        self->ResolveResult(success);
    });
}

void UI_BoosterRVOffer::ResolveResult(bool success) {
    UI_BoosterShopPopup::UI_RVButtonResolved.Invoke();
    // The charge must be added before ShowButton, which may replace boosterType with another
    // random booster.
    if (success)
        if (auto* service = Data::BoosterService::Instance())
            service->AddMandatoryBoosterCharges(boosterType, 1);
    ShowButton();
}

void UI_BoosterRVOffer::OnGoToShop() {
    if (auto* relayer = UI_PopupRelayer::Instance()) relayer->PutPopupOnHold(Popups::GameEnded);
    CanvasController::Open(Popups::BoosterShop);
}

}  // namespace Sparkwell::UI
