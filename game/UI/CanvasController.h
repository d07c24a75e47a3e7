#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/UI/CanvasControllerBase.h"
#include "game/UI/Panels.h"
#include "game/UI/Popups.h"

namespace Sparkwell::UI {

// The game's canvas controller, over its own panel and popup lists.
class CanvasController : public CanvasControllerBase<CanvasController, UI::Panels, UI::Popups> {
public:
    using Panels = UI::Panels;
    using Popups = UI::Popups;

    // Shown from start-up until the game is ready.
    engine::Ref<engine::GameObject> loadingView;
};

}  // namespace Sparkwell::UI
