/*
 * Writes progress into a text and a fill image, either of which may be absent. Set shows both,
 * while SetTextOnly hides the image until the next Set.
 */
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace HyperCasual::Skins {

void ProgressUIDisplay::Set(int current, int total) {
    _current = current;
    _total = total;
    // An empty total shows as nothing done rather than a division by zero.
    const float ratio = total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f;
    std::string text;
    if (formatType == FormatType::Percentage) {
        std::string f = format.empty() ? "{0}%" : format;
        // Rounds up, so 1 of 200 already shows 1. The small subtraction keeps float error just
        // above a whole percentage from adding a point, and 0 still gives 0.
        const std::string number = std::to_string(static_cast<int>(std::ceil(ratio * 100 - 1e-4f)));
        if (auto at = f.find("{0}"); at != std::string::npos) f.replace(at, 3, number);
        text = f;
    } else {
        text = std::to_string(current) + "/" + std::to_string(total);
    }
    if (uiText) uiText->text = text;
    if (fillImage) {
        // The image may still be hidden by an earlier SetTextOnly.
        fillImage->gameObject()->SetActive(true);
        fillImage->fillAmount = ratio;
    }
}

// The stored current and total keep the values of the last Set.
void ProgressUIDisplay::SetTextOnly(const std::string& text) {
    if (uiText) uiText->text = text;
    if (fillImage) fillImage->gameObject()->SetActive(false);
}

}  // namespace HyperCasual::Skins
