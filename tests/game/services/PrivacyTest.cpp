/*
 * Walks through the consent question at the start of the game and checks that the ad SDK is
 * started only after agreement, once per run, and at once on later starts. StartGame makes a new
 * run and lets the startup code ask; the tests then invoke the popup's buttons and read the call
 * counters of the ad host. The answer lives in the preference store, which outlasts a run within a
 * test.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/DesktopAdHost.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/HyperCasual/ZarvoSupport/PrivaceManager.h"
#include "game/HyperCasual/ZarvoSupport/ZarvoStartup.h"
#include "tests/game/services/ServicesFixture.h"

using HyperCasual::ZarvoSupport::PrivaceManager;
using HyperCasual::ZarvoSupport::ZarvoStartup;

namespace {
class Privacy : public ServicesFixture {
protected:
    // A start of the game as the window runs it; returns its consent manager.
    PrivaceManager* StartGame() {
        StartRun();
        ZarvoStartup::Start(ZarvoStartup::Consent::Ask);
        Step(2);
        return engine::Scene::current()->FindObjectOfType<PrivaceManager>(true);
    }
    engine::DesktopAdHost* host() {
        return engine::Scene::current()->FindObjectOfType<engine::DesktopAdHost>(true);
    }
    // Goes from the agree button to its parent and gathers the texts below it. The "|" after each
    // one keeps a search from matching across two neighbouring texts.
    static std::string PopupTexts(PrivaceManager* pm) {
        std::string s;
        for (auto* t :
             pm->agreeBtn->transform()->parent()->gameObject()->GetComponentsInChildren<engine::Text>())
            s += t->text + "|";
        return s;
    }
};
}  // namespace

TEST_F(Privacy, FirstStartAsksAndAgreeingStartsTheAdSdkOnceAndIsRemembered) {
    PrivaceManager* pm = StartGame();
    ASSERT_TRUE(pm);
    EXPECT_TRUE(pm->IsShown());
    EXPECT_EQ(host()->initCalls(), 0);  // nothing before consent
    EXPECT_NE(PopupTexts(pm).find("隐私政策"), std::string::npos);
    EXPECT_NE(PopupTexts(pm).find("同意"), std::string::npos);

    pm->agreeBtn->onClick.Invoke();
    EXPECT_FALSE(pm->IsShown());
    EXPECT_EQ(host()->initCalls(), 1);
    EXPECT_EQ(host()->privacyCalls(), 1);
    EXPECT_EQ(engine::PreferenceStore::GetInt("PrivacyAgreed"), 1);
    // Shown again through the privacy button and agreed again: the ad SDK is not started twice.
    engine::Button* privacy = engine::GameObject::Create("PrivacyButton")->AddComponent<engine::Button>();
    pm->SetPrivacyButton(privacy);
    privacy->onClick.Invoke();
    EXPECT_TRUE(pm->IsShown());
    pm->agreeBtn->onClick.Invoke();
    EXPECT_EQ(host()->initCalls(), 1);
    // initCalls counts the call itself, but the host reports itself initialised only some time
    // later.
    StepSeconds(1.2);
    EXPECT_TRUE(host()->initialised());

    // The next start remembers: no popup, the ad SDK starts at once.
    engine::PreferenceStore::Close();
    engine::PreferenceStore::Open(dataDir());
    pm = StartGame();
    EXPECT_FALSE(pm->IsShown());
    // This is the new run's own host, so the 1 is a call made by this start without any click.
    EXPECT_EQ(host()->initCalls(), 1);
    EXPECT_EQ(host()->privacyCalls(), 1);
}

TEST_F(Privacy, DisagreeingQuitsWithoutStartingTheAdSdk) {
    PrivaceManager* pm = StartGame();
    pm->disagreeBtn->onClick.Invoke();
    EXPECT_TRUE(app().quitRequested());
    EXPECT_EQ(host()->initCalls(), 0);
    // The default of 0 makes a missing entry and a stored refusal read the same; either way no
    // agreement is on record.
    EXPECT_EQ(engine::PreferenceStore::GetInt("PrivacyAgreed", 0), 0);
}
