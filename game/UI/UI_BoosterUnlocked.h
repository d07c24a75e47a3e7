#pragma once
#include "engine/core/AppLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Data/BoosterType.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// Presents a booster that becomes available at the selected level; closing it, by either button,
// unlocks the booster with its first charges (one of them forced onto the next level) and opens
// the pre-level popup.
class UI_BoosterUnlocked : public UI_Popup {
public:
    enum class EndCloseAction : int { Home = 0, TryItNow = 1 };

    engine::Ref<engine::Text> boosterNameText;
    engine::Ref<engine::Image> boosterImage;
    engine::Ref<engine::Button> tryItNowButton;
    engine::Ref<engine::Button> backHomeButton;
    engine::Ref<engine::Image> boosterSmallIcon;
    engine::Ref<engine::Text> boosterDescription;
    Data::BoosterType boosterType = Data::BoosterType::MagicHat;
    EndCloseAction _action = EndCloseAction::TryItNow;
    // Listeners may subscribe; the popup never raises it.
    static inline engine::AppLocal<engine::Event<Data::BoosterType, bool>> UI_BoosterUnlockedPopupClosed;

    void InitBoosterUnlockedPopup(Data::BoosterType type);
    void OnTryItNowSelected();
    void OnBackSelected();
    void ToggleInteraction(bool on);

    void OnShowing() override;
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;
};

}  // namespace Sparkwell::UI
