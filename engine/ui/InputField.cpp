/*
 * Edits a line of text from keyboard input while focused. Update appends the typed characters that
 * Accepts allows, Refresh copies text_ to the visible components, and LateUpdate places and blinks
 * the caret. Focus begins with a click and ends through DeactivateInputField, whichever way the
 * edit stops. text_ is the real value; the text component is a copy that Refresh overwrites.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/render/Font.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine {

bool InputField::Accepts(ContentType type, const std::string& current, char32_t c) {
    // Control characters are refused for all content types, so a line break, tab or backspace
    // within the typed string is not stored.
    if (c < 0x20 || c == 0x7F) return false;
    switch (type) {
        case ContentType::Standard:
            return true;
        case ContentType::IntegerNumber:
            if (c >= '0' && c <= '9') return true;
            return c == '-' && current.empty();
        case ContentType::DecimalNumber:
            if (c >= '0' && c <= '9') return true;
            if (c == '-') return current.empty();
            return c == '.' && current.find('.') == std::string::npos;
    }
    return false;
}

// Each character is judged against what has been kept so far, not against the input: for a decimal
// field "1.2.3" becomes "1.23". The limit counts accepted characters, not bytes.
std::string InputField::Filter(const std::string& s) const {
    std::string out;
    size_t count = 0;
    for (char32_t c : DecodeUtf8(s)) {
        if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
        if (!Accepts(contentType, out, c)) continue;
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

void InputField::SetTextWithoutNotify(const std::string& s) {
    text_ = Filter(s);
    Refresh();
}

void InputField::SetText(const std::string& s) {
    std::string before = text_;
    SetTextWithoutNotify(s);
    // Compares the filtered result, so setting "12a" on an integer field that holds "12" raises
    // nothing.
    if (text_ != before) Changed();
}

void InputField::Changed() {
    // Invokes a copy, so a listener may change onValueChanged while it is being raised.
    Event<std::string> raise = onValueChanged;
    raise.Invoke(text_);
}

void InputField::Refresh() {
    if (Text* t = textComponent.get()) {
        t->text = text_;
        t->richText = false;  // typed angle brackets are text
    }
    // The placeholder also hides while the field is focused and still empty.
    if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty() && !focused_);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    focusTime_ = Time::realtimeSinceStartup();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event goes out, so a listener that ends the edit again returns at the
    // check above and onEndEdit is raised once.
    focused_ = false;
    Refresh();
    Event<std::string> raise = onEndEdit;
    raise.Invoke(text_);
}

void InputField::Awake() {
    Selectable::Awake();
    Refresh();
}

void InputField::OnDisable() {
    // Ends the edit first, so disabling a focused field still reports its text.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    // Compared after both typing and Backspace, so a character typed and removed in the same frame
    // raises no change.
    std::string before = text_;
    const std::string& typed = Input::inputString();
    if (!typed.empty()) {
        size_t count = Utf8::CodePointCount(text_);
        for (char32_t c : DecodeUtf8(typed)) {
            if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
            if (!Accepts(contentType, text_, c)) continue;
            Utf8::Append(text_, c);
            ++count;
        }
    }
    if (Input::GetKeyDown(KeyCode::Backspace)) Utf8::PopBack(text_);
    if (text_ != before) {
        Refresh();
        Changed();
        focusTime_ = Time::realtimeSinceStartup();  // the caret stays lit while typing
    }
    // Focus is tested again because a change listener may have ended the edit.
    if (focused_ && (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Escape))) {
        DeactivateInputField();
        // The edit is already over here, so the OnDeselect caused by clearing the selection does
        // nothing more.
        if (EventSystem* es = EventSystem::current(); es && es->currentSelectedGameObject() == gameObject())
            es->SetSelectedGameObject(nullptr);
    }
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Image* c = caret.get();
    if (!c) return;
    float elapsed = Time::realtimeSinceStartup() - focusTime_;
    // At the default rate of 0.85 a period lasts about 1.18 seconds and the caret is lit for the
    // first half. A rate of zero or less keeps it lit.
    float period = caretBlinkRate > 0 ? 1.0f / caretBlinkRate : 0;
    bool lit = focused_ && (period <= 0 || std::fmod(elapsed, period) < period * 0.5f);
    c->SetEnabled(lit);
    Text* t = textComponent.get();
    RectTransform* crt = c->rectTransform();
    RectTransform* trt = t ? t->rectTransform() : nullptr;
    if (!lit || !t || !crt || !trt) return;
    // After the last character of the (single) line, inside the text's rectangle.
    Rect r = trt->rect();
    float width = t->preferredSize().x;
    int h = HorizontalIndex(t->alignment);
    // For a text 80 wide in a rectangle from 0 to 200, the caret goes to 80 when left-aligned, 140
    // when centred and 200 when right-aligned.
    float x = h == 0 ? r.xMin() + width : h == 1 ? r.center().x + width * 0.5f : r.xMax();
    Vector2 world = trt->localToWorldMatrix().MultiplyPoint({x, r.center().y});
    // The caret need not share the text's parent, so the point goes through world space into the
    // space of the caret's own parent.
    if (crt->parent()) world = crt->parent()->InverseTransformPoint(world);
    crt->SetLocalPosition({world.x, world.y, 0});
}

}  // namespace engine
