/*
 * Keeps the shop's entries in step with the booster service while the popup is shown, and controls
 * how it closes. Showing it fills the entries and subscribes to the resolved event, so each
 * finished video offer refreshes them; disabling it ends the subscription. The back button and
 * Escape do not close it while the no-connection notice is active. When the closing animation
 * ends, a popup left on hold is reopened.
 */
#include "game/UI/UI_BoosterShopPopup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/Data/BoosterService.h"
#include "game/Data/Localization.h"
#include "game/UI/CanvasController.h"
#include "game/UI/NoInternetHUD.h"
#include "game/UI/UI_GameEnded.h"
#include "game/UI/UI_PopupRelayer.h"

namespace Sparkwell::UI {
using namespace engine;

void UI_BoosterShopPopup::OnShowing() {
    UI_Popup::OnShowing();
    if (auto* ended = CanvasController::GetPopup<UI_GameEnded>()) ended->ToggleNativeCampaign(false);
    RefreshEntries();
    Ref<UI_BoosterShopPopup> self(this);
    // Drops the earlier subscription first, so showing the shop twice without a disable in between
    // does not leave two listeners.
    UI_RVButtonResolved.Unsubscribe(_resolvedSubscription);
    _resolvedSubscription = UI_RVButtonResolved.Subscribe([self] {
        if (self) self->RefreshEntries();
    });
    // Resets only the vertical scroll position; the horizontal one is kept.
    if (scrollRect) scrollRect->SetNormalizedPosition({scrollRect->horizontalNormalizedPosition(), 1});
}

void UI_BoosterShopPopup::OnDisable() {
    UI_Popup::OnDisable();
    UI_RVButtonResolved.Unsubscribe(_resolvedSubscription);
    _resolvedSubscription = 0;
}

void UI_BoosterShopPopup::RefreshEntries() {
    auto* service = Data::BoosterService::Instance();
    if (!service) return;
    auto* loc = Data::Localization::Instance();
    for (Entry& e : entries) {
        const bool held = service->IsBoosterUnlocked(e.boosterType);
        if (e.description) e.description->text = service->GetBoosterDescriptionByType(e.boosterType);
        if (e.watch) e.watch->interactable = held;
        if (!e.owned) continue;
        if (held) {
            const std::string n = std::to_string(service->GetTotalBoosterAmmount(e.boosterType));
            e.owned->text = loc ? loc->GetStringFormatted("Booster_Owned", {n}) : "拥有 ×" + n;
        } else {
            // The unlock level is a zero-based index: 9 is shown as level 10.
            const std::string level = std::to_string(service->GetBoosterUnlockLevel(e.boosterType) + 1);
            e.owned->text = loc ? loc->GetStringFormatted("Booster_UnlockAt", {level}) : "解锁在 " + level;
        }
    }
}

void UI_BoosterShopPopup::OpenAnimationComplete() {
    UI_Popup::OpenAnimationComplete();
    // Update ignores Escape while this shared count is above 0, so clearing it lets the key work
    // again.
    CanvasController::AnimationCount(0);
}

void UI_BoosterShopPopup::OnBackButton() {
    UI_BoosterShopPopupClosed.Invoke();
    if (!IsNoInternetActive()) ClosePopup();
}

bool UI_BoosterShopPopup::IsNoInternetActive() const {
    // The linked notice is tried first; the scene search then finds others, counting only active
    // ones that carry the notice's tag.
    if (noInternetHUD && noInternetHUD->gameObject()->activeInHierarchy()) return true;
    Scene* scene = Scene::current();
    if (!scene) return false;
    for (NoInternetHUD* hud : scene->FindObjectsOfType<NoInternetHUD>())
        if (hud->gameObject()->tag == NoInternetHUD::tagName && hud->gameObject()->activeInHierarchy())
            return true;
    return false;
}

void UI_BoosterShopPopup::Update() {
    // The order matters: HandleBackPressed is not called during an animation, and when it handles
    // the key the shop stays open.
    if (Input::GetKeyDown(KeyCode::Escape) && CanvasController::AnimationCount() <= 0 &&
        !HandleBackPressed() && !IsNoInternetActive())
        ClosePopup();
}

void UI_BoosterShopPopup::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    if (auto* relayer = UI_PopupRelayer::Instance(); relayer && relayer->IsPopupOnHold())
        relayer->OpenOnHoldPopup();
}

}  // namespace Sparkwell::UI
