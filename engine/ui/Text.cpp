/*
 * Lays text out as positioned pieces and draws them. layout() gathers the inputs in a Key and
 * calls Build when that key differs from the cached one. Build parses the runs, splits them into
 * tokens, fills lines, drops those that do not fit and aligns the rest; Draw then places each
 * piece with the world matrix. Build reads only its key, so anything new that affects the layout
 * must be added there or the cache goes stale. The preferred sizes run Build afresh and leave the
 * cache alone.
 */
#include "engine/ui/Text.h"

#include <cmath>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Utf8.h"

namespace engine {

namespace {
bool IsSpace(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000; }

struct Token {
    std::string text;
    bool space = false;
    bool newline = false;
};

// Words, runs of spaces, line feeds, and single ideographs (a line may break around each).
// Closing punctuation stays with what it follows and an opening bracket with what comes next,
// so no line starts with "！" or ends with "（".
std::vector<Token> Tokenize(const std::string& s) {
    std::vector<Token> out;
    Token cur;
    bool opened = false;  // cur holds opening brackets waiting for what they open
    auto push = [&]() {
        if (!cur.text.empty()) out.push_back(cur);
        cur = {};
        opened = false;
    };
    for (char32_t c : DecodeUtf8(s)) {
        if (c == '\r') continue;
        if (c == '\n') {
            push();
            out.push_back({"", false, true});
            continue;
        }
        bool space = IsSpace(c);
        if (Utf8::IsNoLineStart(c)) {
            // After an ideograph cur is empty, so the mark joins the token already pushed: "中。"
            // comes out as one token.
            if (cur.text.empty() && !out.empty() && !out.back().space && !out.back().newline) {
                Utf8::Append(out.back().text, c);
                continue;
            }
            if (!cur.text.empty() && !cur.space) {
                Utf8::Append(cur.text, c);
                continue;
            }
        }
        if (Utf8::IsNoLineEnd(c)) {
            // A waiting bracket is kept, so nested openers pile up in cur until a character
            // follows: "a（b" gives "a" and "（b".
            if (!opened) push();
            Utf8::Append(cur.text, c);
            opened = true;
            continue;
        }
        if (Utf8::IsBreakAnywhere(c)) {
            if (!opened) push();
            Utf8::Append(cur.text, c);
            push();
            continue;
        }
        if (opened) opened = false;
        if (!cur.text.empty() && cur.space != space) push();
        cur.space = space;
        Utf8::Append(cur.text, c);
    }
    push();
    return out;
}

// The scale of the matrix as the square root of its area factor: scaling by 2 and 8 gives 4. A
// collapsed matrix counts as 1.
float PixelsPerUnit(const Matrix2D& m) {
    float s = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    return s > 1e-4f ? s : 1.0f;
}
}  // namespace

Font* Text::resolvedFont() const {
    if (font) return font.get();
    return Font::Default().get();
}

// The two flags are parameters so that the preferred sizes can measure under other rules than the
// label's own fields.
Text::Key Text::CurrentKey(bool wrap, bool truncate) const {
    Key k;
    k.text = text;
    k.font = resolvedFont();
    k.fontSize = fontSize;
    k.lineSpacing = lineSpacing;
    k.alignment = static_cast<int>(alignment);
    k.richText = richText;
    k.wrap = wrap;
    k.truncate = truncate;
    if (RectTransform* rt = rectTransform()) {
        k.rect = rt->rect();
        k.ppu = PixelsPerUnit(rt->localToWorldMatrix());
    } else {
        k.ppu = 1;
    }
    return k;
}

Text::Layout Text::Build(const Key& k) {
    Layout out;
    const Font* f = k.font;
    // Written as a negation so that a NaN size is refused too.
    if (!f || k.text.empty() || !(k.fontSize > 0)) return out;

    std::vector<TextRun> runs;
    if (k.richText) {
        runs = RichText::Parse(k.text);
    } else {
        runs.push_back({});
        runs.back().text = k.text;
    }

    struct Line {
        std::vector<Piece> pieces;
        float width = 0;
        float height = 0;
    };
    std::vector<Line> lines(1);
    // A limit of 0 means no wrapping, and so does a rectangle without width.
    float maxWidth = k.wrap ? k.rect.width : 0;
    auto lineHeightOf = [&](float size) { return f->LineHeight(size, k.ppu); };
    auto newLine = [&]() {
        Line& l = lines.back();
        // Trailing spaces take no room at a line end.
        while (!l.pieces.empty()) {
            Piece& p = l.pieces.back();
            size_t end = p.text.find_last_not_of(' ');
            if (end == std::string::npos) {
                l.width -= p.width;
                l.pieces.pop_back();
                continue;
            }
            if (end + 1 < p.text.size()) {
                float trimmed = f->MeasureText(p.size, p.text.substr(end + 1), 0, k.ppu).x;
                p.text.erase(end + 1);
                p.width -= trimmed;
                l.width -= trimmed;
            }
            break;
        }
        lines.emplace_back();
    };

    for (const TextRun& run : runs) {
        float size = run.size > 0 ? run.size : k.fontSize;
        for (const Token& t : Tokenize(run.text)) {
            if (t.newline) {
                // A blank line takes its height from the run that holds the line feed, not from
                // the label's fontSize used as the fallback below.
                if (lines.back().height == 0) lines.back().height = lineHeightOf(size);
                newLine();
                continue;
            }
            float w = f->MeasureText(size, t.text, 0, k.ppu).x;
            Line* line = &lines.back();
            // With a limit of 100, a word of 30 on a line already 80 wide would reach 110 and
            // moves down. A word of 150 on an empty line stays and overruns, since moving it would
            // gain nothing. Spaces never cause a break, and the 0.01 absorbs rounding.
            if (maxWidth > 0 && !t.space && line->width > 0 && line->width + w > maxWidth + 0.01f) {
                newLine();
                // newLine may reallocate the vector, so the old pointer must not be used again.
                line = &lines.back();
            }
            if (t.space && line->pieces.empty() && lines.size() > 1 && maxWidth > 0) continue;
            Piece* last = line->pieces.empty() ? nullptr : &line->pieces.back();
            // Neighbouring tokens of one look merge into one piece and are drawn by one call. The
            // colours are compared only when the run sets one.
            if (last && last->size == size && last->hasColor == run.hasColor &&
                (!run.hasColor || last->color == run.color)) {
                last->text += t.text;
                last->width += w;
            } else {
                Piece p;
                p.text = t.text;
                p.hasColor = run.hasColor;
                p.color = run.color;
                p.size = size;
                // For now x is the offset from the line's start; the alignment pass below turns it
                // into a local position.
                p.position = {line->width, 0};
                p.width = w;
                line->pieces.push_back(std::move(p));
            }
            line->width += w;
            line->height = std::max(line->height, lineHeightOf(size));
        }
    }
    // Drops the line opened by a final line feed: "a\n" counts as one line and "a\n\n" as two.
    if (lines.back().pieces.empty() && lines.back().height == 0 && lines.size() > 1) lines.pop_back();
    for (Line& l : lines)
        if (l.height == 0) l.height = lineHeightOf(k.fontSize);

    // Keep the lines that fit the rectangle's height (always the first).
    float total = 0;
    size_t keep = 0;
    for (Line& l : lines) {
        float h = l.height * k.lineSpacing;
        // With a height of 100 and lines of 40, the third would reach 120, so two are kept.
        if (k.truncate && keep > 0 && total + h > k.rect.height + 0.01f) break;
        total += h;
        ++keep;
    }
    lines.resize(keep);

    TextAnchor a = static_cast<TextAnchor>(k.alignment);
    int hi = HorizontalIndex(a), vi = VerticalIndex(a);
    const Rect& r = k.rect;
    // The upper edge of the block, with y growing upward. For a rectangle from 0 to 100 and a
    // total of 40 it is 100 at the top, 70 in the middle and 40 at the bottom.
    float top = vi == 0 ? r.yMax() : vi == 1 ? r.center().y + total * 0.5f : r.yMin() + total;
    float widest = 0;
    for (Line& l : lines) {
        float x0 = hi == 0 ? r.xMin() : hi == 1 ? r.center().x - l.width * 0.5f : r.xMax() - l.width;
        for (Piece& p : l.pieces) {
            // Pieces of a smaller size sit on the line's bottom.
            float drop = l.height - lineHeightOf(p.size);
            p.position = {x0 + p.position.x, top - drop};
            out.pieces.push_back(std::move(p));
        }
        widest = std::max(widest, l.width);
        top -= l.height * k.lineSpacing;
    }
    out.size = {widest, total};
    out.lines = static_cast<int>(lines.size());
    return out;
}

// The reference points at the cache, so a later call that rebuilds it changes what the caller
// sees.
const Text::Layout& Text::layout() const {
    Key k = CurrentKey(horizontalOverflow == HorizontalWrapMode::Wrap,
                       verticalOverflow == VerticalWrapMode::Truncate);
    if (!hasCache_ || !(k == cachedKey_)) {
        cached_ = Build(k);
        cachedKey_ = std::move(k);
        hasCache_ = true;
    }
    return cached_;
}

Vector2 Text::preferredSize() const { return Build(CurrentKey(false, false)).size; }

// Wraps but does not truncate, so the result can exceed the rectangle's present height.
float Text::preferredHeight() const { return Build(CurrentKey(true, false)).size.y; }

void Text::Draw(UiDrawContext& ctx) const {
    Color base = FinalColor(ctx.groupAlpha);
    // Coloured runs are multiplied by this alpha as well, so nothing could show.
    if (base.a <= 0) return;
    RectTransform* rt = rectTransform();
    Font* f = resolvedFont();
    if (!rt || !f) return;
    const Layout& l = layout();
    const Matrix2D& m = rt->localToWorldMatrix();
    for (const Piece& p : l.pieces) {
        Color c = base;
        if (p.hasColor) {
            // A run's colour replaces the label's but still fades with it: alpha 0.5 in both gives
            // 0.25.
            c = p.color;
            c.a *= base.a;
        }
        if (c.a <= 0) continue;
        Matrix2D at = m * Matrix2D::TRS(p.position, 0, {1, 1});
        ctx.list.DrawText(f, p.size, p.text, at, c, TextAnchor::UpperLeft, 0, ctx.key);
    }
}

}  // namespace engine
