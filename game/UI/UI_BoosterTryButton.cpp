/*
 * Plays a rewarded video and adds one regular charge for it. Both callbacks raise
 * UI_RVButtonResolved, on which a shown shop refreshes its entries.
 */
#include "game/UI/UI_BoosterTryButton.h"

#include "engine/core/Log.h"
#include "game/Data/BoosterService.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"
#include "game/UI/UI_BoosterShopPopup.h"

namespace Sparkwell::UI {

void UI_BoosterTryButton::OnRvAttempted() {
    auto* ads = HyperCasual::ZarvoSupport::ADManager::Instance();
    if (!ads) {
        engine::Log::Warning("UI_BoosterTryButton: no ads manager, no video");
        return;
    }
    // Copied so that the callbacks do not need this button to still exist.
    const Data::BoosterType type = boosterType;
    ads->ShowVideo(
        [type] {
            // Added before the event, so the refreshed entries count the new charge.
            if (auto* service = Data::BoosterService::Instance()) service->AddRegularBoosterCharges(type, 1);
            UI_BoosterShopPopup::UI_RVButtonResolved.Invoke();
        },
        [] { UI_BoosterShopPopup::UI_RVButtonResolved.Invoke(); }, false);
}

}  // namespace Sparkwell::UI
