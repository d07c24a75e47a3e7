/*
 * Builds the consent popup's object tree from code and hands back references to its root and two
 * buttons. Build creates a separate canvas, lays a dimming image over it, and nests the panel,
 * texts and buttons inside, using the small helpers above it for the shared look. No click
 * handlers are attached here, so the buttons do nothing until the caller connects them.
 */
#include "game/HyperCasual/ZarvoSupport/PrivacyPopupView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "game/Data/Localization.h"

namespace HyperCasual::ZarvoSupport {
using namespace engine;

namespace {
// Above the game's screens, below the simulated ads.
constexpr int kPrivacySortingOrder = 500;

// The sliced type stretches the middle of the sprite and leaves its corners unscaled, so one
// sprite serves both the tall panel and the small buttons.
Image* RoundedPanel(const std::string& name, Transform* parent, Color c, Vector2 size, Vector2 pos) {
    Image* img = UiBuilder::CreateImage(name, parent, c, size);
    img->sprite = UiBuilder::RoundedSprite(96, 44);
    img->type = Image::Type::Sliced;
    img->rectTransform()->SetAnchoredPosition(pos);
    return img;
}

Text* PanelText(Transform* parent, const std::string& s, float size, Color c, Vector2 box, Vector2 pos,
                TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiBuilder::CreateText("Text", parent, s, size, box);
    t->alignment = align;
    t->color = c;
    // Text lets taps through, so a tap on a button's label still reaches the image behind it.
    t->raycastTarget = false;
    t->lineSpacing = 1.3f;
    t->rectTransform()->SetAnchoredPosition(pos);
    return t;
}

Button* PillButton(const std::string& name, Transform* parent, const std::string& label, Color fill,
                   Color ink, Vector2 pos) {
    Image* bg = RoundedPanel(name, parent, fill, {340, 124}, pos);
    PanelText(bg->transform(), label, 50, ink, {340, 124}, {0, 0});
    return bg->gameObject()->AddComponent<Button>();
}
}  // namespace

PrivacyPopupView PrivacyPopupView::Build() {
    PrivacyPopupView v;
    Canvas* canvas = UiBuilder::CreateFittedCanvas("PrivacyCanvas", kPrivacySortingOrder);
    GameObject* root = canvas->gameObject();
    // The popup outlives scene loads, so whoever holds the view has to hide or destroy the root.
    DontDestroyOnLoad(root);

    Image* dim = UiBuilder::CreateImage("PrivacyPopup", root->transform(), Color(0.01f, 0.02f, 0.06f, 0.72f));
    dim->rectTransform()->Stretch();
    Transform* d = dim->transform();
    // The rim is 8 units larger than the panel each way, so a 4-unit border shows on each side;
    // change both sizes together.
    RoundedPanel("Rim", d, Color(0.45f, 0.55f, 0.85f, 0.35f), {892, 1052}, {0, 0})->raycastTarget = false;
    Image* panel = RoundedPanel("Panel", d, Color(0.07f, 0.09f, 0.19f, 0.98f), {884, 1044}, {0, 0});
    Transform* p = panel->transform();

    const Color white = Color::white(), pale{0.78f, 0.83f, 0.95f, 1}, gold{0.98f, 0.78f, 0.32f, 1};
    PanelText(p, Sparkwell::Data::Localization::Text("Privacy_Title"), 62, white, {780, 90}, {0, 400});
    Image* rule = UiBuilder::CreateImage("Rule", p, Color(1, 1, 1, 0.12f), {700, 3});
    rule->raycastTarget = false;
    rule->rectTransform()->SetAnchoredPosition({0, 335});
    // The body box spans y -155 to 315, between the rule at 335 and the warning, whose box tops
    // out at -175; longer text needs these moved together.
    PanelText(p, Sparkwell::Data::Localization::Text("Privacy_Body"), 40, pale, {760, 470}, {0, 80},
              TextAnchor::MiddleLeft);
    PanelText(p, Sparkwell::Data::Localization::Text("Privacy_Warning"), 34, Color(0.55f, 0.6f, 0.72f, 1),
              {760, 50}, {0, -200});
    // With pills 340 wide, centres at -190 and 190 leave a 40-unit gap between the buttons.
    v.disagreeBtn = PillButton("Disagree", p, Sparkwell::Data::Localization::Text("Privacy_Disagree"),
                               Color(0.20f, 0.24f, 0.36f, 1), pale, {-190, -370});
    v.agreeBtn = PillButton("Agree", p, Sparkwell::Data::Localization::Text("Privacy_Agree"), gold,
                            Color(0.12f, 0.09f, 0.03f, 1), {190, -370});
    v.root = root;
    return v;
}

}  // namespace HyperCasual::ZarvoSupport
