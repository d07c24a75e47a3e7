#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A stretch of label text with one look.
struct TextRun {
    std::string text;
    bool hasColor = false;
    Color color;     // replaces the label colour when hasColor (the label's alpha still applies)
    float size = 0;  // 0: the label's font size
    bool bold = false;
    bool italic = false;
};

// The label markup: <color=#RRGGBB>, <color=#RRGGBBAA> or a colour name, <size=N>, <b>, <i>,
// each closed by its </tag> (an unclosed tag lasts to the end). Anything else in angle
// brackets, or a malformed tag, is shown as written.
class RichText {
public:
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text without its tags.
    static std::string Strip(std::string_view markup);
    // "#RGB", "#RRGGBB", "#RRGGBBAA" or a name (red, green, blue, white, black, yellow, cyan,
    // magenta, grey/gray, orange, purple, clear).
    static bool ParseColor(std::string_view s, Color& out);
};

}  // namespace engine
