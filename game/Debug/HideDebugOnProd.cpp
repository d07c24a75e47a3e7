/*
 * Deactivates its own game object in Awake unless developmentBuild is set.
 */
#include "game/Debug/HideDebugOnProd.h"

#include "engine/core/GameObject.h"

namespace Sparkwell::Debug {

void HideDebugOnProd::Awake() {
    if (!developmentBuild) gameObject()->SetActive(false);
}

}  // namespace Sparkwell::Debug
