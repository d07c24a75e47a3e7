#pragma once
#include <vector>

#include "engine/core/AppLocal.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Data/BoosterType.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace HyperCasual::Skins {
class ProgressUIDisplay;
}

namespace Sparkwell::UI {

class UI_BoosterButton;

// Before each level: its number, the player's result on it, arrows to other unlocked levels, and
// the boosters to take along. Confirming buys the chosen boosters and starts the level.
class UI_PreLevelPopup : public UI_Popup {
public:
    enum class EndCloseAction : int { Home = 0, StartLevel = 1 };

    std::vector<engine::Ref<UI_BoosterButton>> boosterButtons;
    engine::Ref<engine::Button> selectLevelNext;
    engine::Ref<engine::Button> selectLevelPrevious;
    engine::Ref<engine::GameObject> progressBar;
    engine::Ref<engine::GameObject> starsBar;
    engine::Ref<HyperCasual::Skins::ProgressUIDisplay> progressDisplay;
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Text> newLevelText;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Text> levelNumberText;
    // Listeners may subscribe; the popup never raises them.
    static inline engine::AppLocal<engine::Event<int, bool>> UI_BoosterPopupClosed;
    static inline engine::AppLocal<engine::Event<>> UI_BoosterPopupMinimized;
    int currentSelectLevel = 0;
    EndCloseAction _action = EndCloseAction::StartLevel;

    void SelectLevel(int levelIncrement);
    void OnConfirmLevelStart();
    void OnBackSelected();
    void RequestGetMore();
    void RequestBoosterStore();
    std::vector<Data::BoosterType> GetSelectedBoosters() const;
    void ConsumeSelectedBoosters();
    void InitButtons();
    void InitLevelProgress();
    void InitLevelNavigation();
    void RefreshTitle();
    void ToggleInteraction(bool) {}

    void OnShowing() override;
    void OpenAnimationComplete() override;
    void CloseAnimationComplete() override;
    // The back key goes home, as the back button does.
    bool HandleBackPressed() override;
};

}  // namespace Sparkwell::UI
