/*
 * Fills the popup from one skin and switches its object on. Each widget is optional and is skipped
 * when unset.
 */
#include "game/HyperCasual/Skins/SkinInfoView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/HyperCasual/ConditionsManager.h"
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"
#include "game/HyperCasual/Skins/SkinConfig.h"

namespace HyperCasual::Skins {

bool SkinInfoView::shown() const { return gameObject()->activeSelf(); }

void SkinInfoView::Show(const SkinConfig& config) {
    gameObject()->SetActive(true);
    if (icon) icon->sprite = config.iconHighlighted;
    if (description) description->text = config.description;
    if (condition) condition->text = config.condition ? config.condition->description : "";
    if (uiProgress) {
        if (config.condition && ConditionsManager::Instance()) {
            // A completed condition reports its target twice, so a target of 12 shows as full, 12
            // of 12.
            engine::Vector2 p = ConditionsManager::Instance()->GetConditionProgress(*config.condition);
            uiProgress->Set(static_cast<int>(p.x), static_cast<int>(p.y));
        } else {
            // With no condition or no manager, this clears the text and hides the bar left by the
            // skin shown before.
            uiProgress->SetTextOnly("");
        }
    }
}

}  // namespace HyperCasual::Skins
