/*
 * Switches the home screen campaign off, both its scene objects and its placement in the wrapper,
 * at intervals while enabled. Enabling restarts the timer, and disabling hides the campaign once
 * more and asks for the banner back.
 */
#include "game/HyperCasual/ZarvoSupport/NativeCampaignActivator.h"

#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;

void NativeCampaignActivator::OnEnable() {
    isNativeActivated = false;
    if (ncVideo) ncVideo->SetActive(false);
    periodicCheck = 0;
}

void NativeCampaignActivator::Update() {
    // Unscaled time keeps the check going while game time is stopped. The timer restarts from 0
    // without carrying the excess over.
    periodicCheck += Time::unscaledDeltaTime();
    if (periodicCheck <= 1) return;
    periodicCheck = 0;
    if (ncVideo) ncVideo->SetActive(false);
    if (Frames) Frames->SetActive(false);
    if (Display) Display->gameObject()->SetActive(false);
    isNativeActivated = false;
    if (ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr)
        w->HideNativeCampaign(kLocation);
}

void NativeCampaignActivator::OnDisable() {
    if (ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr) {
        w->HideNativeCampaign(kLocation);
        w->ShowBanner();
    }
    if (ncVideo) ncVideo->SetActive(false);
}

}  // namespace HyperCasual::ZarvoSupport
