#pragma once
#include <string>

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Image;
class Text;

// A single-line text field. A click focuses it; while focused it takes the typed characters
// (Input::inputString()) at the end of its text and Backspace removes the last one; Return or
// Escape, or a press anywhere else, ends the edit and raises onEndEdit. Number content types
// accept only what can still become a number: digits, a leading minus, and for decimals one
// point.
class InputField : public Selectable, public IPointerClickHandler {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;  // in characters; 0 is no limit
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;      // shown while the text is empty
    Ref<Image> caret;              // placed after the text and blinking while focused
    float caretBlinkRate = 0.85f;  // blinks per second, on real time
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    // Keeps the characters the content type accepts; raises onValueChanged when it changed.
    void SetText(const std::string& s);
    void SetTextWithoutNotify(const std::string& s);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    // Ends the edit (raising onEndEdit) when focused.
    void DeactivateInputField();

    // Whether `c` may be appended to `current` under `type`.
    static bool Accepts(ContentType type, const std::string& current, char32_t c);

    void Awake() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnPointerClick(PointerEventData& e) override;
    void OnDeselect() override;

private:
    std::string Filter(const std::string& s) const;
    void Refresh();
    void Changed();

    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
};

}  // namespace engine
