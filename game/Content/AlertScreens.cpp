/*
 * Builds the game's alert windows in code: a generic alert and a rate-us popup on the shared
 * canvas, plus two notices that each get a canvas of their own. Build makes the first two at once,
 * leaves them inactive and hands them to the controller. Register only stores builder functions
 * under a key, so a notice is made when its builder is run, and it starts its opening animation
 * straight away. The windows with fixed choices subscribe their own click handlers, while the
 * generic alert only gives its component the parts to fill in.
 */
#include "game/Content/AlertScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Data/Localization.h"
#include "game/UI/CanvasController.h"
#include "game/UI/Kit/UiKit.h"
#include "game/UI/NoInternetHUD.h"
#include "game/UI/RateUsHud.h"
#include "game/UI/RateUsService.h"
#include "game/UI/UI_GenericAlert.h"
#include "game/UI/UI_RateUs.h"

namespace Sparkwell::Content {
using namespace engine;
using UI::UiButtonStyle;
using UI::UiIcon;
using UI::UiKit;
namespace UiStyle = UI::UiStyle;

namespace {
// Notices draw over every screen and popup of the game's canvas.
constexpr int kNoticeSortingOrder = 40;
// Shared by the stacked buttons of all four windows, so a change here widens every one of them.
constexpr float kAlertButtonWidth = 640;

// Without a Localization instance the id itself is shown, for example "RateUs_Title". The lookup
// happens once, while a window is being built, so nothing here refreshes a label after a language
// change.
std::string T(const std::string& id) {
    auto* loc = Data::Localization::Instance();
    return loc ? loc->GetString(id) : id;
}

// Relies on the child path "Face/Text" inside a label button. If that path or its Text is missing
// the result is null, and the alert's caption fields take over that null.
Text* Caption(Button* b) {
    Transform* t = b->transform()->Find("Face/Text");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

// A row of five gold stars: what the player is asked for.
void StarRow(Transform* parent, float y) {
    RectTransform* row = UiBuilder::CreateRect("Stars", parent, {5 * 120.0f, 120});
    UiKit::Place(row, {0.5f, 1}, {0, y});
    for (int i = 0; i < 5; ++i) {
        // A 104-wide star in a 120-wide slot leaves 16 over, so the offset of 8 centres it: the
        // fifth star runs from 488 to 592 in the 600-wide row.
        Image* star =
            UiKit::Icon("Star" + std::to_string(i + 1), row->transform(), UiIcon::Star, 104, UiStyle::Gold);
        UiKit::Place(star->rectTransform(), {0, 0.5f}, {i * 120.0f + 8, 0});
    }
}

// The window is built blank, with " " as its title and empty body and captions, because its texts
// differ from one alert to the next. This function neither places the three buttons nor subscribes
// to their clicks; it stores pointers to them in the component.
void BuildGenericAlert(UI::CanvasController* cc, Transform* root) {
    UI::UiPopupParts p = UiKit::PopupFrame("GenericAlert", root, {UiStyle::WindowWidth, 900}, " ");
    GameObject* go = p.root->gameObject();
    auto* alert = go->AddComponent<UI::UI_GenericAlert>();
    alert->anim = go->GetComponent<Animator>();
    alert->title = p.title;
    alert->body = UiKit::Label("Body", p.content, "", UiStyle::BodySize, {800, 270}, UiStyle::TextDim,
                               TextAnchor::MiddleCenter, true);
    Button* buttons[3];
    const char* names[3] = {"Button1", "Button2", "Button3"};
    for (int k = 0; k < 3; ++k) {
        buttons[k] = UiKit::LabelButton(names[k], p.content, "", {kAlertButtonWidth, UiStyle::ButtonHeight},
                                        k == 0 ? UiButtonStyle::Primary : UiButtonStyle::Secondary);
    }
    alert->btn1 = buttons[0];
    alert->btn2 = buttons[1];
    alert->btn3 = buttons[2];
    alert->btn1Text = Caption(buttons[0]);
    alert->btn2Text = Caption(buttons[1]);
    alert->btn3Text = Caption(buttons[2]);
    Button* close =
        UiKit::IconButton("Close", p.window->transform(), UiIcon::Close, 110, UiButtonStyle::Secondary);
    UiKit::Place(close->rectTransform(), {1, 1}, {-28, -28});
    alert->closeBtn = close;
    // Tapping the dimmed backdrop cancels.
    auto* fade = p.dim->gameObject()->AddComponent<Button>();
    // Without this the whole backdrop would react visibly to hover and press, as an ordinary
    // button does.
    fade->transition = Selectable::Transition::None;
    alert->fadeBtn = fade;
    go->SetActive(false);
    cc->alert = go;
}

void BuildRateUs(UI::CanvasController* cc, Transform* root) {
    UI::UiPopupParts p = UiKit::PopupFrame("RateUs", root, {UiStyle::WindowWidth, 1180}, T("RateUs_Title"));
    GameObject* go = p.root->gameObject();
    auto* popup = go->AddComponent<UI::UI_RateUs>();
    StarRow(p.content, -10);
    Text* body = UiKit::Label("Body", p.content, T("RateUs_Body"), UiStyle::BodySize, {800, 220},
                              UiStyle::TextDim, TextAnchor::MiddleCenter, true);
    UiKit::Place(body->rectTransform(), {0.5f, 1}, {0, -150});
    // One row per button: object name, localization id, look, and the member function that a click
    // runs on the popup.
    struct Choice {
        const char* name;
        const char* text;
        UiButtonStyle style;
        void (UI::UI_RateUs::*action)();
    } choices[] = {{"Rate", "RateUs_Rate", UiButtonStyle::Primary, &UI::UI_RateUs::Rate},
                   {"Later", "RateUs_Later", UiButtonStyle::Secondary, &UI::UI_RateUs::Later},
                   {"Never", "RateUs_Never", UiButtonStyle::Secondary, &UI::UI_RateUs::Never}};
    // Offsets count up from the bottom edge while the list runs from the top down. With a step of
    // ButtonHeight + 28, Rate sits at two steps, Later at one and Never at zero. A fourth choice
    // needs a start of three steps, or the last button falls below the content.
    float y = 2 * (UiStyle::ButtonHeight + 28);
    // The handlers hold this Ref and test it before the call, so a click does nothing once the Ref
    // is empty.
    Ref<UI::UI_RateUs> self(popup);
    for (const Choice& c : choices) {
        Button* b = UiKit::LabelButton(
            c.name, p.content, T(c.text), {kAlertButtonWidth, UiStyle::ButtonHeight}, c.style,
            c.style == UiButtonStyle::Primary ? std::optional(UiIcon::Star) : std::nullopt);
        UiKit::Place(b->rectTransform(), {0.5f, 0}, {0, y});
        y -= UiStyle::ButtonHeight + 28;
        // Copied out of the row because `choices` is a local array: it is gone by the time a click
        // arrives, so the handler must not refer to `c`.
        auto action = c.action;
        b->onClick.Subscribe([self, action] {
            if (self) (self.get()->*action)();
        });
    }
    go->SetActive(false);
    // This popup joins the controller's general list, whereas the generic alert has a field of its
    // own.
    cc->popups.push_back(go);
}

// A notice on a canvas of its own: dimmed backdrop, window, title, body, and the buttons below.
UI::UiPopupParts Notice(const std::string& name, const std::string& title, const std::string& bodyText,
                        float height) {
    Canvas* canvas = UiBuilder::CreateFittedCanvas(name, kNoticeSortingOrder);
    UI::UiPopupParts p =
        UiKit::PopupFrame("Popup", canvas->transform(), {UiStyle::WindowWidth, height}, title);
    Text* body = UiKit::Label("Body", p.content, bodyText, UiStyle::BodySize, {800, 220}, UiStyle::TextDim,
                              TextAnchor::MiddleCenter, true);
    UiKit::Place(body->rectTransform(), {0.5f, 1}, {0, -10});
    if (auto* anim = p.root->gameObject()->GetComponent<Animator>()) {
        // Unscaled time lets the window slide in even while the game is paused with a time scale
        // of zero.
        anim->updateMode = AnimatorUpdateMode::UnscaledTime;
        anim->Play("PopupSlideOpen");
    }
    return p;
}

// The parent argument is ignored because the notice creates its own canvas; it is there to fit the
// builder signature that the registry takes.
GameObject* BuildNoInternetNotice(Transform*) {
    UI::UiPopupParts p = Notice("NoInternetHUD", T("NoInternet_Title"), T("NoInternet_Body"), 680);
    // The popup root's parent is the canvas made by Notice. Returning that object, with the
    // component on it, gives the holder the backdrop and the window together.
    GameObject* go = p.root->parent()->gameObject();
    go->tag = UI::NoInternetHUD::tagName;
    auto* hud = go->AddComponent<UI::NoInternetHUD>();
    Button* ok = UiKit::LabelButton("Ok", p.content, T("NoInternet_Ok"),
                                    {kAlertButtonWidth, UiStyle::ButtonHeight}, UiButtonStyle::Primary);
    UiKit::Place(ok->rectTransform(), {0.5f, 0}, {0, 0});
    Ref<UI::NoInternetHUD> self(hud);
    ok->onClick.Subscribe([self] {
        if (self) self->Hide();
    });
    return go;
}

// Offers the same three choices as the RateUs popup but sends them to RateUsHud. It has no star
// row, so its height is 1060 instead of 1180, less by the row's 120.
GameObject* BuildRateUsHud(Transform*) {
    UI::UiPopupParts p = Notice("RateUsHud", T("RateUs_Title"), T("RateUs_Body"), 1060);
    GameObject* go = p.root->parent()->gameObject();
    auto* hud = go->AddComponent<UI::RateUsHud>();
    Ref<UI::RateUsHud> self(hud);
    struct Choice {
        const char* name;
        const char* text;
        UiButtonStyle style;
        void (UI::RateUsHud::*action)();
    } choices[] = {
        {"Rate", "RateUs_Rate", UiButtonStyle::Primary, &UI::RateUsHud::RateButtonClicked},
        {"Later", "RateUs_Later", UiButtonStyle::Secondary, &UI::RateUsHud::LaterButtonClicked},
        {"NoThanks", "RateUs_Never", UiButtonStyle::Secondary, &UI::RateUsHud::NoThanksButtonClicked}};
    float y = 2 * (UiStyle::ButtonHeight + 28);
    for (const Choice& c : choices) {
        Button* b = UiKit::LabelButton(c.name, p.content, T(c.text),
                                       {kAlertButtonWidth, UiStyle::ButtonHeight}, c.style);
        UiKit::Place(b->rectTransform(), {0.5f, 0}, {0, y});
        y -= UiStyle::ButtonHeight + 28;
        auto action = c.action;
        b->onClick.Subscribe([self, action] {
            if (self) (self.get()->*action)();
        });
    }
    return go;
}
}  // namespace

// Must run before anything asks the registry for either key.
void AlertScreens::Register() {
    PrefabRegistry::Register(UI::NoInternetHUD::path, &BuildNoInternetNotice);
    PrefabRegistry::Register(UI::RateUsHud::templateName, &BuildRateUsHud);
}

// Both windows and the service object become children of `canvasRoot`, so they are destroyed along
// with it.
void AlertScreens::Build(UI::CanvasController* controller, Transform* canvasRoot) {
    BuildGenericAlert(controller, canvasRoot);
    BuildRateUs(controller, canvasRoot);
    // The rate-us decision lives with the game scene.
    GameObject::Create("RateUsService", canvasRoot)->AddComponent<UI::RateUsService>();
}

}  // namespace Sparkwell::Content
