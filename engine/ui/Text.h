#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A label in the rectangle: the engine's font (the default CJK font unless set), wrapped at
// the rectangle's width and aligned in it, with the rich-text markup of RichText when richText
// is on. Lines that do not fit below are dropped (Truncate), except the first.
class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    float fontSize = 40;         // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    float lineSpacing = 1;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // One stretch of one look on one line, placed by its upper-left corner in local space.
    struct Piece {
        std::string text;
        bool hasColor = false;
        Color color;
        float size = 0;
        Vector2 position;
        float width = 0;
    };
    struct Layout {
        std::vector<Piece> pieces;
        Vector2 size;  // the laid-out block
        int lines = 0;
    };

    // The layout for the current rectangle (cached until something changes).
    const Layout& layout() const;
    // The unwrapped size of the text, and its height when wrapped at the rectangle's width.
    Vector2 preferredSize() const;
    float preferredHeight() const;

    Font* resolvedFont() const;
    void Draw(UiDrawContext& ctx) const override;

private:
    struct Key {
        std::string text;
        const Font* font = nullptr;
        float fontSize = 0, lineSpacing = 0, ppu = 0;
        int alignment = 0;
        bool richText = false, wrap = false, truncate = false;
        Rect rect;
        bool operator==(const Key&) const = default;
    };
    Key CurrentKey(bool wrap, bool truncate) const;
    static Layout Build(const Key& k);

    mutable Key cachedKey_;
    mutable Layout cached_;
    mutable bool hasCache_ = false;
};

}  // namespace engine
