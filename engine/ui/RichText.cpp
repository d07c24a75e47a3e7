/*
 * Turns label markup into a flat list of runs, each carrying its text and its complete look. Parse
 * walks left to right with a stack of open tags; a stack entry holds the combined look of the tags
 * open at that point, so closing one simply returns to the entry below. Text collects in one
 * pending run, which is emitted when a recognised tag opens or closes and at the end of the input.
 * Strip goes through Parse, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <cstdlib>

namespace engine {

namespace {
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values other than EOF, and a plain char outside ASCII can
    // be negative, hence the cast through unsigned char.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view Unquote(std::string_view v) {
    // Removes one matching pair. The length check keeps a lone quote, which is both front and
    // back, from counting as a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

enum class Tag { Color, Size, Bold, Italic };

struct Style {
    Tag tag;
    TextRun look;
};
}  // namespace

// Writes out only on success, so the caller's colour survives a failed parse.
bool RichText::ParseColor(std::string_view s, Color& out) {
    if (!s.empty() && s[0] == '#') {
        std::string_view h = s.substr(1);
        std::vector<int> d;
        for (char c : h) {
            int v = Hex(c);
            if (v < 0) return false;
            d.push_back(v);
        }
        if (h.size() == 3) {
            // A single digit stands for a doubled one: f gives 15 * 17 = 255, the same as ff, and
            // 8 gives 136, the same as 88.
            out = Color::FromBytes(d[0] * 17, d[1] * 17, d[2] * 17);
            return true;
        }
        if (h.size() == 6 || h.size() == 8) {
            // Six digits mean opaque. With eight, a last pair of 40 gives 4 * 16 + 0 = 64.
            uint8_t a = h.size() == 8 ? d[6] * 16 + d[7] : 255;
            out = Color::FromBytes(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5], a);
            return true;
        }
        return false;
    }
    static const struct {
        const char* name;
        Color color;
    } kNames[] = {{"red", Color::red()},
                  {"green", Color::green()},
                  {"blue", Color::blue()},
                  {"white", Color::white()},
                  {"black", Color::black()},
                  {"yellow", Color::yellow()},
                  {"cyan", {0, 1, 1, 1}},
                  {"magenta", {1, 0, 1, 1}},
                  {"grey", Color::gray()},
                  {"gray", Color::gray()},
                  {"orange", Color::FromBytes(255, 165, 0)},
                  {"purple", Color::FromBytes(160, 32, 240)},
                  {"clear", Color::clear()}};
    std::string name = Lower(s);
    for (auto& n : kNames)
        if (name == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

std::vector<TextRun> RichText::Parse(std::string_view s) {
    std::vector<TextRun> runs;
    std::vector<Style> stack;
    TextRun current;
    auto look = [&]() { return stack.empty() ? TextRun{} : stack.back().look; };
    auto flush = [&]() {
        // Empty runs are dropped, so adjacent tags leave nothing between them.
        if (!current.text.empty()) runs.push_back(current);
        current = look();
        current.text.clear();
    };

    size_t i = 0;
    while (i < s.size()) {
        if (s[i] == '<') {
            size_t close = s.find('>', i + 1);
            if (close != std::string_view::npos) {
                std::string_view body = s.substr(i + 1, close - i - 1);
                bool closing = !body.empty() && body[0] == '/';
                if (closing) body.remove_prefix(1);
                std::string_view name = body, value;
                if (size_t eq = body.find('='); eq != std::string_view::npos) {
                    name = body.substr(0, eq);
                    value = Unquote(body.substr(eq + 1));
                }
                std::string lname = Lower(name);
                bool handled = false;
                if (closing && value.empty()) {
                    Tag want;
                    bool known = true;
                    if (lname == "color")
                        want = Tag::Color;
                    else if (lname == "size")
                        want = Tag::Size;
                    else if (lname == "b")
                        want = Tag::Bold;
                    else if (lname == "i")
                        want = Tag::Italic;
                    else
                        known = false;
                    // Only the innermost open tag can be closed. With italic opened inside bold, a
                    // closing bold tag matches nothing and stays in the text.
                    if (known && !stack.empty() && stack.back().tag == want) {
                        flush();
                        stack.pop_back();
                        // flush read the look from before the pop, so it has to be read again.
                        current = look();
                        handled = true;
                    }
                } else if (!closing) {
                    // Starts from the enclosing look, so italic inside bold comes out as both.
                    TextRun next = look();
                    bool ok = false;
                    Tag tag = Tag::Bold;
                    if (lname == "color" && !value.empty()) {
                        Color c;
                        if (ParseColor(value, c)) {
                            next.hasColor = true;
                            next.color = c;
                            tag = Tag::Color;
                            ok = true;
                        }
                    } else if (lname == "size" && !value.empty()) {
                        std::string v(value);
                        char* end = nullptr;
                        float n = std::strtof(v.c_str(), &end);
                        // The whole value must be a number, so 12px is rejected. Zero is refused
                        // because a run's size of 0 means the label's own size.
                        if (end && *end == '\0' && n > 0) {
                            next.size = n;
                            tag = Tag::Size;
                            ok = true;
                        }
                    } else if ((lname == "b" || lname == "i") && value.empty()) {
                        (lname == "b" ? next.bold : next.italic) = true;
                        tag = lname == "b" ? Tag::Bold : Tag::Italic;
                        ok = true;
                    }
                    if (ok) {
                        flush();
                        stack.push_back({tag, next});
                        current = look();
                        handled = true;
                    }
                }
                if (handled) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // An unrecognised tag gives up only its opening bracket, and scanning resumes at the next
        // character. A stray bracket directly before a valid tag is therefore kept as text while
        // the tag still works.
        current.text += s[i];
        ++i;
    }
    if (!current.text.empty()) runs.push_back(current);
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string out;
    for (auto& r : Parse(markup)) out += r.text;
    return out;
}

}  // namespace engine
