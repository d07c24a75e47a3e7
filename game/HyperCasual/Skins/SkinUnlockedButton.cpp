/*
 * Shows the announcement with the skin's round icon, or hides it, by switching its own object on
 * and off.
 */
#include "game/HyperCasual/Skins/SkinUnlockedButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/HyperCasual/Skins/SkinConfig.h"

namespace HyperCasual::Skins {

void SkinUnlockedButton::Show(const SkinConfig& config) {
    if (icon) icon->sprite = config.iconCircle;
    gameObject()->SetActive(true);
}

void SkinUnlockedButton::Hide() { gameObject()->SetActive(false); }

}  // namespace HyperCasual::Skins
