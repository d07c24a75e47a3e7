/*
 * Makes game controller rumble the default haptics of the desktop build.
 */
#include "engine/platform/Haptics.h"
#include "engine/platform/SdlControllerHaptics.h"

namespace engine {

std::unique_ptr<Haptics> Haptics::MakeDefault() { return std::make_unique<SdlControllerHaptics>(); }

}  // namespace engine
