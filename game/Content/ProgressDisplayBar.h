#pragma once

#include <string>

#include "engine/core/Transform.h"
#include "game/HyperCasual/Skins/ProgressUIDisplay.h"

namespace Sparkwell::Content {

// A progress bar of the menus: a dark well, a gold fill and the display's text over it.
HyperCasual::Skins::ProgressUIDisplay* ProgressDisplayBar(const std::string& name, engine::Transform* parent,
                                                          engine::Vector2 size);

}  // namespace Sparkwell::Content
