/*
 * Passes the menu's ad and back-key calls on to the publisher services. Interstitials and back
 * keys go through Services, which yields null until the wrapper is loaded; custom ads and the
 * banner area bypass it.
 */
#include "game/UI/MenuServices.h"

#include "game/HyperCasual/ZarvoSupport/ADManager.h"
#include "game/HyperCasual/ZarvoSupport/AdController.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

namespace Sparkwell::UI {

using HyperCasual::ZarvoSupport::ZarvoWrapper;

namespace {
ZarvoWrapper* Services() { return ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr; }
}  // namespace

// An empty `then` is allowed. Without services it runs before this call returns, so callers should
// finish their own state changes first.
void MenuServices::ShowInterstitial(Interstitial where, std::function<void()> then) {
    ZarvoWrapper* services = Services();
    if (!services) {
        if (then) then();
        return;
    }
    auto show = [services, where] {
        switch (where) {
            case Interstitial::InScene:
                return services->ShowInterstitialInScene();
            case Interstitial::ReplayLevel:
                return services->ShowInterstitialReplayLevel();
            case Interstitial::Retry:
                return services->ShowInterstitialRetry();
            case Interstitial::Fail:
                return services->ShowInterstitialFail();
            case Interstitial::BackToMenu:
                break;
        }
        // BackToMenu breaks out of the switch to here, so each path returns an operation to wait
        // on.
        return services->ShowInterstitialBackToMenu();
    };
    // The continuation holds its own copy of `then`, as it may run after this function has
    // returned.
    show().Then([then](bool) {
        if (then) then();
    });
}

void MenuServices::ShowCustom(bool blackAD) {
    if (auto* ads = HyperCasual::ZarvoSupport::ADManager::Instance()) ads->ShowCustom(blackAD);
}

void MenuServices::SetBannerAdArea(engine::RectTransform* rect) {
    HyperCasual::ZarvoSupport::AdController::SetBannerAdArea(rect);
}

bool MenuServices::HandleBackButton() {
    ZarvoWrapper* services = Services();
    // False without services, leaving the key to the caller.
    return services && services->HandleBackButton();
}

bool MenuServices::OnBackPressed() {
    ZarvoWrapper* services = Services();
    return services && services->OnBackPressed();
}

}  // namespace Sparkwell::UI
