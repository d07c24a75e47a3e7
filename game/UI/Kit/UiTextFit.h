#pragma once
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace Sparkwell::UI {

// Keeps a label inside its box: the font size shrinks from maxSize (down to minSize) until the
// text, wrapped at the box's width, fits its height, with room above and below for CJK glyphs.
// Checked whenever the text or the box changes.
class UiTextFit : public engine::Behaviour {
public:
    engine::Ref<engine::Text> label;
    float maxSize = 0;  // 0: the label's size when first seen
    float minSize = 18;
    // Single-line labels fit the unwrapped width instead of wrapping.
    bool singleLine = true;

    void Awake() override;
    void LateUpdate() override;
    // Fits now; returns the size chosen.
    float Fit();

private:
    std::string _text;
    float _w = -1, _h = -1, _max = -1;
};

}  // namespace Sparkwell::UI
