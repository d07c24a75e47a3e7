/*
 * Draws one skin cell from its config and selected state. Both setters end in RefreshView, which
 * reads the unlock state anew each time.
 */
#include "game/HyperCasual/Skins/SkinView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/HyperCasual/Skins/SkinConfig.h"

namespace HyperCasual::Skins {

// Keeps the pointer, not a copy, so the config must outlive the cell or be replaced here.
// Selection does not carry over to the new skin.
void SkinView::SetData(const SkinConfig* config) {
    Data = config;
    Selected = false;
    RefreshView();
}

void SkinView::ToggleSelected(bool isSelected) {
    Selected = isSelected;
    RefreshView();
}

void SkinView::Start() {
    if (Data) RefreshView();
}

void SkinView::RefreshView() {
    // A cell without data keeps the look it has.
    if (!Data) return;
    const bool unlocked = Data->Unlocked();
    if (bg) bg->color.a = Selected ? 0.3f : 0.1f;
    if (icon) {
        icon->sprite = Selected ? Data->iconHighlighted : Data->icon;
        icon->color.a = unlocked ? 1.0f : 0.36f;
    }
    if (tapToPlay) tapToPlay->SetActive(Selected);
    if (lockIcon) lockIcon->SetActive(!unlocked);
}

}  // namespace HyperCasual::Skins
