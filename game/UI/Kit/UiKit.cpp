/*
 * Builds the shared widgets, such as buttons, panels, labels, bars, switches and popups, from
 * plain images and texts. Larger widgets are composed from smaller ones: a label button is a
 * rounded base with a raised face that holds the text and icon, and a look component animates it.
 * Later updates find the parts by child name, so "Face", "Text", "Icon" and "Fill" must stay the
 * same where they are created and where they are looked up.
 */
#include "game/UI/Kit/UiKit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "game/Content/PopupAnimation.h"
#include "game/UI/Kit/UiButtonLook.h"
#include "game/UI/Kit/UiSprites.h"
#include "game/UI/Kit/UiSwitchLook.h"
#include "game/UI/Kit/UiTextFit.h"

namespace Sparkwell::UI {
using namespace engine;

namespace {
Image* Rounded(const std::string& name, Transform* parent, Vector2 size, Color color, float radius) {
    Image* img = UiBuilder::CreateImage(name, parent, color, size);
    img->sprite = UiSprites::RoundedRect(radius);
    // Slicing keeps the corners at their radius when the image is stretched to other sizes.
    img->type = Image::Type::Sliced;
    return img;
}

// Face of a raised button: stretched over the base, `depth` units higher.
Image* RaisedFace(Image* base, Color fill, float depth, bool round, float radius) {
    Image* face = UiBuilder::CreateImage("Face", base->transform(), fill, base->rectTransform()->size());
    if (round) {
        face->sprite = UiSprites::Circle();
    } else {
        face->sprite = UiSprites::RoundedRect(radius);
        face->type = Image::Type::Sliced;
    }
    // Touches pass through to the base, which carries the Button.
    face->raycastTarget = false;
    // Raises only the bottom edge, so the face is depth shorter than the base and flush with its
    // top. These are the same offsets UiButtonLook uses at rest, so its first pass moves nothing.
    face->rectTransform()->Stretch({0, depth}, {0, 0});
    return face;
}

void Look(Button* b, Image* face, float depth) {
    // Turns off the button's own transition so that UiButtonLook alone shows the states.
    b->transition = Selectable::Transition::None;
    auto* look = b->gameObject()->AddComponent<UiButtonLook>();
    look->selectable = b;
    look->face = face->rectTransform();
    look->depth = depth;
}
}  // namespace

Color UiKit::Fill(UiButtonStyle style) {
    switch (style) {
        case UiButtonStyle::Primary:
            return UiStyle::Primary;
        case UiButtonStyle::Secondary:
            return UiStyle::Secondary;
        case UiButtonStyle::Success:
            return UiStyle::Success;
        case UiButtonStyle::Danger:
            return UiStyle::Danger;
        case UiButtonStyle::Video:
            return UiStyle::Video;
    }
    return UiStyle::Secondary;
}

Color UiKit::TextColor(UiButtonStyle style) {
    switch (style) {
        case UiButtonStyle::Primary:
        case UiButtonStyle::Success:
            return UiStyle::PrimaryText;
        default:
            return UiStyle::SecondaryText;
    }
}

// Scales the colour channels and keeps alpha. Nothing is clamped, so k above 1 can push a channel
// past 1.
Color UiKit::Shade(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

// Anchor and pivot are the same point, so offset is the distance between matching points of parent
// and child. Anchor {1, 0.5} with offset {-30, 0} puts the child's right edge 30 inside the
// parent's.
RectTransform* UiKit::Place(RectTransform* rt, Vector2 anchor, Vector2 offset) {
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot(anchor);
    rt->SetAnchoredPosition(offset);
    return rt;
}

RectTransform* UiKit::Screen(const std::string& name, Transform* parent) {
    RectTransform* rt = UiBuilder::CreateRect(name, parent);
    rt->Stretch();
    return rt;
}

Image* UiKit::Overlay(const std::string& name, Transform* parent, Color color) {
    Image* img = UiBuilder::CreateImage(name, parent, color);
    img->rectTransform()->Stretch();
    return img;
}

Image* UiKit::Panel(const std::string& name, Transform* parent, Vector2 size, Color fill, float radius,
                    bool rim) {
    Image* panel = Rounded(name, parent, size, fill, radius);
    if (rim) {
        Image* r = UiBuilder::CreateImage("Rim", panel->transform(), UiStyle::PanelRim, size);
        r->sprite = UiSprites::RoundedRim(radius, UiStyle::RimWidth);
        r->type = Image::Type::Sliced;
        r->raycastTarget = false;
        r->rectTransform()->Stretch();
    }
    return panel;
}

Text* UiKit::Label(const std::string& name, Transform* parent, const std::string& text, float fontSize,
                   Vector2 size, Color color, TextAnchor align, bool wrap) {
    Text* t = UiBuilder::CreateText(name, parent, text, fontSize, size);
    t->color = color;
    t->alignment = align;
    auto* fit = t->gameObject()->AddComponent<UiTextFit>();
    fit->label = t;
    // The requested size is the upper limit for fitting. The fields are set before Fit runs, since
    // it works from them.
    fit->maxSize = fontSize;
    fit->singleLine = !wrap;
    fit->Fit();
    return t;
}

Image* UiKit::Icon(const std::string& name, Transform* parent, UiIcon icon, float size, Color color) {
    Image* img = UiBuilder::CreateImage(name, parent, color, {size, size});
    img->sprite = UiIcons::Get(icon);
    img->raycastTarget = false;
    return img;
}

Button* UiKit::IconButton(const std::string& name, Transform* parent, UiIcon icon, float diameter,
                          UiButtonStyle style) {
    Color fill = Fill(style);
    Image* base = UiBuilder::CreateImage(name, parent, Shade(fill), {diameter, diameter});
    base->sprite = UiSprites::Circle();
    // Six percent of the diameter but at least 4: a diameter of 100 gives 6, and 50 gives 4.
    float depth = std::max(4.0f, diameter * 0.06f);
    Image* face = RaisedFace(base, fill, depth, true, 0);
    Icon("Icon", face->transform(), icon, diameter * 0.5f, TextColor(style));
    auto* b = base->gameObject()->AddComponent<Button>();
    Look(b, face, depth);
    return b;
}

Button* UiKit::LabelButton(const std::string& name, Transform* parent, const std::string& text, Vector2 size,
                           UiButtonStyle style, std::optional<UiIcon> icon) {
    Color fill = Fill(style);
    // Capped at half the height, where the ends become full half circles.
    float radius = std::min(UiStyle::ButtonRadius, size.y * 0.5f);
    Image* base = Rounded(name, parent, size, Shade(fill), radius);
    float depth = std::max(5.0f, size.y * 0.07f);
    Image* face = RaisedFace(base, fill, depth, false, radius);
    // Height of the visible face, which the text and icon are sized from.
    float h = size.y - depth;
    Text* label = Label("Text", face->transform(), text, std::min(UiStyle::ButtonSize, h * 0.42f),
                        {size.x, h * 0.8f}, TextColor(style));
    if (icon) Icon("Icon", face->transform(), *icon, h * 0.5f, TextColor(style));
    (void)label;
    auto* b = base->gameObject()->AddComponent<Button>();
    Look(b, face, depth);
    // Does the final layout, so it must come after the icon and label exist.
    SetCaption(b, text, icon);
    return b;
}

// Changes the text and lays the caption out again. A button without the expected children is left
// alone. The icon argument only swaps the sprite of an icon that is already there: it cannot add
// one, and leaving it empty keeps the current sprite.
void UiKit::SetCaption(Button* button, const std::string& text, std::optional<UiIcon> icon) {
    if (!button) return;
    Transform* faceT = button->transform()->Find("Face");
    Transform* textT = faceT ? faceT->Find("Text") : nullptr;
    Text* label = textT ? textT->gameObject()->GetComponent<Text>() : nullptr;
    if (!label) return;
    Transform* iconT = faceT->Find("Icon");
    Image* ic = iconT ? iconT->gameObject()->GetComponent<Image>() : nullptr;
    if (ic && icon) ic->sprite = UiIcons::Get(*icon);
    // Pressing moves both face offsets equally, so this size is the same while the button is held.
    Vector2 size = static_cast<RectTransform*>(faceT)->size();
    float h = size.y;
    float pad = std::min(UiStyle::ButtonRadius, h * 0.5f) * 0.8f;
    float iconSize = ic ? ic->rectTransform()->size().x : 0;
    float gap = ic ? h * 0.18f : 0;
    // For a 400 by 100 face with ButtonRadius at least 50 and an icon of 50, pad is 40 and gap is
    // 18, which leaves 252 for the text.
    float room = size.x - 2 * pad - iconSize - gap;
    label->text = text;
    // The label gets all the room before fitting, so the text is not shrunk to the narrower box
    // left by an earlier caption.
    label->rectTransform()->SetSizeDelta({room, h * 0.8f});
    if (auto* fit = label->GetComponent<UiTextFit>()) fit->Fit();
    if (!ic) {
        label->rectTransform()->SetAnchoredPosition({0, 0});
        return;
    }
    // Icon and caption centred together as one group.
    float textW = std::min(label->preferredSize().x, room);
    // Continuing that example, text 152 wide gives a total of 220. The icon is centred at -85 and
    // the label at 34, so the group spans -110 to 110.
    float total = iconSize + gap + textW;
    ic->rectTransform()->SetAnchoredPosition({-total * 0.5f + iconSize * 0.5f, 0});
    label->rectTransform()->SetAnchoredPosition({(iconSize + gap) * 0.5f, 0});
    label->rectTransform()->SetSizeDelta({textW + 2, h * 0.8f});
}

Image* UiKit::ProgressBar(const std::string& name, Transform* parent, Vector2 size, Color fill, Color track) {
    Image* bar = Rounded(name, parent, size, track, size.y * 0.5f);
    bar->raycastTarget = false;
    Image* f = Rounded("Fill", bar->transform(), size, fill, size.y * 0.5f);
    f->raycastTarget = false;
    f->rectTransform()->SetAnchors({0, 0}, {0, 1});
    // The pivot is on the left edge, so changing the width makes the fill grow to the right.
    f->rectTransform()->SetPivot({0, 0.5f});
    SetProgress(bar, 0);
    return bar;
}

// Takes a fraction from 0 to 1 and clamps anything beyond. It expects a bar made by ProgressBar
// and does nothing without a "Fill" child.
void UiKit::SetProgress(Image* bar, float fraction) {
    if (!bar) return;
    Transform* t = bar->transform()->Find("Fill");
    if (!t) return;
    auto* rt = static_cast<RectTransform*>(t);
    float k = std::clamp(fraction, 0.0f, 1.0f);
    // At zero the fill is hidden, because the minimum width below would otherwise still show a
    // round dot.
    t->gameObject()->SetActive(k > 0);
    // Never thinner than its height, so the rounded ends stay round.
    float w = std::max(bar->rectTransform()->size().x * k, bar->rectTransform()->size().y);
    rt->SetAnchors({0, 0}, {0, 1});
    // The anchors span the full height, so a height delta of 0 matches the bar.
    rt->SetSizeDelta({w, 0});
    rt->SetAnchoredPosition({0, 0});
}

engine::Toggle* UiKit::Toggle(const std::string& name, Transform* parent, const std::string& text,
                              UiIcon onIcon, UiIcon offIcon, bool isOn, Vector2 size) {
    Image* row = Rounded(name, parent, size, UiStyle::PanelInset, UiStyle::SmallRadius * 1.5f);
    float h = size.y;
    Image* ic = Icon("Icon", row->transform(), onIcon, h * 0.5f, UiStyle::Text);
    Place(ic->rectTransform(), {0, 0.5f}, {h * 0.3f, 0});
    float trackW = h * 1.25f, trackH = h * 0.58f;
    Text* label =
        Label("Label", row->transform(), text, UiStyle::BodySize,
              {size.x - h * 0.95f - trackW - h * 0.5f, h * 0.8f}, UiStyle::Text, TextAnchor::MiddleLeft);
    Place(label->rectTransform(), {0, 0.5f}, {h * 0.95f, 0});
    Image* track = Rounded("Switch", row->transform(), {trackW, trackH}, UiStyle::StarEmpty, trackH * 0.5f);
    track->raycastTarget = false;
    Place(track->rectTransform(), {1, 0.5f}, {-h * 0.3f, 0});
    // Leaves 6 units around the knob, so the track must be higher than 12.
    float knobD = trackH - 12;
    Image* knob = UiBuilder::CreateImage("Knob", track->transform(), UiStyle::Text, {knobD, knobD});
    knob->sprite = UiSprites::Circle();
    knob->raycastTarget = false;
    auto* t = row->gameObject()->AddComponent<engine::Toggle>();
    t->targetGraphic = row;
    t->transition = Selectable::Transition::None;
    // Sets the starting state without telling listeners, as the user has not changed anything.
    t->SetIsOnWithoutNotify(isOn);
    auto* look = row->gameObject()->AddComponent<UiSwitchLook>();
    look->toggle = t;
    look->track = track;
    look->knob = knob->rectTransform();
    look->icon = ic;
    look->onIcon = UiIcons::Get(onIcon);
    look->offIcon = UiIcons::Get(offIcon);
    look->onColor = UiStyle::Success;
    look->offColor = UiStyle::StarEmpty;
    // Distance from the track's centre to the knob's centre at either end. It keeps the 6-unit
    // margin there too: a 125 by 58 track gives 33.5.
    look->travel = (trackW - trackH) * 0.5f;
    // Shows the starting state at once, after all the fields it needs are set.
    look->Apply();
    // No face is set here, so the row only shrinks and fades and nothing sinks.
    auto* pressed = row->gameObject()->AddComponent<UiButtonLook>();
    pressed->selectable = t;
    pressed->pressedScale = 0.98f;
    return t;
}

UiPopupParts UiKit::PopupFrame(const std::string& name, Transform* parent, Vector2 size,
                               const std::string& title) {
    UiPopupParts p;
    p.root = Screen(name, parent);
    GameObject* go = p.root->gameObject();
    go->AddComponent<CanvasGroup>();
    p.dim = Overlay("Dim", p.root);
    p.frame = Screen("Frame", p.root);
    const float spread = 60;
    Image* shadow =
        UiBuilder::CreateImage("Shadow", p.frame, UiStyle::Glow, {size.x + 2 * spread, size.y + 2 * spread});
    shadow->sprite = UiSprites::SoftShadow(UiStyle::PanelRadius, spread);
    shadow->type = Image::Type::Sliced;
    shadow->raycastTarget = false;
    p.window = Panel("Window", p.frame, size);
    // The title starts 40 below the top and is 110 high, which makes up the 150 reserved here.
    // With an empty title nothing is reserved and p.title is not assigned.
    const float titleH = title.empty() ? 0 : 150;
    if (!title.empty()) {
        p.title = Label("Title", p.window->transform(), title, UiStyle::HeadingSize,
                        {size.x - 2 * UiStyle::Margin, 110}, UiStyle::Text);
        Place(p.title->rectTransform(), {0.5f, 1}, {0, -40});
    }
    p.content = UiBuilder::CreateRect("Content", p.window->transform());
    p.content->Stretch({UiStyle::Margin, UiStyle::Margin}, {-UiStyle::Margin, -UiStyle::Margin - titleH});
    // Sits on the root next to the CanvasGroup, so the dim layer and the window are both below the
    // animated object.
    auto* anim = go->AddComponent<Animator>();
    anim->SetController(Content::PopupAnimation::Controller());
    return p;
}

}  // namespace Sparkwell::UI
