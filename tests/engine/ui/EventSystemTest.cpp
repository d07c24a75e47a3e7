#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A button in the middle of the screen (x 380..700, y 905..1015) and a game-side probe that
// reads "pointer over UI" the way the tap handling does, in Update.
class UIEventSystem : public engine::testing::UiTest {
protected:
    struct TapProbe : Behaviour {
        int taps = 0, uiTaps = 0;
        void Update() override {
            if (!Input::GetMouseButtonDown(0)) return;
            (EventSystem::IsPointerOverGameObject() ? uiTaps : taps)++;
        }
    };
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas");
        button = UiBuilder::CreateButton("Play", canvas->transform(), "Play");
        button->onClick += [this] { ++clicks; };
        probe = GameObject::Create("game")->AddComponent<TapProbe>();
    }
    Canvas* canvas = nullptr;
    Button* button = nullptr;
    TapProbe* probe = nullptr;
    int clicks = 0;
    const Vector2 onButton{540, 960};
    const Vector2 offButton{540, 400};
};

TEST_F(UIEventSystem, ButtonUnderThePointerIsClickedAndTheGameSeesAUiTap) {
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());  // the pointer starts at (0, 0)
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->uiTaps, 1);
    EXPECT_EQ(probe->taps, 0);
    Input::f().pointerPosition = onButton;
    EXPECT_TRUE(EventSystem::IsPointerOverGameObject());

    Tap(offButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->taps, 1);
    EXPECT_FALSE(EventSystem::IsPointerOverGameObject());
}

// A quick click (press and release in one frame) whose button hides its screen: the game's late
// tap handling still sees the tap as the UI's, as the menu's play button starting a level does.
TEST_F(UIEventSystem, AClickThatHidesItsButtonStaysAUiTapForTheRestOfTheFrame) {
    struct LateProbe : Behaviour {
        int taps = 0, uiTaps = 0;
        void LateUpdate() override {
            if (!Input::GetMouseButtonDown(0)) return;
            (EventSystem::IsPointerOverGameObject() ? uiTaps : taps)++;
        }
    };
    auto* late = GameObject::Create("late")->AddComponent<LateProbe>();
    button->onClick += [this] { canvas->gameObject()->SetActive(false); };
    auto quickClick = [this] {
        InputFrame& f = Input::f();
        f.pointerDown = f.pointerUp = true;
        f.pointerHeld = false;
        f.pointerPosition = onButton;
        Frame();
        f.pointerDown = f.pointerUp = false;
        Frame();
    };
    quickClick();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(late->uiTaps, 1);
    EXPECT_EQ(late->taps, 0);
    quickClick();  // nothing is there any more
    EXPECT_EQ(late->taps, 1);
}

TEST_F(UIEventSystem, ClickNeedsPressAndReleaseOnTheSameButton) {
    Button* other = UiBuilder::CreateButton("Other", canvas->transform(), "Other");
    other->rectTransform()->SetAnchoredPosition({0, -300});
    int otherClicks = 0;
    other->onClick += [&] { ++otherClicks; };

    Press(onButton);
    EXPECT_EQ(button->currentState(), Selectable::State::Pressed);
    Release({540, 660});  // on the other button
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);
    EXPECT_EQ(button->currentState(), Selectable::State::Normal);

    // Sliding off and back on before releasing still clicks.
    Press(onButton);
    MoveTo(offButton);
    MoveTo(onButton);
    Release(onButton);
    EXPECT_EQ(clicks, 1);

    // Press and release within one frame (a fast mouse click) counts too.
    InputFrame& f = Input::f();
    f.pointerDown = f.pointerUp = true;
    f.pointerHeld = false;
    f.pointerPosition = onButton;
    Frame();
    f.pointerDown = f.pointerUp = false;
    EXPECT_EQ(clicks, 2);
}

TEST_F(UIEventSystem, BlockerOverTheButtonSwallowsTheTap) {
    Image* blocker = UiBuilder::CreateInputBlocker("InteractionBlocker", canvas->transform());
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->uiTaps, 1);  // the blocker is UI too: no jump
    Tap(offButton);
    EXPECT_EQ(probe->uiTaps, 2);
    EXPECT_EQ(probe->taps, 0);

    blocker->gameObject()->SetActive(false);
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystem, TopMostTargetWinsBySiblingOrderAndCanvasSortOrder) {
    // A later sibling covers the button; moving the button last brings it back on top.
    Image* cover = UiBuilder::CreateImage("cover", canvas->transform(), {0, 0, 0, 0.5f}, {600, 600});
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    button->transform()->SetAsLastSibling();
    Tap(onButton);
    EXPECT_EQ(clicks, 1);

    // A canvas with a higher sorting order is above, whatever its creation order.
    Canvas* popupLayer = UiBuilder::CreateCanvas("Popups", 10);
    Button* popupButton = UiBuilder::CreateButton("Close", popupLayer->transform(), "Close");
    int closes = 0;
    popupButton->onClick += [&] { ++closes; };
    Tap(onButton);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(clicks, 1);
    popupLayer->sortingOrder = -1;
    Tap(onButton);
    EXPECT_EQ(clicks, 2);

    // A nested canvas with its own sorting is a layer of its own: above the popups here.
    Canvas* nested =
        UiBuilder::CreateRect("Nested", canvas->transform())->gameObject()->AddComponent<Canvas>();
    nested->overrideSorting = true;
    nested->sortingOrder = 20;
    nested->transform()->SetAsFirstSibling();
    popupLayer->sortingOrder = 10;
    Button* nestedButton = UiBuilder::CreateButton("Nested", nested->transform(), "Nested");
    int nestedClicks = 0;
    nestedButton->onClick += [&] { ++nestedClicks; };
    Tap(onButton);
    EXPECT_EQ(nestedClicks, 1);
    EXPECT_EQ(closes, 1);
    nested->gameObject()->SetActive(false);

    // A target that is not a raycast target lets the pointer through.
    popupLayer->sortingOrder = -1;
    cover->transform()->SetAsLastSibling();
    cover->raycastTarget = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 3);
}

TEST_F(UIEventSystem, NonInteractableAndGroupDisabledButtonsTakeTheTapWithoutClicking) {
    button->interactable = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(probe->uiTaps, 1);
    Frame();
    EXPECT_EQ(button->targetGraphic->rendererColor(), button->colors.disabledColor);

    button->interactable = true;
    auto* group = canvas->gameObject()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    // A group that does not block raycasts hands the tap to the game.
    group->blocksRaycasts = false;
    Tap(onButton);
    EXPECT_EQ(probe->taps, 1);
    group->interactable = group->blocksRaycasts = true;
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventSystem, ClickEventCanBeReplacedEvenFromItsOwnListener) {
    int fresh = 0;
    button->onClick = Event<>{};
    button->onClick += [&] {
        ++fresh;
        button->onClick = Event<>{};  // the next click goes nowhere
        button->onClick += [&] { fresh += 10; };
    };
    Tap(onButton);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(fresh, 1);
    Tap(onButton);
    EXPECT_EQ(fresh, 11);
    button->onClick.Clear();
    Tap(onButton);
    EXPECT_EQ(fresh, 11);
}

TEST_F(UIEventSystem, ButtonDestroyedByItsOwnClickIsSafe) {
    button->onClick += [this] { Destroy(button->gameObject()); };
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    Frame();
    Tap(onButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(probe->taps, 1);
}

TEST_F(UIEventSystem, ToggleFlipsOnClickAndShowsItsGraphicWhileOn) {
    Toggle* toggle = UiBuilder::CreateToggle("Sound", canvas->transform(), "Sound", true);
    toggle->rectTransform()->SetAnchoredPosition({0, 400});  // x 340..740, y 1315..1405
    std::vector<bool> changes;
    toggle->onValueChanged += [&](bool on) { changes.push_back(on); };
    const Vector2 onBox{360, 1360};

    Tap(onBox);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_EQ(toggle->graphic->rendererColor().a, 0);
    Tap({600, 1360});  // the label is part of the toggle
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(toggle->graphic->rendererColor().a, 1);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    toggle->SetIsOnWithoutNotify(false);
    EXPECT_EQ(toggle->graphic->rendererColor().a, 0);
    toggle->SetIsOn(false);  // no change, no event
    EXPECT_EQ(changes.size(), 2u);
    toggle->onValueChanged = Event<bool>{};
    Tap(onBox);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes.size(), 2u);
}

}  // namespace
