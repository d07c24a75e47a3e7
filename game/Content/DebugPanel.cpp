/*
 * Builds the debug overlay: an FPS text and a DBG button in the corners, and a window with number
 * fields, switches and action buttons. The helpers place each control in a two-column grid by its
 * index, and most controls pass through Tagged on the way. Build stores the controls that
 * DebugMenu works with in its fields while the canvas is inactive, and switches the canvas on as
 * its last step. Action buttons carry their behaviour in a component of their own instead of going
 * through the menu.
 */
#include "game/Content/DebugPanel.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/Debug/DebugAddBoosters.h"
#include "game/Debug/DebugMenu.h"
#include "game/Debug/DebugTimeScale.h"
#include "game/Debug/DebugToggleFPSDisplay.h"
#include "game/Debug/DebugToggleFreeRV.h"
#include "game/Debug/DebugToggleLevelIdDisplay.h"
#include "game/Debug/DebugToggleLevelsMode.h"
#include "game/Debug/DebugToggleNativeCampaign.h"
#include "game/Debug/DebugToggleReviveMode.h"
#include "game/Debug/DebugToggleSkinLock.h"
#include "game/Debug/DebugUnlockAllLevels.h"
#include "game/Debug/FPSCounter.h"
#include "game/Debug/HideDebugOnProd.h"
#include "game/UI/Kit/UiKit.h"

namespace Sparkwell::Content {
using namespace engine;
using namespace Sparkwell::UI;
using namespace Sparkwell::Debug;

namespace {

// Returns its argument, so a control can be tagged inside the expression that creates it.
template <class T>
T* Tagged(T* component) {
    // The type of component depends on T, so the word template is needed for the compiler to read
    // the angle bracket as a template argument list.
    component->gameObject()->template AddComponent<HideDebugOnProd>();
    return component;
}

// A plain debug button in a grid cell; its label is the first text under it.
template <class Component>
void ActionButton(const std::string& name, Transform* parent, int index) {
    Button* b = Tagged(UiKit::LabelButton(name, parent, "", {440, 96}, UiButtonStyle::Secondary));
    // Even indices go to the left column and odd ones to the right; integer division gives the
    // row. Index 3 is right column, row 1, so its offset is -30 and -20 - 112 = -132. Rows 112
    // apart leave 16 between buttons 96 high.
    UiKit::Place(b->rectTransform(), {index % 2 ? 1.0f : 0.0f, 1},
                 {index % 2 ? -30.0f : 30.0f, -20.0f - (index / 2) * 112.0f});
    b->gameObject()->AddComponent<Component>();
}

// Makes a cell with the caption at its left edge and the input at its right; the widths 230 and
// 200 leave 10 of the cell's 440 free. Only the input is returned, as the menu needs nothing else.
InputField* NumberField(const std::string& name, const std::string& caption, Transform* parent, int index) {
    RectTransform* cell = UiBuilder::CreateRect(name + "Cell", parent, {440, 96});
    UiKit::Place(cell, {index % 2 ? 1.0f : 0.0f, 1},
                 {index % 2 ? -30.0f : 30.0f, -20.0f - (index / 2) * 112.0f});
    Text* label = UiKit::Label("Caption", cell, caption, UiStyle::SmallSize * 0.8f, {230, 90},
                               UiStyle::TextDim, TextAnchor::MiddleLeft);
    UiKit::Place(label->rectTransform(), {0, 0.5f});
    InputField* field = UiBuilder::CreateInputField(name, cell, "", {200, 80});
    field->contentType = InputField::ContentType::DecimalNumber;
    UiKit::Place(field->gameObject()->GetComponent<RectTransform>(), {1, 0.5f});
    return Tagged(field);
}

Toggle* Switch(const std::string& name, const std::string& caption, Transform* parent, int index) {
    Toggle* t = UiBuilder::CreateToggle(name, parent, caption, false, {440, 90});
    // The same two-column grid with rows 104 apart, since a switch is 90 high; index 3 sits at -20
    // - 104 = -124.
    UiKit::Place(t->rectTransform(), {index % 2 ? 1.0f : 0.0f, 1},
                 {index % 2 ? -30.0f : 30.0f, -20.0f - (index / 2) * 104.0f});
    return Tagged(t);
}

}  // namespace

void DebugPanel::Build() {
    Canvas* canvas = UiBuilder::CreateFittedCanvas("DebugCanvas", 50);
    Transform* root = canvas->transform();
    // Built inactive: the menu and the buttons wire themselves when the finished panel wakes.
    root->gameObject()->SetActive(false);
    root->gameObject()->AddComponent<HideDebugOnProd>();
    // The menu is added first so that the controls below can be stored in it as they are made.
    auto* menu = root->gameObject()->AddComponent<DebugMenu>();

    // Diagnostics in the corners, over the game.
    Text* fps = Tagged(UiKit::Label("FPS", root, "", UiStyle::SmallSize, {220, 110}, UiStyle::Success,
                                    TextAnchor::UpperRight));
    // The text lies over the game, so it must not catch touches meant for what is behind it.
    fps->raycastTarget = false;
    UiKit::Place(fps->rectTransform(), {1, 0}, {-20, 20});
    auto* counter = fps->gameObject()->AddComponent<FPSCounter>();
    counter->Display = fps;
    // Shows the counter only if the stored setting is 1; with nothing stored it stays hidden. This
    // disables just the text, not the object that also holds the counter. The key is the one
    // declared by DebugToggleFPSDisplay.
    fps->SetEnabled(engine::PreferenceStore::GetInt(DebugToggleFPSDisplay::kKey, 0) == 1);

    Button* toggle = Tagged(UiKit::LabelButton("DebugToggle", root, "DBG", {150, 80}, UiButtonStyle::Danger));
    UiKit::Place(toggle->rectTransform(), {0, 0}, {20, 20});
    menu->toggleDebug = toggle;

    Image* window =
        Tagged(UiKit::Panel("DebugWindow", root, {1020, 1340}, UiStyle::Panel, UiStyle::SmallRadius));
    UiKit::Place(window->rectTransform(), {0.5f, 0.5f}, {0, 60});
    Text* title = UiKit::Label("Title", window->transform(), "Debug", UiStyle::HeadingSize, {600, 90});
    UiKit::Place(title->rectTransform(), {0.5f, 1}, {0, -20});
    Text* scale = Tagged(
        UiKit::Label("TimeScale", window->transform(), "", UiStyle::SmallSize, {400, 60}, UiStyle::TextDim));
    UiKit::Place(scale->rectTransform(), {1, 1}, {-30, -34});
    scale->gameObject()->AddComponent<DebugTimeScale>();

    RectTransform* fields = UiBuilder::CreateRect("Fields", window->transform(), {980, 360});
    UiKit::Place(fields, {0.5f, 1}, {0, -120});
    menu->orthoMin = NumberField("OrthoMin", "Ortho min", fields, 0);
    menu->orthoMax = NumberField("OrthoMax", "Ortho max", fields, 1);
    menu->orthoZoomSpeed = NumberField("OrthoZoomSpeed", "Zoom speed", fields, 2);
    menu->orthoZoomChangeSpeed = NumberField("OrthoZoomChangeSpeed", "Zoom turn", fields, 3);
    menu->followDampeningX = NumberField("FollowDampeningX", "Damping X", fields, 4);
    menu->followDampeningY = NumberField("FollowDampeningY", "Damping Y", fields, 5);

    RectTransform* switches = UiBuilder::CreateRect("Switches", window->transform(), {980, 230});
    // This offset is the fields' -120 less their height of 360. Another row of fields means moving
    // both this block and the buttons down.
    UiKit::Place(switches, {0.5f, 1}, {0, -480});
    menu->toggleAutoZoomToFit = Switch("AutoZoomToFit", "Auto zoom", switches, 0);
    menu->linearJumping = Switch("LinearJumping", "Straight jumps", switches, 1);
    menu->playerCenterJumping = Switch("PlayerCenterJumping", "Centre jumps", switches, 2);
    menu->jumpThroughWalls = Switch("JumpThroughWalls", "Through walls", switches, 3);

    RectTransform* buttons = UiBuilder::CreateRect("Buttons", window->transform(), {980, 700});
    UiKit::Place(buttons, {0.5f, 1}, {0, -720});
    // The index alone decides the cell, so each must be used once within this block.
    ActionButton<DebugToggleFPSDisplay>("DebugToggleFPSDisplay", buttons, 0);
    ActionButton<DebugToggleFreeRV>("DebugToggleFreeRV", buttons, 1);
    ActionButton<DebugToggleLevelIdDisplay>("DebugToggleLevelIdDisplay", buttons, 2);
    ActionButton<DebugToggleNativeCampaign>("DebugToggleNativeCampaign", buttons, 3);
    ActionButton<DebugToggleReviveMode>("DebugToggleReviveMode", buttons, 4);
    ActionButton<DebugToggleSkinLock>("DebugToggleSkinLock", buttons, 5);
    ActionButton<DebugToggleLevelsMode>("DebugToggleLevelsMode", buttons, 6);
    ActionButton<DebugAddBoosters>("DebugAddBoosters", buttons, 7);
    ActionButton<DebugUnlockAllLevels>("DebugUnlockAllLevels", buttons, 8);
    Button* next =
        Tagged(UiKit::LabelButton("LoadNextLevel", buttons, "Next level", {440, 96}, UiButtonStyle::Primary));
    // Takes the cell that index 9 would have, right column and row 4, at -20 - 448 = -468. A tenth
    // action button would land on top of it, so it needs index 10 or this button has to move.
    UiKit::Place(next->rectTransform(), {1, 1}, {-30, -20.0f - 4 * 112.0f});
    // The handler keeps a plain pointer to the menu, which sits on the root above this button, so
    // both belong to the same object tree.
    next->onClick.Subscribe([menu] { menu->LoadNextLevel(); });

    // Only the window is listed; the FPS text and the DBG button stay out of the list.
    menu->gos.push_back(window->gameObject());
    // Must stay last: waking the panel earlier would let the menu wire itself while some of its
    // fields are still unset.
    root->gameObject()->SetActive(true);
}

}  // namespace Sparkwell::Content
