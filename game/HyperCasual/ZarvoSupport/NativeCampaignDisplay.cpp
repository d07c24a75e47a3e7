/*
 * Shows a native campaign once the wrapper can supply it and swaps it with the banner. Initialize
 * must run first, since Show does nothing before it; Show starts a routine that keeps trying, and
 * Hide stops that routine and brings the banner back.
 */
#include "game/HyperCasual/ZarvoSupport/NativeCampaignDisplay.h"

#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoWrapper.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;

namespace {
std::string InitializedText(const char* head, bool initialized) {
    return std::string(head) + " [Initialized:" + (initialized ? "True" : "False") + "]";
}
}  // namespace

void NativeCampaignDisplay::SetDisplayActive(bool on) {
    if (Display) Display->gameObject()->SetActive(on);
}

void NativeCampaignDisplay::Initialize() {
    gameObject()->SetActive(true);
    Log::Info("Native Campaign Display::Initializing");
    Initialized = true;
    if (Frames) Frames->SetActive(false);
    SetDisplayActive(false);
    Show();
}

void NativeCampaignDisplay::Show() {
    Log::Info(InitializedText("Native Campaign Display::Showing", Initialized));
    if (!Initialized) return;
    // Ends an earlier attempt, so repeated calls do not leave two routines running.
    _routine.Stop();
    _routine = StartCoroutine(DisplayRoutine());
}

bool NativeCampaignDisplay::AttemptDisplay() {
    ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr;
    // Also false while the wrapper is not loaded, so the routine simply keeps trying until it is.
    return w && w->ShowNativeCampaign(Location, Display.get(), DisplayCamera);
}

// The first attempt is immediate and the number of retries has no limit; Hide or another Show
// stops them.
Routine NativeCampaignDisplay::DisplayRoutine() {
    // Real time: the level-end popup that holds the campaign shows with the game time stopped.
    while (!AttemptDisplay()) co_await WaitForSecondsRealtime{0.5f};
    if (ZarvoWrapper* w = ZarvoWrapper::Instance()) w->HideBanner();
    // Listeners run before the visible flag and the frames are switched on.
    NativeCampainDisplayed.Invoke();
    IsNativeCampaignVisible = true;
    if (Frames) Frames->SetActive(true);
    Log::Info("Native Campaign Display::Active");
    SetDisplayActive(true);
}

void NativeCampaignDisplay::Hide() {
    if (ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr) w->ShowBanner();
    IsNativeCampaignVisible = false;
    Log::Info(InitializedText("Native Campaign Display::Hiding", Initialized));
    if (!Initialized) return;
    if (ZarvoWrapper* w = ZarvoWrapper::IsLoaded() ? ZarvoWrapper::Instance() : nullptr)
        w->HideNativeCampaign(Location);
    // Without this, a campaign still being retried would appear after it had been hidden.
    _routine.Stop();
    if (Frames) Frames->SetActive(false);
    SetDisplayActive(false);
}

}  // namespace HyperCasual::ZarvoSupport
