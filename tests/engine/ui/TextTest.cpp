/*
 * Checks how marked-up strings become styled runs, and how a Text label wraps, places and cuts off
 * its lines. Parsing is tested on plain strings, while the layout tests share a fixture that puts
 * one empty label on a fresh canvas. Each layout test sets text, size or modes on that label and
 * asks for layout() again, so it also shows that a changed property reaches the next layout.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace engine;

namespace {

// A size of 0 stands for no size tag in force. Nested tags combine: in the third case "Red" lies
// inside both tags, so it takes the colour and keeps size 60. A malformed tag, or a closing tag
// with nothing open, stays in the text as written, while b and i tags vanish but still split the
// runs.
TEST(UIRichText, ParsesColourAndSizeTagsAndKeepsEverythingElseAsText) {
    struct Expect {
        std::string text;
        bool hasColor;
        Color color;
        float size;
    };
    struct Case {
        const char* markup;
        std::vector<Expect> runs;
    };
    const Color red = Color::FromBytes(0xFF, 0x33, 0x00);
    const Case cases[] = {
        {"plain", {{"plain", false, {}, 0}}},
        {"a<color=#FF3300>b</color>c", {{"a", false, {}, 0}, {"b", true, red, 0}, {"c", false, {}, 0}}},
        {"<size=60>Big<color=#FF3300>Red</color></size>!",
         {{"Big", false, {}, 60}, {"Red", true, red, 60}, {"!", false, {}, 0}}},
        {"<color=#00FF0080>half</color>", {{"half", true, Color::FromBytes(0, 255, 0, 128), 0}}},
        {"<color=red>r</color>", {{"r", true, Color::red(), 0}}},
        {"<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", false, {}, 0}}},  // malformed
        {"1 < 2 > 0", {{"1 < 2 > 0", false, {}, 0}}},
        {"<b>bold</b> <i>it</i>", {{"bold", false, {}, 0}, {" ", false, {}, 0}, {"it", false, {}, 0}}},
        {"<size=40>open", {{"open", false, {}, 40}}},  // unclosed: to the end
        {"x</size>", {{"x</size>", false, {}, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.markup);
        auto runs = RichText::Parse(c.markup);
        // Stops on a different run count, because the loop below uses one index for both lists.
        ASSERT_EQ(runs.size(), c.runs.size());
        for (size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(runs[i].text, c.runs[i].text);
            EXPECT_EQ(runs[i].hasColor, c.runs[i].hasColor);
            if (c.runs[i].hasColor) {
                EXPECT_EQ(runs[i].color, c.runs[i].color);
            }
            EXPECT_EQ(runs[i].size, c.runs[i].size);
        }
    }
    EXPECT_EQ(RichText::Strip("<color=#FFFFFF>Level</color> <size=50>12</size>"), "Level 12");
}

class UIText : public engine::testing::UiTest {
protected:
    void SetUp() override {
        // The base class sets the 1080 x 1920 screen first, so the canvas is made for that size. A
        // skip in SetUp keeps the test body from running, so no test meets the null label.
        UiTest::SetUp();
        if (!Font::Default()) GTEST_SKIP() << "no default font installed";
        canvas = UiBuilder::CreateCanvas("Canvas");
        label = UiBuilder::CreateText("Label", canvas->transform(), "", 40, {300, 400});
    }
    Canvas* canvas = nullptr;
    Text* label = nullptr;
};

TEST_F(UIText, WrapsAtTheRectangleWidthAndAlignsTheBlock) {
    label->text = "one two three four five six seven eight";
    label->alignment = TextAnchor::UpperLeft;
    const Text::Layout& l = label->layout();
    EXPECT_GT(l.lines, 1);
    EXPECT_LE(l.size.x, 300 + 0.5f);
    // Positions count from the rectangle's centre with y upwards, so a 300 x 400 rectangle has its
    // top-left corner at (-150, 200).
    for (const auto& p : l.pieces) EXPECT_GE(p.position.x, -150 - 1e-3);
    // The first line starts at the top-left corner of the rectangle.
    EXPECT_NEAR(l.pieces.front().position.x, -150, 1e-3);
    EXPECT_NEAR(l.pieces.front().position.y, 200, 1e-3);
    // Unwrapped, it is one line wider than the rectangle.
    EXPECT_GT(label->preferredSize().x, 300);

    // Chinese breaks between characters; middle alignment centres the block.
    label->text =
        "\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C\xE4\xBD\xA0\xE5\xA5\xBD\xE4\xB8\x96\xE7\x95\x8C"
        "\xE4\xBD\xA0\xE5\xA5\xBD";
    label->alignment = TextAnchor::MiddleCenter;
    const Text::Layout& c = label->layout();
    EXPECT_GT(c.lines, 1);
    EXPECT_LE(c.size.x, 300 + 0.5f);
    // A centred block starts half its own height above the centre: one 100 high would start at y =
    // 50.
    EXPECT_NEAR(c.pieces.front().position.y, c.size.y * 0.5f, 1e-3);
}

// Neither text holds spaces or tags, so a line is expected to be one piece and the joined pieces
// must give back the whole text. The second string is split before its digit 2, which the hex
// escape in front would otherwise swallow.
TEST_F(UIText, NoLineStartsWithClosingPunctuationOrEndsWithAnOpeningBracket) {
    // "...不用踩上去！" and "（第2关）" at every width from a few characters to the whole text.
    const std::string texts[] = {
        "\xE5\x85\x89\xE7\x8E\xAF\xE4\xBC\x9A\xE7\x82\xB9\xE4\xBA\xAE\xE8\xBA\xAB\xE8\xBE\xB9\xE7\x9A\x84"
        "\xE6\x96\xB9\xE5\x9D\x97\xEF\xBC\x8C\xE4\xB8\x8D\xE7\x94\xA8\xE8\xB8\xA9\xE4\xB8\x8A\xE5\x8E\xBB"
        "\xEF\xBC\x81",
        "\xE7\x82\xB9\xE4\xBA\xAE\xE6\x96\xB9\xE5\x9D\x97\xEF\xBC\x88\xE7\xAC\xAC"
        "2\xE5\x85\xB3\xEF\xBC\x89"
        "\xE3\x80\x82\xE5\x86\x8D\xE8\xA7\x81!"};
    label->alignment = TextAnchor::UpperLeft;
    // Keeps the lines that fall below the 400 high rectangle; if they were truncated, the joined
    // text would come up short.
    label->verticalOverflow = Text::VerticalWrapMode::Overflow;
    for (const std::string& text : texts) {
        label->text = text;
        int wrapped = 0;
        // Tries 92 widths, 60 to 697, so that the breaks fall at many different characters.
        for (float width = 60; width <= 700; width += 7) {
            label->rectTransform()->SetSizeDelta({width, 400});
            const Text::Layout& l = label->layout();
            std::string joined;
            for (const auto& p : l.pieces) {
                SCOPED_TRACE(::testing::Message() << "width " << width << " line \"" << p.text << '"');
                joined += p.text;
                std::u32string line = DecodeUtf8(p.text);
                // Must stop here on an empty piece, since front() and back() need at least one
                // character.
                ASSERT_FALSE(line.empty());
                EXPECT_FALSE(Utf8::IsNoLineStart(line.front()));
                EXPECT_FALSE(Utf8::IsNoLineEnd(line.back()));
            }
            EXPECT_EQ(joined, text) << "width " << width;
            wrapped += l.lines > 1;
        }
        // Guards against a pass without any wrapping: more than 20 of the 92 widths must give
        // several lines.
        EXPECT_GT(wrapped, 20);
    }
}

TEST_F(UIText, TruncatesLinesBelowTheRectangleButKeepsTheFirst) {
    label->rectTransform()->SetSizeDelta({300, 60});
    label->text = "line one\nline two\nline three";
    EXPECT_EQ(label->layout().lines, 1);
    label->verticalOverflow = Text::VerticalWrapMode::Overflow;
    EXPECT_EQ(label->layout().lines, 3);
    // A height of 10 is less than one line of size 40 text, yet the first line must stay.
    label->rectTransform()->SetSizeDelta({300, 10});
    label->verticalOverflow = Text::VerticalWrapMode::Truncate;
    EXPECT_EQ(label->layout().lines, 1);
}

TEST_F(UIText, RichTextRunsKeepTheirLookOnTheLine) {
    // Wide enough for everything to stay on one line, which the comparisons of x below depend on.
    label->rectTransform()->SetSizeDelta({1000, 200});
    label->text = "Lv <color=#FFCC00><size=80>12</size></color> done";
    const Text::Layout& l = label->layout();
    ASSERT_EQ(l.pieces.size(), 3u);
    EXPECT_EQ(l.pieces[1].text, "12");
    EXPECT_TRUE(l.pieces[1].hasColor);
    EXPECT_EQ(l.pieces[1].size, 80);
    EXPECT_GT(l.pieces[1].position.x, l.pieces[0].position.x);
    // The third piece may not start before the second one's right edge, apart from rounding.
    EXPECT_GT(l.pieces[2].position.x, l.pieces[1].position.x + l.pieces[1].width - 1e-3);
    label->richText = false;
    ASSERT_EQ(label->layout().pieces.size(), 1u);
    EXPECT_NE(label->layout().pieces[0].text.find("<color"), std::string::npos);
}

}  // namespace
