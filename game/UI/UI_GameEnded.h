#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// The level end, after a win or a death without a revive. The first opening for a result records
// it (highscore and stars, the next level, statistics); reopening through the relayer only shows
// it. Leads on to the next level, a retry, the level grid, the skins, the settings or the menu.
class UI_GameEnded : public UI_Popup {
public:
    static constexpr const char* kDisplayCountKey = "GameEndedDisplayCount";

    engine::Ref<engine::Text> winText;
    engine::Ref<engine::GameObject> anyLevelWinPanel;
    engine::Ref<engine::GameObject> lastLevelWinPanel;
    engine::Ref<engine::GameObject> newSkinsButton;
    engine::Ref<engine::GameObject> boosterOfferButton;
    std::vector<engine::Ref<engine::Animator>> anims;
    std::vector<engine::Ref<engine::GameObject>> wonElements;
    std::vector<engine::Ref<engine::GameObject>> lostElements;
    engine::Ref<engine::Text> progressDisplay;
    bool isFirstTimeOpen = true;
    int nextDisplayOfNative = 0;
    int levelIdx = 0;

    // The won face's stars (shown one by one), its score, the loss face's progress bar (a kit
    // ProgressBar), the main button and the buttons whose screens may not exist yet.
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Text> scoreText;
    engine::Ref<engine::Image> progressFill;
    engine::Ref<engine::Button> nextButton;
    engine::Ref<engine::Button> levelsButton, skinsButton, settingsButton, menuButton;

    static int menuDisplayCount();
    static void menuDisplayCount(int v);
    // The levels this build ships (the last one ends the game).
    static int LevelCount();

    void OnShowing() override;
    void OpenAnimationComplete() override;
    void ClosePopup(std::function<void()> onComplete) override;
    bool HandleBackPressed() override;

    void GoNext();
    void Retry();
    void GoBack();
    void OpenLevelsMenu();
    void OpenSkinsMenu();
    void OpenSettings();
    void ShowInterstitial(bool value);
    void SetFirstTimeOpen(bool value) { isFirstTimeOpen = value; }
    void TogglePositionSwitch(bool value);
    void ForcePositionSwitch() { TogglePositionSwitch(true); }
    void ResetPositionSwitch() { TogglePositionSwitch(false); }
    void ToggleNativeCampaign(bool toggle);

    // How many stars the won face shows, and how many have appeared so far.
    int starsEarned() const { return _starsEarned; }
    int starsShown() const { return _starsShown; }

private:
    void RecordResult();
    void RevealStars();
    bool _won = false;
    int _starsEarned = 0;
    int _starsShown = 0;
};

}  // namespace Sparkwell::UI
