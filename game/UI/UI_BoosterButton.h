#pragma once
#include "engine/core/AppLocal.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Data/BoosterType.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

class UI_PreLevelPopup;

// One booster on the pre-level popup: taken along or not, its charges, locked until its level.
class UI_BoosterButton : public engine::Behaviour {
public:
    static inline engine::AppLocal<engine::Event<UI_BoosterButton*>> UI_BoosterButtonSelected;
    // A locked booster was tapped; carries its unlock level (zero-based index).
    static inline engine::AppLocal<engine::Event<int>> UI_BoosterButtonLockedAtLevel;

    engine::Ref<engine::Text> boosterCharges;
    Data::BoosterType boosterType = Data::BoosterType::MagicHat;
    engine::Ref<engine::Image> boosterFrame;
    engine::Ref<engine::Image> boosterIcon;
    engine::Ref<engine::Image> statusIcon;
    engine::Ref<engine::GameObject> iconParticles;
    bool isSelected = false;
    bool isActive = false;
    bool isForceSelected = false;
    int remainingCharges = 0;
    engine::Ref<UI_PreLevelPopup> preLevelPopup;

    void InitButton(bool isActive, bool isForceSelected, int numberOfRemainingCharges,
                    UI_PreLevelPopup* preLevelPopup);
    void OnButtonSelected();
    void ShowSelectedState();
    void ShowDeselectedState();
    void ShowDisabledButtonState();
    void ShowEnabledButtonState();
    void ShowAddMoreButtonState();

private:
    void ShowCharges(bool on);
};

}  // namespace Sparkwell::UI
