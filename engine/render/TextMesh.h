#pragma once
#include <memory>
#include <string>

#include "engine/render/ColorTarget.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

namespace engine {

// Text drawn in the world at the object's transform. The font size in world units is
// fontSize * characterSize * 0.1 (fontSize 0 means 13), so fontSize 10 with characterSize 1 is one
// unit high; anchor says which point of the text block sits at the object's position.
class TextMesh : public Renderer, public ColorTarget {
public:
    std::string text;
    int fontSize = 0;
    float characterSize = 1;
    TextAnchor anchor = TextAnchor::UpperLeft;
    Color color = Color::white();
    // Null: Font::Default().
    std::shared_ptr<Font> font;

    float worldFontSize() const;
    Bounds bounds() const override;
    void Draw(DrawList& list, const SortKey& key) override;

    Color animatedColor() const override { return color; }
    void SetAnimatedColor(Color c) override { color = c; }

private:
    const Font* ResolveFont() const;
};

}  // namespace engine
