#pragma once
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Animator;
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace Sparkwell::UI {

// The in-game panel: the tap hands with their tutorial animations, the level name banner, the HUD
// (pause button, level, points, stars, progress) and the back key.
class UI_Game : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> tutorialOverlay;
    engine::Ref<engine::Animator> leftHand;
    engine::Ref<engine::Animator> rightHand;
    engine::Ref<engine::Animator> middleLine;
    engine::Ref<engine::Animator> middleLineBottom;
    std::vector<engine::Ref<engine::Animator>> anims;
    engine::Ref<engine::Animator> levelName;
    engine::Ref<engine::Animator> levelNameBackdrop;
    engine::Ref<engine::GameObject> progress;
    engine::Ref<engine::Button> pauseButton;

    // The HUD's values (points and stars are filled by their displayers).
    engine::Ref<engine::Text> levelNameText;
    engine::Ref<engine::Text> levelText;
    engine::Ref<engine::Text> pointsText;
    std::vector<engine::Ref<engine::Image>> stars;
    engine::Ref<engine::Image> progressFill;
    // Shown while paused with no pause popup in the build; the pause button then resumes.
    engine::Ref<engine::GameObject> pausedOverlay;
    engine::Ref<engine::Image> pauseIcon;

    void ShowUI();
    void HideHand();
    void ShowHand();
    void Hide();
    void ShowFinger(int side);
    void HideFingers();
    void DisplayPressed(int side);
    void Pause();
    void UpdateFeedbackPoints(int) {}
#ifdef SPARKWELL_DEVELOPMENT
    void DebugLightAllBlocks();
#endif

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void RefreshValues();
    // The steps of showing the panel, run on its first frame.
    void ShowParts();
    // The share of the screen's height, from the top, that the level-name banner covers.
    float BannerShare() const;
    // The level's opening view keeps clear of the banner while it is up.
    void FrameBelowBanner(bool shown);
    bool _showPending = false;
    static void Trigger(engine::Animator* a, const char* trigger);
    static void PlayState(engine::Animator* a, const char* state);
    static void ShowObject(engine::Animator* a, bool on);
    int _stateToken = 0;
    int _startToken = 0;
    bool _subscribedStart = false;
};

}  // namespace Sparkwell::UI
