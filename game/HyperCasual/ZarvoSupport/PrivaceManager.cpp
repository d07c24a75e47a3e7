/*
 * Asks for privacy consent and holds back the ad SDK start until it is given. Start builds the
 * popup and either starts the SDK at once, for consent already on record, or shows the popup.
 * Agreeing starts the SDK and stores the consent; refusing asks the host to quit. An outside
 * button can reopen the popup.
 */
#include "game/HyperCasual/ZarvoSupport/PrivaceManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/NativeBridge.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "game/HyperCasual/ZarvoSupport/ADManager.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;

void PrivaceManager::Start() {
    _agreed = consentGivenBefore || PreferenceStore::GetInt(kAgreedKey, 0) == 1;
    _view = PrivacyPopupView::Build();
    agreeBtn = _view.agreeBtn;
    disagreeBtn = _view.disagreeBtn;
    if (disagreeBtn) disagreeBtn->onClick.Subscribe([this] { OnDisagree(); });
    if (agreeBtn) agreeBtn->onClick.Subscribe([this] { OnAgree(); });
    if (_agreed) {
        StartAdSdk();
        Hide();
    } else {
        Show();
    }
}

void PrivaceManager::OnDestroy() {
    // The handler captures this object, so it must not stay on a button that may outlive it.
    if (privacyBtn) privacyBtn->onClick.Unsubscribe(_privacyToken);
    if (_view.root) Destroy(_view.root.get());
}

void PrivaceManager::SetPrivacyButton(Button* button) {
    // Removing the old handler first means that setting the same button twice still opens the
    // popup once per click.
    if (privacyBtn) privacyBtn->onClick.Unsubscribe(_privacyToken);
    privacyBtn = button;
    if (button) _privacyToken = button->onClick.Subscribe([this] { Show(); });
}

bool PrivaceManager::IsShown() const { return _view.root && _view.root->activeSelf(); }
void PrivaceManager::Show() {
    if (_view.root) _view.root->SetActive(true);
}
void PrivaceManager::Hide() {
    if (_view.root) _view.root->SetActive(false);
}

void PrivaceManager::StartAdSdk() {
    if (ADManager* ads = ADManager::Instance()) ads->InitSdk();
    // Sent even when there is no ad manager.
    NativeBridge::Invoke(ADManager::kHostObject, "initPrivacy");
}

void PrivaceManager::OnAgree() {
    // The consent given now counts for the rest of the run, so agreeing again after the privacy
    // button reopened the popup does not start the ad SDK a second time.
    if (!_agreed) {
        _agreed = true;
        StartAdSdk();
        // Start reads this 1 back on the next launch and skips the popup.
        PreferenceStore::SetInt(kAgreedKey, 1);
        PreferenceStore::Save();
    }
    Hide();
}

void PrivaceManager::OnDisagree() {
    Log::Info("Privacy consent refused: leaving the game");
    if (ADManager* ads = ADManager::Instance())
        ads->ExitGame();
    else
        NativeBridge::Invoke(ADManager::kHostObject, "exitGame");
}

}  // namespace HyperCasual::ZarvoSupport
