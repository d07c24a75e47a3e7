#pragma once
#include "engine/core/Behaviour.h"

namespace Sparkwell::Game {

// Marker on a trigger area; blocks react to it when it touches them.
class PlayerLitArea : public engine::Behaviour {};

}  // namespace Sparkwell::Game
