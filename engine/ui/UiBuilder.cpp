/*
 * Builds widget trees from smaller builders: CreateRect makes the object, CreateImage and
 * CreateText add a graphic to it, and the larger builders join these into widgets. In those, the
 * widget's own component goes on the root image's object after the children are made, so that it
 * can be pointed at them. The only state kept between calls is the sprite cache in RoundedSprite,
 * which a mutex guards.
 */
#include "engine/ui/UiBuilder.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {
// The unchecked cast holds because CreateRect makes the object with a RectTransform just before
// calling this.
RectTransform* RectOf(GameObject* go) { return static_cast<RectTransform*>(go->transform()); }
}  // namespace

std::shared_ptr<Sprite> UiBuilder::RoundedSprite(int side, int radius) {
    static std::mutex lock;
    static std::map<std::pair<int, int>, std::shared_ptr<Sprite>> made;
    std::lock_guard<std::mutex> guard(lock);
    // Adds an empty entry on the first request. If the texture cannot be made the entry stays
    // empty, and the next call tries again.
    auto& sprite = made[{side, radius}];
    if (sprite) return sprite;
    const int n = side, r = radius;
    auto tex = Texture::Create(n, n, {255, 255, 255, 0});
    if (!tex) return nullptr;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The nearest point of the inner square, whose corners are the centres of the rounding
            // circles. The radius must not exceed half the side, because std::clamp needs its low
            // bound no greater than its high one.
            float cx = std::clamp(x + 0.5f, float(r), float(n - r));
            float cy = std::clamp(y + 0.5f, float(r), float(n - r));
            // Coverage falls from 1 to 0 over one texel across the edge. For side 32 and radius 8,
            // texel (2,2) lies 7.78 from its circle's centre and gets 0.72, an alpha of 184; texel
            // (0,0) lies 10.6 away and gets 0.
            float a = std::clamp(r - std::hypot(x + 0.5f - cx, y + 0.5f - cy) + 0.5f, 0.0f, 1.0f);
            tex->SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(255 * a)});
        }
    return sprite = Sprite::Create(tex, Rect{0, 0, float(n), float(n)}, {0.5f, 0.5f}, 100,
                                   {float(r), float(r), float(r), float(r)});
}

Canvas* UiBuilder::CreateCanvas(const std::string& name, int sortingOrder, float match) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name);
    auto* scaler = go->AddComponent<CanvasScaler>();
    scaler->matchWidthOrHeight = match;
    auto* canvas = go->AddComponent<Canvas>();
    canvas->sortingOrder = sortingOrder;
    // Comes after the scaler and the order are set, so that it works from both.
    canvas->Refresh();
    return canvas;
}

Canvas* UiBuilder::CreateFittedCanvas(const std::string& name, int sortingOrder) {
    Canvas* canvas = CreateCanvas(name, sortingOrder);
    canvas->GetComponent<CanvasScaler>()->screenMatchMode = CanvasScaler::ScreenMatchMode::Expand;
    // CreateCanvas has already refreshed with the scaler's default mode, so the new mode needs a
    // second pass.
    canvas->Refresh();
    return canvas;
}

RectTransform* UiBuilder::CreateRect(const std::string& name, Transform* parent, Vector2 size) {
    GameObject* go = GameObject::CreateWith<RectTransform>(name, parent);
    RectTransform* rt = RectOf(go);
    rt->SetSizeDelta(size);
    return rt;
}

Image* UiBuilder::CreateImage(const std::string& name, Transform* parent, Color color, Vector2 size) {
    RectTransform* rt = CreateRect(name, parent, size);
    auto* img = rt->gameObject()->AddComponent<Image>();
    img->color = color;
    return img;
}

Text* UiBuilder::CreateText(const std::string& name, Transform* parent, const std::string& text,
                            float fontSize, Vector2 size) {
    RectTransform* rt = CreateRect(name, parent, size);
    auto* t = rt->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    // Labels let the pointer through to the graphic beneath, such as a button's image.
    t->raycastTarget = false;
    return t;
}

Button* UiBuilder::CreateButton(const std::string& name, Transform* parent, const std::string& label,
                                Vector2 size, Color color) {
    Image* bg = CreateImage(name, parent, color, size);
    Text* t = CreateText("Text", bg->transform(), label, size.y * 0.45f, size);
    t->rectTransform()->Stretch();
    return bg->gameObject()->AddComponent<Button>();
}

Toggle* UiBuilder::CreateToggle(const std::string& name, Transform* parent, const std::string& label,
                                bool isOn, Vector2 size) {
    // The whole row takes the pointer, label included.
    RectTransform* root = CreateImage(name, parent, Color::clear(), size)->rectTransform();
    // The row's height sets every other measure: at 90 the box is 90 wide, the check mark 54 and
    // the label's font 40.5, and the label starts at 108, leaving a gap of 18.
    float box = size.y;
    Image* bg = CreateImage("Background", root, {0.9f, 0.9f, 0.9f, 1}, {box, box});
    // Anchor and pivot both sit at the left middle, so position 0 puts the box flush with the
    // row's left edge.
    bg->rectTransform()->SetAnchors({0, 0.5f}, {0, 0.5f});
    bg->rectTransform()->SetPivot({0, 0.5f});
    bg->rectTransform()->SetAnchoredPosition({0, 0});
    Image* check = CreateImage("Checkmark", bg->transform(), {0.2f, 0.7f, 0.3f, 1}, {box * 0.6f, box * 0.6f});
    check->raycastTarget = false;
    Text* t = CreateText("Label", root, label, box * 0.45f, size);
    t->alignment = TextAnchor::MiddleLeft;
    t->rectTransform()->Stretch({box * 1.2f, 0}, {0, 0});
    auto* toggle = root->gameObject()->AddComponent<Toggle>();
    // The tint belongs on the visible box. Left unset, Selectable::Awake would pick the row's
    // clear image.
    toggle->targetGraphic = bg;
    toggle->graphic = check;
    // Needs graphic assigned first, or the check mark would not take the starting value.
    toggle->SetIsOnWithoutNotify(isOn);
    return toggle;
}

ScrollRect* UiBuilder::CreateScrollView(const std::string& name, Transform* parent, Vector2 size,
                                        float contentHeight) {
    Image* bg = CreateImage(name, parent, {0, 0, 0, 0.25f}, size);
    RectTransform* viewport = CreateRect("Viewport", bg->transform());
    viewport->Stretch();
    viewport->gameObject()->AddComponent<RectMask2D>();
    RectTransform* content = CreateRect("Content", viewport);
    // Anchored to both top corners, so a width of 0 below means as wide as the viewport. With the
    // pivot on the top edge, the content hangs down from there.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, contentHeight});
    content->SetAnchoredPosition({0, 0});
    auto* scroll = bg->gameObject()->AddComponent<ScrollRect>();
    scroll->viewport = viewport;
    scroll->content = content;
    return scroll;
}

InputField* UiBuilder::CreateInputField(const std::string& name, Transform* parent,
                                        const std::string& placeholder, Vector2 size) {
    Image* bg = CreateImage(name, parent, {1, 1, 1, 1}, size);
    float pad = size.y * 0.2f;
    Text* text = CreateText("Text", bg->transform(), "", size.y * 0.5f, size);
    // Insets from the two sides, hence the negative right one: a height of 90 leaves 18 on each.
    // The placeholder uses the same insets so that both texts start at the same place.
    text->rectTransform()->Stretch({pad, 0}, {-pad, 0});
    text->alignment = TextAnchor::MiddleLeft;
    text->color = {0.1f, 0.1f, 0.1f, 1};
    Text* hint = CreateText("Placeholder", bg->transform(), placeholder, size.y * 0.5f, size);
    hint->rectTransform()->Stretch({pad, 0}, {-pad, 0});
    hint->alignment = TextAnchor::MiddleLeft;
    hint->color = {0.5f, 0.5f, 0.5f, 1};
    Image* caret = CreateImage("Caret", bg->transform(), {0.1f, 0.1f, 0.1f, 1}, {4, size.y * 0.6f});
    // With the pivot on its left edge, the caret's position is where that edge stands.
    caret->rectTransform()->SetPivot({0, 0.5f});
    caret->raycastTarget = false;
    caret->SetEnabled(false);
    auto* field = bg->gameObject()->AddComponent<InputField>();
    field->textComponent = text;
    field->placeholder = hint;
    field->caret = caret;
    // Called once the text, placeholder and caret are all assigned.
    field->SetTextWithoutNotify("");
    return field;
}

Image* UiBuilder::CreateInputBlocker(const std::string& name, Transform* parent) {
    Image* img = CreateImage(name, parent, Color::clear());
    img->rectTransform()->Stretch();
    return img;
}

}  // namespace engine
