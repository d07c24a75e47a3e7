#include "game/UI/UI_Skins.h"

#include "game/UI/CanvasController.h"

namespace Sparkwell::UI {

void UI_Skins::GoBack() { CanvasController::Open(Panels::Menu); }

}  // namespace Sparkwell::UI
