#pragma once
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "game/HyperCasual/ZarvoSupport/PrivacyPopupView.h"

namespace engine {
class Button;
}

namespace HyperCasual::ZarvoSupport {

// The privacy consent that must be given before the store build's ad SDK starts: shown at the
// first start; agreeing starts the ad SDK and is remembered ("PrivacyAgreed"), disagreeing quits.
// A later start with consent given starts the ad SDK at once without showing it.
class PrivaceManager : public engine::Behaviour {
public:
    static constexpr const char* kAgreedKey = "PrivacyAgreed";

    // Shows the popup again (a settings screen may wire its own button here).
    engine::Ref<engine::Button> privacyBtn;
    engine::Ref<engine::Button> agreeBtn;
    engine::Ref<engine::Button> disagreeBtn;
    // Counts as agreed at start without reading or writing the store (scripted runs).
    bool consentGivenBefore = false;

    bool IsShown() const;
    void Show();
    void Hide();
    void OnAgree();
    void OnDisagree();
    // Connects a button that shows the popup again.
    void SetPrivacyButton(engine::Button* button);

    void Start() override;
    void OnDestroy() override;

private:
    void StartAdSdk();
    PrivacyPopupView _view;
    bool _agreed = false;
    int _privacyToken = 0;
};

}  // namespace HyperCasual::ZarvoSupport
