#pragma once

namespace Sparkwell::Game {

// The game phase announced to the camera rig.
enum class GameState : int { WaitingInput = 0, FollowingPlayer = 1, EndLevel = 2 };

}  // namespace Sparkwell::Game
