#pragma once
#include "engine/core/GameObject.h"

namespace Sparkwell::Game {

// Takes a part out of its owner at once and destroys it at the end of the frame, so that a rebuild
// later in the same frame neither finds nor counts it.
inline void DestroyPart(engine::GameObject* go) {
    if (!go || go->destroyRequested()) return;
    go->SetActive(false);
    go->transform()->SetParent(nullptr);
    engine::Destroy(go);
}

}  // namespace Sparkwell::Game
