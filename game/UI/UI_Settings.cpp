/*
 * Shows the stored settings and changes them. The toggle methods take no value from the switch:
 * they flip what is stored, so each must run once per press, and those with a button image then
 * refresh it from the new value. OnShowing brings switches and images in line with the store.
 * Leaving takes two steps: the end of the close animation cleans up the scene, and OnDisable
 * brings the menu back.
 */
#include "game/UI/UI_Settings.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/SimulatedAdOverlay.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "game/Data/GameDataBase.h"
#include "game/Data/GameManager.h"
#include "game/Data/GameSettings.h"
#include "game/Data/Localization.h"
#include "game/Game/FX/FeelSettings.h"
#include "game/HyperCasual/HapticFeedback.h"
#include "game/Sound/SoundManager.h"
#include "game/UI/CanvasController.h"
#include "game/UI/MenuServices.h"
#include "game/UI/UrlLinks.h"

namespace Sparkwell::UI {

namespace {
void SetAlpha(engine::Graphic* g, float a) {
    if (g) g->color.a = a;
}
}  // namespace

void UI_Settings::OnShowing() {
    MenuServices::ShowCustom(true);
    UI_Popup::OnShowing();
    auto& pd = Data::GameDataBase::PlayerData();
    // The order here is the order of toggles: 0 sound, 1 music, 2 vibration, 3 controls tutorial,
    // 4 reduced motion, 5 English. The loop stops at the shorter list, so a popup with 4 switches
    // leaves out the last two values.
    const bool values[] = {pd.soundEnabled(),
                           pd.musicEnabled(),
                           pd.vibrateEnabled(),
                           pd.showControlsTutorial(),
                           Game::FeelSettings::ReduceMotion(),
                           Data::Localization::language == "en"};
    // Set without notifying, because a handler that runs here would flip the stored value it is
    // meant to display.
    for (size_t i = 0; i < toggles.size() && i < std::size(values); ++i)
        if (toggles[i]) toggles[i]->SetIsOnWithoutNotify(values[i]);
    ControlBtnColor();
    SetSoundImages();
    SetVibrateColor();
    MenuServices::SetBannerAdArea(gameObject()->GetComponent<engine::RectTransform>());
}

// A false answer leaves the back key to the base popup, which then closes.
bool UI_Settings::HandleBackPressed() { return MenuServices::OnBackPressed(); }

void UI_Settings::SetSoundImages() {
    auto& pd = Data::GameDataBase::PlayerData();
    SetAlpha(soundBtnImage.get(), pd.soundEnabled() ? 1 : fadedButtonAlpha);
    SetAlpha(musicBtnImage.get(), pd.musicEnabled() ? 1 : fadedButtonAlpha);
}

void UI_Settings::SetVibrateColor() {
    SetAlpha(vibrateBtnImage.get(), Data::GameDataBase::PlayerData().vibrateEnabled() ? 1 : fadedButtonAlpha);
}

// The image fades to fadedButtonAlpha, but the graphics under the label go down to 0.2 when the
// tutorial is off. A button with no label child still has its own image updated.
void UI_Settings::ControlBtnColor() {
    if (!controlButton) return;
    const bool on = Data::GameDataBase::PlayerData().showControlsTutorial();
    SetAlpha(controlButton.get(), on ? 1 : fadedButtonAlpha);
    // The label: the row's "Label" child where it has one, else its first child.
    auto* t = controlButton->transform();
    engine::Transform* label = t->Find("Label");
    if (!label && !t->children().empty()) label = t->GetChild(0);
    if (!label) return;
    for (auto* g : label->gameObject()->GetComponentsInChildren<engine::Graphic>(true))
        SetAlpha(g, on ? 1 : 0.2f);
}

void UI_Settings::ToggleSound() {
    auto& pd = Data::GameDataBase::PlayerData();
    pd.soundEnabled(!pd.soundEnabled());
    SetSoundImages();
}

void UI_Settings::ToggleMusic() {
    auto& pd = Data::GameDataBase::PlayerData();
    pd.musicEnabled(!pd.musicEnabled());
    // Acts at once on the value just stored: switching on starts the track, switching off stops
    // it.
    if (pd.musicEnabled())
        Sound::SoundManager::PlayMusic("BGMusic");
    else
        Sound::SoundManager::StopMusic();
    SetSoundImages();
}

void UI_Settings::ToggleVibrate() {
    auto& pd = Data::GameDataBase::PlayerData();
    pd.vibrateEnabled(!pd.vibrateEnabled());
    HyperCasual::HapticFeedback::Generate(Data::GameSettings::InGame().hapticFeedbackChangedSetting);
    SetVibrateColor();
}

void UI_Settings::ToggleControlTutorial() {
    auto& pd = Data::GameDataBase::PlayerData();
    pd.showControlsTutorial(!pd.showControlsTutorial());
    ControlBtnColor();
}

void UI_Settings::ToggleReduceMotion() {
    Game::FeelSettings::SetReduceMotion(!Game::FeelSettings::ReduceMotion());
}

void UI_Settings::ToggleLanguage() {
    // Any language other than "en" switches to English, and "en" switches to "zh".
    const std::string next = Data::Localization::language == "en" ? "zh" : "en";
    engine::PreferenceStore::SetString(kLanguageKey, next);
    engine::PreferenceStore::Save();
    // The language is changed and the loaded table dropped before the rebuild, so that the new
    // screens take their texts from the new language.
    Data::Localization::language = next;
    engine::SimulatedAdOverlay::english = next == "en";
    Data::Localization::Unload();
    // Tested first because calling an empty std::function throws; without a callback the screens
    // already built are not rebuilt here.
    if (rebuildScreens) rebuildScreens();
}

void UI_Settings::OpenTermsOfUse() {
    if (auto url = GetUrl(UrlLinks::Terms); !url.empty()) engine::Device::OpenURL(url);
}

void UI_Settings::OpenPrivacyPolicy() {
    if (auto url = GetUrl(UrlLinks::PrivacyPolicy); !url.empty()) engine::Device::OpenURL(url);
}

void UI_Settings::CloseAnimationComplete() {
    UI_Popup::CloseAnimationComplete();
    if (auto* gm = Data::GameManager::Instance()) gm->CleanupScene();
}

void UI_Settings::OnDisable() {
    UI_Popup::OnDisable();
    // Objects can also be disabled while the application shuts down, and no panel should be opened
    // then.
    if (Data::GameManager::IsApplicationQuitting) return;
    // Covers every way the popup gets disabled, not just ClosePopup; a menu that is already shown
    // is not opened again.
    if (!CanvasController::IsShown(Panels::Menu)) CanvasController::Open(Panels::Menu);
}

}  // namespace Sparkwell::UI
