#pragma once

namespace Sparkwell::Game {

enum class CollectibleEffect : int { None = 0, InfiniteJumps = 1, HomingJumps = 2, LightWave = 3, Taser = 4, Star = 5 };

}  // namespace Sparkwell::Game
