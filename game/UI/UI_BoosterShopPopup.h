#pragma once
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Data/BoosterType.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Button;
class ScrollRect;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

class NoInternetHUD;

// The booster shop: one entry per booster, each earning a charge for a rewarded video. Closing it
// reopens the popup that sent the player here.
class UI_BoosterShopPopup : public UI_Popup {
public:
    static inline engine::AppLocal<engine::Event<>> UI_BoosterShopPopupClosed;
    // Raised after any booster video offer is resolved (the shop's entries refresh on it).
    static inline engine::AppLocal<engine::Event<>> UI_RVButtonResolved;

    engine::Ref<engine::ScrollRect> scrollRect;
    engine::Ref<NoInternetHUD> noInternetHUD;
    // One entry per booster: its description, what the player holds and the watch button.
    struct Entry {
        Data::BoosterType boosterType;
        engine::Ref<engine::Text> description;
        engine::Ref<engine::Text> owned;
        engine::Ref<engine::Button> watch;
    };
    std::vector<Entry> entries;

    // Charges held, or the level a booster without a record unlocks at (no video for it then).
    void RefreshEntries();

    void OnBackButton();
    void OnRVButtonResolved() { UI_RVButtonResolved.Invoke(); }
    bool IsNoInternetActive() const;

    void OnShowing() override;
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;
    void OnDisable() override;
    // Replaces the base step: the back key does not close the shop under the no-connection notice.
    void Update() override;

private:
    int _resolvedSubscription = 0;
};

}  // namespace Sparkwell::UI
