#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class RectTransform;
}

namespace Sparkwell::UI {

// The start screen: play, levels, skins, settings; the back key asks whether to quit.
class UI_Menu : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> rt;
    bool usingNativeCampaign = false;

    void StartSelectedLevel();
    void OpenLevels();
    void OpenSkins();
    void OpenSettings();
    void OpenLeaderboards() {}
    void PreLevelPopupOpen() {}
    void ShopPopupOpen() {}
    void OnBecomeFocused() {}
    void ToggleNativeCampaign(bool) {}

    void OnEnable() override;
    void Update() override;
};

// Whether levels start through the pre-level popup (the booster feature).
bool BoosterFeatureActive();

}  // namespace Sparkwell::UI
