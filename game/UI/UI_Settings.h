#pragma once
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "game/UI/UI_Popup.h"

namespace engine {
class Image;
class Toggle;
}  // namespace engine

namespace Sparkwell::UI {

// The settings popup: sound, music, vibration and the controls tutorial; also reduced motion and
// the language of the texts (both kept in the preferences).
class UI_Settings : public UI_Popup {
public:
    bool off = false;
    engine::Ref<engine::Image> controlButton;  // its first child holds the label
    engine::Ref<engine::Image> soundBtnImage;
    engine::Ref<engine::Image> musicBtnImage;
    engine::Ref<engine::Image> vibrateBtnImage;
    float fadedButtonAlpha = 0.5f;
    // The switches, set to the stored values each time the popup shows.
    std::vector<engine::Ref<engine::Toggle>> toggles;

    void ToggleSound();
    void ToggleMusic();
    void ToggleVibrate();
    void ToggleControlTutorial();
    void ToggleReduceMotion();
    // Switches between the Chinese and the English table and rebuilds the screens in it.
    void ToggleLanguage();
    // Rebuilds every screen (set by the game scene); the language switch calls it.
    static inline std::function<void()> rebuildScreens;
    static constexpr const char* kLanguageKey = "language";
    void OpenTermsOfUse();
    void OpenPrivacyPolicy();
    void ControlBtnColor();
    void SetSoundImages();
    void SetVibrateColor();

    void OnShowing() override;
    bool HandleBackPressed() override;
    void CloseAnimationComplete() override;
    void OnDisable() override;
};

}  // namespace Sparkwell::UI
