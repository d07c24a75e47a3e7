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
#include "game/UI/UI_GenericAlert.h"

namespace Sparkwell::Content {
using namespace engine;
using UI::UiButtonStyle;
using UI::UiIcon;
using UI::UiKit;
namespace UiStyle = UI::UiStyle;

namespace {
// Notices draw over every screen and popup of the game's canvas.
constexpr int kNoticeSortingOrder = 40;
constexpr float kAlertButtonWidth = 640;

std::string T(const std::string& id) {
    auto* loc = Data::Localization::Instance();
    return loc ? loc->GetString(id) : id;
}

Text* Caption(Button* b) {
    Transform* t = b->transform()->Find("Face/Text");
    return t ? t->gameObject()->GetComponent<Text>() : nullptr;
}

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
    Button* close = UiKit::IconButton("Close", p.window->transform(), UiIcon::Close, 110, UiButtonStyle::Secondary);
    UiKit::Place(close->rectTransform(), {1, 1}, {-28, -28});
    alert->closeBtn = close;
    // Tapping the dimmed backdrop cancels.
    auto* fade = p.dim->gameObject()->AddComponent<Button>();
    fade->transition = Selectable::Transition::None;
    alert->fadeBtn = fade;
    go->SetActive(false);
    cc->alert = go;
}

// A notice on a canvas of its own: dimmed backdrop, window, title, body, and the buttons below.
UI::UiPopupParts Notice(const std::string& name, const std::string& title, const std::string& bodyText,
                        float height) {
    Canvas* canvas = UiBuilder::CreateCanvas(name, kNoticeSortingOrder, 0.5f);
    UI::UiPopupParts p = UiKit::PopupFrame("Popup", canvas->transform(), {UiStyle::WindowWidth, height}, title);
    Text* body = UiKit::Label("Body", p.content, bodyText, UiStyle::BodySize, {800, 220}, UiStyle::TextDim,
                              TextAnchor::MiddleCenter, true);
    UiKit::Place(body->rectTransform(), {0.5f, 1}, {0, -10});
    if (auto* anim = p.root->gameObject()->GetComponent<Animator>()) {
        anim->updateMode = AnimatorUpdateMode::UnscaledTime;
        anim->Play("PopupSlideOpen");
    }
    return p;
}

GameObject* BuildNoInternetNotice(Transform*) {
    UI::UiPopupParts p = Notice("NoInternetHUD", T("NoInternet_Title"), T("NoInternet_Body"), 680);
    GameObject* go = p.root->parent()->gameObject();
    go->tag = UI::NoInternetHUD::tagName;
    auto* hud = go->AddComponent<UI::NoInternetHUD>();
    Button* ok = UiKit::LabelButton("Ok", p.content, T("NoInternet_Ok"), {kAlertButtonWidth, UiStyle::ButtonHeight},
                                    UiButtonStyle::Primary);
    UiKit::Place(ok->rectTransform(), {0.5f, 0}, {0, 0});
    Ref<UI::NoInternetHUD> self(hud);
    ok->onClick.Subscribe([self] {
        if (self) self->Hide();
    });
    return go;
}

}  // namespace

void AlertScreens::Register() {
    PrefabRegistry::Register(UI::NoInternetHUD::path, &BuildNoInternetNotice);
}

void AlertScreens::Build(UI::CanvasController* controller, Transform* canvasRoot) {
    BuildGenericAlert(controller, canvasRoot);
}

}  // namespace Sparkwell::Content
