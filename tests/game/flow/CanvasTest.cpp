/*
 * Builds a small canvas with panels and popups and drives it by simulated frames and scripted key
 * presses. Tests open screens through CanvasController's static calls, which act on the instance
 * made in the fixture's SetUp. An animated popup raises AnimationCount while it slides; as long as
 * the count is above zero the blocker is shown and the back key is ignored. The remaining tests
 * cover the relayer, which holds one popup for later, and the fitting of the HUD to the screen's
 * safe area.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/ScriptedInput.h"
#include "engine/core/Time.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/render/Animator.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/PopupAnimation.h"
#include "game/Data/GameDataBase.h"
#include "game/UI/CanvasController.h"
#include "game/UI/IphoneXSupport.h"
#include "game/UI/SqueezeForIphoneX.h"
#include "game/UI/UI_Popup.h"
#include "game/UI/UI_PopupRelayer.h"

using namespace Sparkwell::UI;
using engine::GameObject;

namespace {
// A popup that records what happened to it.
class ProbePopup : public UI_Popup {
public:
    int backPresses = 0;
    // The answer given to the back key: true means the popup dealt with it and stays open, false
    // lets it be closed.
    bool consumeBack = false;
    bool HandleBackPressed() override {
        ++backPresses;
        return consumeBack;
    }
};

// A canvas controller with two panels ("Menu", "GAME") and three popups, two of them animated.
class CanvasFixture : public ::testing::Test {
protected:
    void SetUp() override {
        // Preferences and game data are dropped before the App is created, so a test does not
        // start with what an earlier one left behind.
        engine::PreferenceStore::Close();
        Sparkwell::Data::GameDataBase::Unload();
        app = std::make_unique<engine::App>();
        app->SetInputSource(&input);
        // The lists and screens are filled in inside the builder, so they are in place when the
        // controller starts up and hides the popups and the alert.
        engine::Instantiate(engine::Prefab{"Canvas", [this](engine::Transform*) {
                                               auto* canvas = engine::UiBuilder::CreateCanvas("Canvas");
                                               GameObject* root = canvas->gameObject();
                                               auto* cc = root->AddComponent<CanvasController>();
                                               for (const char* name : {"Menu", "GAME"})
                                                   cc->panels.push_back(Screen(name, root));
                                               settings = Popup("Settings", root, true);
                                               // Spelled in lower case, as "GAME" is in capitals,
                                               // to test that names are found whatever their case.
                                               ended = Popup("gameended", root, true);
                                               pause = Popup("Pause", root, false);
                                               for (auto* p : {settings, ended, pause})
                                                   cc->popups.push_back(p->gameObject());
                                               cc->interactionBlocker = Screen("Blocker", root);
                                               cc->loading = Screen("Loading", root);
                                               // Left active here, so finding it hidden later shows
                                               // that the controller did it.
                                               cc->alert = Screen("Alert", root);
                                               return root;
                                           }});
        controller = CanvasController::Instance();
    }
    void TearDown() override {
        // The App holds a pointer to input, which is declared after app and would be destroyed
        // before it. Ending the App here keeps that pointer valid for as long as it is in use.
        app.reset();
        Sparkwell::Data::GameDataBase::Unload();
    }
    static GameObject* Screen(const char* name, GameObject* root) {
        return engine::UiBuilder::CreateRect(name, root->transform())->gameObject();
    }
    // Makes a popup that starts hidden. Without an Animator it opens and closes at once, with no
    // slide to wait for.
    static ProbePopup* Popup(const char* name, GameObject* root, bool animated) {
        GameObject* go = Screen(name, root);
        if (animated)
            go->AddComponent<engine::Animator>()->SetController(
                Sparkwell::Content::PopupAnimation::Controller());
        auto* p = go->AddComponent<ProbePopup>();
        go->SetActive(false);
        return p;
    }
    // Reads the object's own flag and not those of its parents.
    static bool Shown(const engine::Component* c) { return c->gameObject()->activeSelf(); }
    void Frames(int n) { app->RunFrames(n); }
    // Rounds to whole frames and adds one to spare: 0.5 seconds gives 31.5, cut to 31 frames,
    // where 30 would be exact.
    void Seconds(float s) { Frames(static_cast<int>(s * 60 + 1.5f)); }
    void PressBack() {
        // The press is stamped with the current time, so the single frame that follows picks it
        // up.
        input.Key(engine::Time::realtimeAsDouble(), engine::KeyCode::Escape);
        Frames(1);
    }
    GameObject* Panel(size_t i) { return controller->panels[i].get(); }

    std::unique_ptr<engine::App> app;
    engine::ScriptedInput input;
    CanvasController* controller = nullptr;
    ProbePopup *settings = nullptr, *ended = nullptr, *pause = nullptr;
};

class CanvasScreens : public CanvasFixture {};
class PopupLifeCycle : public CanvasFixture {};
}  // namespace

TEST_F(CanvasScreens, StartUpHidesPopupsAndAlertAndZeroesTheCounts) {
    EXPECT_FALSE(Shown(settings));
    EXPECT_FALSE(controller->alert->activeSelf());
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(controller->interactionBlocker->activeSelf());
    EXPECT_FALSE(CanvasController::HasOpenPopups());
}

TEST_F(CanvasScreens, OnePanelAtATimeFoundByNameWithoutRegardToCase) {
    engine::LogCapture log;
    CanvasController::Open(Panels::Menu);
    EXPECT_TRUE(Panel(0)->activeSelf());
    CanvasController::Open(Panels::Game);  // the object is called "GAME"
    EXPECT_FALSE(Panel(0)->activeSelf());
    EXPECT_TRUE(Panel(1)->activeSelf());
    EXPECT_TRUE(CanvasController::IsShown(Panels::Game));
    // Checked before the unknown name is opened, as the same capture then holds that error.
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "No panel"));

    CanvasController::Open(Panels::Skins);  // no such screen: logged, and the panels stay hidden
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No panel with name: Skins"));
    EXPECT_FALSE(Panel(0)->activeSelf());
    EXPECT_FALSE(Panel(1)->activeSelf());
    CanvasController::Open(Popups::RateUs);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No Popup with name: RateUs"));
    EXPECT_FALSE(CanvasController::HasScreen(Popups::RateUs));
    EXPECT_TRUE(CanvasController::HasScreen(Popups::GameEnded));  // "gameended"
    // All three popups are of this type; the first in the list is returned.
    EXPECT_EQ(CanvasController::GetPopup<ProbePopup>(), settings);
}

TEST_F(CanvasScreens, NegativeCountsAreClampedAndLogged) {
    struct Case {
        void (*set)(int);
        int (*get)();
        const char* message;
        GameObject* shows;
    };
    // Getter and setter share one name, so small lambdas pick the overload. Each count is paired
    // with the screen it shows while above zero.
    const Case cases[] = {
        {[](int v) { CanvasController::AnimationCount(v); },
         [] { return CanvasController::AnimationCount(); }, "Negative animationCount!",
         controller->interactionBlocker.get()},
        {[](int v) { CanvasController::LoadingCount(v); }, [] { return CanvasController::LoadingCount(); },
         "Negative loadingCount!", controller->loading.get()},
    };
    for (const Case& c : cases) {
        // A new capture for each case, so a message from the first cannot satisfy the second.
        engine::LogCapture log;
        c.set(2);
        EXPECT_TRUE(c.shows->activeSelf());
        // A negative value ends as 0, which also hides the screen, so a count lowered too often
        // cannot leave it showing.
        c.set(-3);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.message));
        EXPECT_EQ(c.get(), 0);
        EXPECT_FALSE(c.shows->activeSelf());
    }
}

TEST_F(PopupLifeCycle, OpensAnimatedBlocksInputMeanwhileAndClosesOnTheBackKey) {
    CanvasController::Open(Popups::Settings);
    EXPECT_TRUE(Shown(settings));
    EXPECT_EQ(CanvasController::AnimationCount(), 1);
    EXPECT_TRUE(controller->interactionBlocker->activeSelf());
    EXPECT_TRUE(CanvasController::HasOpenPopups());

    PressBack();  // still sliding in: ignored
    EXPECT_TRUE(Shown(settings));
    EXPECT_EQ(settings->backPresses, 0);

    // Runs past the end of the slide-in, after which the count is back at 0 and the back key
    // works.
    Seconds(Sparkwell::Content::PopupAnimation::kOpenSeconds);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(controller->interactionBlocker->activeSelf());

    bool closed = false;
    // The probe returns false, so this press starts the slide-out.
    PressBack();
    EXPECT_EQ(settings->backPresses, 1);
    EXPECT_EQ(CanvasController::AnimationCount(), 1);  // sliding out
    // Set after closing has begun, which works because the callback is looked up when the slide
    // ends.
    settings->onAnimationComplete = [&] {
        closed = true;
        EXPECT_FALSE(CanvasController::HasOpenPopups());  // runs with no popup shown
    };
    Seconds(Sparkwell::Content::PopupAnimation::kCloseSeconds);
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(closed);
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
}

TEST_F(PopupLifeCycle, APopupThatHandlesTheBackKeyStaysOpen) {
    // No count is raised, so the press below is accepted without waiting.
    CanvasController::Open(Popups::Pause);  // no animator: opens at once
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    pause->consumeBack = true;
    PressBack();
    EXPECT_EQ(pause->backPresses, 1);
    EXPECT_TRUE(Shown(pause));
}

TEST_F(PopupLifeCycle, OpeningAnotherPopupHidesTheFirstWithoutItsCallbackOrCount) {
    CanvasController::Open(Popups::Settings);
    Seconds(Sparkwell::Content::PopupAnimation::kOpenSeconds);
    bool called = false;
    // The callback belongs to this slide-out and is dropped when the slide is cut short below.
    settings->ClosePopup([&] { called = true; });
    EXPECT_EQ(CanvasController::AnimationCount(), 1);

    // Opened in the middle of the slide-out: the first popup vanishes at once and must give back
    // the count it held.
    CanvasController::Open(Popups::GameEnded);
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(Shown(ended));
    // Long enough for the new popup to finish sliding in and for a late callback of the old one to
    // show itself.
    Seconds(1);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Shown(ended));
    // The slide-out that never finished does not keep input blocked.
    EXPECT_EQ(CanvasController::AnimationCount(), 0);
    EXPECT_FALSE(controller->interactionBlocker->activeSelf());
}

TEST_F(PopupLifeCycle, TheCloseCallbackMayOpenTheNextPopup) {
    CanvasController::Open(Popups::Settings);
    Seconds(0.5f);
    // The callback runs after Settings is hidden, so the popup it opens is not closed along with
    // it.
    settings->ClosePopup([] { CanvasController::Open(Popups::Pause); });
    Seconds(0.5f);
    EXPECT_FALSE(Shown(settings));
    EXPECT_TRUE(Shown(pause));
    EXPECT_TRUE(CanvasController::HasOpenPopups());
}

TEST_F(PopupLifeCycle, TheRelayerReopensTheParkedPopupOnce) {
    auto* relayer = UI_PopupRelayer::Instance();
    relayer->OpenOnHoldPopup();  // nothing parked
    EXPECT_FALSE(CanvasController::HasOpenPopups());
    relayer->PutPopupOnHold(Popups::Settings);
    // There is one place to park a popup, not a queue, so Settings is forgotten.
    relayer->PutPopupOnHold(Popups::Pause);  // parking again replaces it
    EXPECT_TRUE(relayer->IsPopupOnHold());
    relayer->OpenOnHoldPopup();
    EXPECT_TRUE(Shown(pause));
    EXPECT_FALSE(Shown(settings));
    // Opening empties the place, so a second call would find nothing to open.
    EXPECT_FALSE(relayer->IsPopupOnHold());
}

TEST(CanvasSafeArea, AnchorsFollowTheSafeAreaAndSqueezeOnlyWhenSmaller) {
    struct Case {
        engine::Rect safe;
        float minY, maxY;
        bool squeezed;
    };
    // A safe area as large as the screen leaves the anchors at 0 and 1. The second one starts at
    // 80 and ends at 80 + 2180 = 2260 of 2340, about 0.034 and 0.966.
    const Case cases[] = {
        {{0, 0, 1080, 2340}, 0, 1, false},
        {{0, 80, 1080, 2180}, 80.0f / 2340, 2260.0f / 2340, true},
    };
    for (const Case& c : cases) {
        engine::App app;
        engine::Screen::Set(1080, 2340);
        engine::Screen::SetSafeArea(c.safe);
        auto* hud = engine::UiBuilder::CreateRect("Hud", engine::UiBuilder::CreateCanvas("C")->transform());
        auto* item = engine::GameObject::Create("Item")->AddComponent<SqueezeForIphoneX>();
        item->scaleValue = {0.9f, 0.8f};
        GameObject* go = GameObject::Create("Safe");
        // Kept inactive until the lists are filled, because the fitting runs on activation and
        // would find them empty.
        go->SetActive(false);
        auto* fit = go->AddComponent<IphoneXSupport>();
        fit->hudParents.push_back(hud);
        fit->squeezeItems.push_back(item);
        // Created just before activation, which is when the messages are written.
        engine::LogCapture log;
        go->SetActive(true);  // applied on activation
        EXPECT_NEAR(hud->anchorMin().y, c.minY, 1e-4f);
        EXPECT_NEAR(hud->anchorMax().y, c.maxY, 1e-4f);
        EXPECT_EQ(hud->anchorMin().x, 0);
        EXPECT_EQ(hud->anchorMax().x, 1);
        engine::Vector3 scale = item->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, c.squeezed ? 0.9f : 1.0f);
        EXPECT_FLOAT_EQ(scale.y, c.squeezed ? 0.8f : 1.0f);
        if (c.squeezed) {
            // The log rounds to two decimals, so 80 / 2340 = 0.034 appears as 0.03.
            EXPECT_TRUE(log.Contains("Set safe area anchorMin: x=0.00 y=0.03"));
        }
        // Holds for both cases, so the text stops before the y value, which differs between them.
        EXPECT_TRUE(log.Contains("Set safe area anchorMax: x=1.00 y="));
    }
    // Screen is set through static calls, so its values are put back for the tests that run
    // afterwards.
    engine::Screen::SetSafeArea({});
    engine::Screen::Set(540, 960);
}
