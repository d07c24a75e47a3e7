/*
 * Drives a text field through simulated taps, typed text and keys, and checks its focus, content
 * filtering and events. A tap on the field gives it focus, later frames feed it input, and Return
 * or a press elsewhere ends the edit. Listeners added during set-up record the value changes and
 * finished edits in order, so tests can compare whole histories.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A field in the middle of the screen (x 340..740, y 915..1005).
class UIInputField : public engine::testing::UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        canvas = UiBuilder::CreateCanvas("Canvas");
        field = UiBuilder::CreateInputField("Ortho", canvas->transform(), "size");
        field->onValueChanged += [this](std::string s) { changes.push_back(s); };
        field->onEndEdit += [this](std::string s) { ends.push_back(s); };
    }
    // The text is present for exactly one frame; left in place, it would be typed again on the
    // next one.
    void Type(const std::string& s) {
        Input::f().text = s;
        Frame();
        Input::f().text.clear();
    }
    // Holds the key-down flag for a single frame, so one call stands for one key press.
    void Key(KeyCode k) {
        Input::f().keyDown[static_cast<size_t>(k)] = true;
        Frame();
        Input::f().keyDown[static_cast<size_t>(k)] = false;
    }
    Canvas* canvas = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> changes, ends;
    const Vector2 onField{540, 960};
};

TEST_F(UIInputField, TakesTypingOnlyWhileFocusedAndEndsOnReturn) {
    // Typed before any tap, so it must be dropped and must not appear in the recorded changes.
    Type("12");
    EXPECT_EQ(field->text(), "");
    Tap(onField);
    EXPECT_TRUE(field->isFocused());
    // The placeholder goes away on focus, while the text is still empty.
    EXPECT_FALSE(field->placeholder->enabled());
    Type("4.5");
    EXPECT_EQ(field->text(), "4.5");
    EXPECT_EQ(field->textComponent->text, "4.5");
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "4.");
    // Text arriving in one frame raises one change event, not one per character.
    EXPECT_EQ(changes, (std::vector<std::string>{"4.5", "4."}));
    Key(KeyCode::Return);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"4."}));
    Type("9");
    EXPECT_EQ(field->text(), "4.");
}

TEST_F(UIInputField, PressingElsewhereEndsTheEdit) {
    Tap(onField);
    Type("abc");
    // Well below the field, whose lower edge is at y 915.
    Tap({540, 300});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"abc"}));
    // An empty, unfocused field shows its placeholder again.
    field->SetText("");
    EXPECT_TRUE(field->placeholder->enabled());
}

TEST_F(UIInputField, NumberContentTypesKeepOnlyWhatCanBeANumber) {
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
    };
    // A minus survives only at the front and a decimal point only once, so "-0.5.2" becomes
    // "-0.52". The exponent letter is dropped as well, turning "3e2" into "32". Standard text
    // loses the tab but keeps the three-byte character.
    const Case cases[] = {
        {InputField::ContentType::IntegerNumber, "-12a3-4", "-1234"},
        {InputField::ContentType::IntegerNumber, "1.5", "15"},
        {InputField::ContentType::DecimalNumber, "-0.5.2", "-0.52"},
        {InputField::ContentType::DecimalNumber, "x3e2", "32"},
        {InputField::ContentType::Standard, "a<b>\t\xE4\xB8\xAD", "a<b>\xE4\xB8\xAD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        field->contentType = c.type;
        // Clears what the previous case left behind, which typing would otherwise add to.
        field->SetTextWithoutNotify("");
        Tap(onField);
        Type(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        // Setting the text in code goes through the same filter.
        field->SetText(c.typed);
        EXPECT_EQ(field->text(), c.kept);
        // Ends the edit so that the next case gains focus afresh under its own content type.
        Key(KeyCode::Return);
    }
}

TEST_F(UIInputField, CharacterLimitAndMultiByteBackspace) {
    // The limit counts characters, not bytes: two three-byte characters and "x" fit, seven bytes
    // in all.
    field->characterLimit = 3;
    Tap(onField);
    Type("\xE4\xB8\xAD\xE6\x96\x87xyz");  // two Chinese characters, then three letters
    EXPECT_EQ(field->text(), "\xE4\xB8\xAD\xE6\x96\x87x");
    Key(KeyCode::Backspace);
    // The first Backspace removed "x"; this one must take all three bytes of the second character,
    // or broken UTF-8 would remain.
    Key(KeyCode::Backspace);
    EXPECT_EQ(field->text(), "\xE4\xB8\xAD");
}

TEST_F(UIInputField, NonInteractableFieldDoesNotFocus) {
    field->interactable = false;
    Tap(onField);
    EXPECT_FALSE(field->isFocused());
    Type("1");
    EXPECT_EQ(field->text(), "");
}

}  // namespace
