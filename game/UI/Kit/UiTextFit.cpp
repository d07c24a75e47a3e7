/*
 * Refits a label's font size when its text, box or maxSize differs from what the last fit saw.
 * LateUpdate does the cheap comparison and Fit the measuring.
 */
#include "game/UI/Kit/UiTextFit.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Sparkwell::UI {
using namespace engine;

namespace {
// A CJK line needs about 1.25 sizes of height to show whole glyphs.
constexpr float kLineRoom = 1.25f;
}  // namespace

void UiTextFit::Awake() {
    if (!label) label = GetComponent<Text>();
    // Taken before any fit shrinks the label; otherwise a later, shorter text could not grow back.
    if (label && maxSize <= 0) maxSize = label->fontSize;
}

void UiTextFit::LateUpdate() {
    Text* t = label.get();
    if (!t) return;
    Vector2 box = t->rectTransform() ? t->rectTransform()->size() : Vector2{};
    if (t->text == _text && box.x == _w && box.y == _h && maxSize == _max) return;
    Fit();
}

float UiTextFit::Fit() {
    Text* t = label.get();
    if (!t) return 0;
    RectTransform* rt = t->rectTransform();
    Vector2 box = rt ? rt->size() : Vector2{};
    _text = t->text;
    _w = box.x, _h = box.y, _max = maxSize;
    if (maxSize <= 0) maxSize = t->fontSize;
    t->horizontalOverflow = singleLine ? Text::HorizontalWrapMode::Overflow : Text::HorizontalWrapMode::Wrap;
    t->verticalOverflow = Text::VerticalWrapMode::Overflow;
    float size = maxSize;
    // Steps down by 5%, but at least 1 unit. The loop ends untested at minSize, so a text too long
    // for that size still overflows.
    for (; size > minSize; size -= std::max(1.0f, size * 0.05f)) {
        t->fontSize = size;
        if (singleLine) {
            Vector2 pref = t->preferredSize();
            if (pref.x <= box.x && std::max(pref.y, size * kLineRoom) <= box.y + 0.5f) break;
        } else {
            float h = t->preferredHeight();
            int lines = std::max(1, t->layout().lines);
            // Three lines at size 40 need 150 units of height, even if the measured height is
            // less.
            if (std::max(h, lines * size * kLineRoom) <= box.y + 0.5f) break;
        }
    }
    size = std::max(size, minSize);
    t->fontSize = size;
    return size;
}

}  // namespace Sparkwell::UI
