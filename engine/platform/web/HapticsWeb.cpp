// The browser build feels nothing: pages have no access to a game controller's motors here.
#include "engine/platform/Haptics.h"
#include "engine/platform/NullHaptics.h"

namespace engine {

std::unique_ptr<Haptics> Haptics::MakeDefault() { return std::make_unique<NullHaptics>(); }

}  // namespace engine
