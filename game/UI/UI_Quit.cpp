/*
 * Ends the application through the device layer once the player confirms.
 */
#include "game/UI/UI_Quit.h"

#include "engine/platform/Device.h"

namespace Sparkwell::UI {

void UI_Quit::Yes() { engine::Device::Quit(); }

}  // namespace Sparkwell::UI
